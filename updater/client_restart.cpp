/*
 * Finds the running executable's folder and starts the client program from it, without waiting for
 * the client.
 */
#include "updater/client_restart.h"

#include <windows.h>

#include <vector>

namespace {

// Long paths are allowed up to this; a longer one is not ours.
constexpr DWORD kPathLimit = 32768;

}  // namespace

// Doubles the buffer from MAX_PATH until the path fits; a result shorter than the buffer means no
// truncation. The sizes go 260, 520, up to 33280, after which an empty string is returned. With no
// backslash, the whole path comes back.
std::wstring ProgramFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      std::wstring file(path.data(), length);
      return file.substr(0, file.find_last_of(L'\\'));
    }
    if (path.size() >= kPathLimit) return {};
    path.resize(path.size() * 2);
  }
}

bool StartClient(const std::wstring& folder) {
  const std::wstring program = folder + L"\\" + kClientProgramName;
  std::wstring command_line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // The program is named separately so that no search path is used. The command line is passed as
  // a writable buffer because CreateProcessW may change it; the new process starts in the folder.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info))
    return false;
  // Both handles are closed at once, since nothing waits on the client.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
}
