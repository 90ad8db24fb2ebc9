/*
 * Turns a command line into an absolute program path and starts it. ProgramFileOf takes the first
 * space-separated word and sends "cmd" to the system directory and any other name to this
 * program's folder. StartCommandLine then passes that path apart from the full line, so
 * CreateProcessW does no search of its own. Both folder lookups grow their buffer when the first
 * size is too small and give an empty string on failure.
 */
#include "client/process_start.h"

#include <string_view>

#include "toolkit/graphics/gbk_text.h"

namespace {

constexpr std::string_view kCommandInterpreter = "cmd";

std::wstring SystemDirectory() {
  // Asked with room to spare first, then with the exact size that it reports.
  std::wstring directory(MAX_PATH, L'\0');
  UINT length = GetSystemDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
  if (length >= directory.size()) {
    directory.resize(length);
    length = GetSystemDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
  }
  // After the second call, a successful length is below the size; a zero or still too large result
  // leaves an empty string.
  directory.resize(length < directory.size() ? length : 0);
  return directory;
}

bool SameCommandName(std::string_view a, std::string_view b) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

std::wstring RunningProgramFolder() {
  // A path longer than MAX_PATH is cut short with ERROR_INSUFFICIENT_BUFFER; grow and ask again.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // The buffer doubles from 260 through 33280, and at that size it gives up.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

std::wstring ProgramFileOf(const std::string& command_line) {
  const std::string_view line = command_line;
  // When find returns npos, substr takes the whole line, so a line without spaces is its own
  // program name.
  const std::string_view program = line.substr(0, line.find(' '));
  if (SameCommandName(program, kCommandInterpreter)) return SystemDirectory() + L"\\cmd.exe";
  return RunningProgramFolder() + L"\\" + WideFromGbk(program);
}

bool StartCommandLine(const std::string& command_line, int show_flag, PROCESS_INFORMATION& started) {
  const std::wstring program = ProgramFileOf(command_line);
  const std::wstring folder = RunningProgramFolder();
  if (folder.empty()) return false;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show_flag);
  // A console started hidden can still show up in Windows 11's terminal; none is made at all.
  const DWORD flags = show_flag == SW_HIDE ? CREATE_NO_WINDOW : 0;
  // CreateProcessW may write into its command-line argument, so it gets a writable wide copy.
  std::wstring writable_line = WideFromGbk(command_line);
  return CreateProcessW(program.c_str(), writable_line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        folder.c_str(), &startup, &started) != FALSE;
}
