// tarnsvc.exe: the companion service program. It performs the window's updates while
// nobody is logged in, as the Windows service "tarnwick", and registers and removes
// itself (see command_line.h).
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "client/http_client.h"
#include "service/command_line.h"
#include "service/program_location.h"
#include "service/service_installer.h"
#include "service/service_runner.h"

namespace {

// Long enough for the quit request that a stopping service may still send.
constexpr std::chrono::milliseconds kUninstallStopLimit = kExchangeTimeLimit + std::chrono::milliseconds(10'000);

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message + L"（" + std::to_wstring(error) + L"）";
}

void ShowResult(DWORD error, const wchar_t* done, const wchar_t* failed) {
  const std::wstring text = error == NO_ERROR ? std::wstring(done) : std::wstring(failed) + SystemMessage(error);
  MessageBoxW(nullptr, text.c_str(), L"tarnsvc", MB_OK | (error == NO_ERROR ? MB_ICONINFORMATION : MB_ICONERROR));
}

const wchar_t* RefusalReason(ProgramLocation::Unsafe unsafe) {
  return unsafe == ProgramLocation::Unsafe::ProgramFile ? L"服务程序可被其他用户修改，不能安装为系统服务。"
                                                        : L"服务程序所在的文件夹可被其他用户修改，不能安装为系统服务。";
}

// A program that another user may replace, or beside which he may put a DLL, would run
// his code as LocalSystem: such a place is refused before anything is registered.
DWORD Install(bool silent) {
  constexpr wchar_t kFailed[] = L"服务 tarnwick 安装失败：";
  const std::wstring program_path = ProgramPath();
  const ProgramLocation location = JudgeProgramLocation(program_path);
  if (location.unsafe != ProgramLocation::Unsafe::Neither) {
    if (!silent) {
      const std::wstring text = std::wstring(kFailed) + RefusalReason(location.unsafe);
      MessageBoxW(nullptr, text.c_str(), L"tarnsvc", MB_OK | MB_ICONERROR);
    }
    return location.error;
  }
  const DWORD result = location.error != NO_ERROR ? location.error : InstallTarnwickService(program_path);
  if (!silent) ShowResult(result, L"服务 tarnwick 已安装。", kFailed);
  return result;
}

int Usage() {
  std::fputs(kServiceUsage, stderr);
  return ERROR_INVALID_PARAMETER;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ServiceCommandLine command = ParseServiceCommandLine(arguments);
  DWORD result = NO_ERROR;
  switch (command.action) {
    case ServiceCommandLine::Action::ShowUsage: return Usage();
    case ServiceCommandLine::Action::RunAsService:
      result = RunAsService();
      // Started by hand rather than by the service control manager.
      if (result == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT) Usage();
      return static_cast<int>(result);
    case ServiceCommandLine::Action::Install:
      return static_cast<int>(Install(command.silent));
    case ServiceCommandLine::Action::Uninstall:
      result = UninstallTarnwickService(kUninstallStopLimit);
      if (!command.silent) ShowResult(result, L"服务 tarnwick 已卸载。", L"服务 tarnwick 卸载失败：");
      return static_cast<int>(result);
  }
  return Usage();
}
