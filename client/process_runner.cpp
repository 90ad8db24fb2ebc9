#include "client/process_runner.h"

#include <windows.h>

#include <vector>

#include "client/answering_wait.h"

namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

CommandOutcome RunAndWait(const std::string& command_line, int show_flag, std::chrono::milliseconds limit,
                          const InputPass& passes) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show_flag);
  PROCESS_INFORMATION process{};
  std::vector<char> writable_line(command_line.begin(), command_line.end());
  writable_line.push_back('\0');
  if (!CreateProcessA(nullptr, writable_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return {CommandOutcome::Kind::NotStarted};
  const OwnedHandle process_handle(process.hProcess);
  const OwnedHandle thread_handle(process.hThread);

  switch (WaitAnswering(process.hProcess, limit, passes)) {
    case WaitEnd::Signalled: break;
    case WaitEnd::TimedOut: return {CommandOutcome::Kind::TimedOut};
    // The window is closing: the command goes on by itself, the program ends.
    case WaitEnd::Quit: return {CommandOutcome::Kind::Abandoned};
    case WaitEnd::Failed: return {CommandOutcome::Kind::NotStarted};
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  return {CommandOutcome::Kind::Exited, exit_code};
}

bool StartDetached(const std::string& command_line, int show_flag) {
  // WinExec reports success with a value above 31.
  return WinExec(command_line.c_str(), static_cast<UINT>(show_flag)) > 31;
}
