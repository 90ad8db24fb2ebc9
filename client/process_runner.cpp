/*
 * Both functions start the line through StartCommandLine and wrap its process and thread handles
 * in OwnedHandle, so the handles close on every return path. RunAndWait turns the way
 * WaitAnswering ended into a CommandOutcome and reads the exit code only once the process has
 * signalled. StartDetached closes both handles at once, and the started process runs on unwatched.
 */
#include "client/process_runner.h"

#include <windows.h>

#include "client/answering_wait.h"
#include "client/owned_handle.h"
#include "client/process_start.h"

CommandOutcome RunAndWait(const std::string& command_line, int show_flag, std::chrono::milliseconds limit,
                          const InputPass& passes) {
  PROCESS_INFORMATION process{};
  if (!StartCommandLine(command_line, show_flag, process)) return {CommandOutcome::Kind::NotStarted};
  const OwnedHandle process_handle(process.hProcess);
  const OwnedHandle thread_handle(process.hThread);

  switch (WaitAnswering(process.hProcess, limit, passes)) {
    case WaitEnd::Signalled: break;
    case WaitEnd::TimedOut: return {CommandOutcome::Kind::TimedOut};
    // The window is closing: the command goes on by itself, the program ends.
    case WaitEnd::Quit: return {CommandOutcome::Kind::Abandoned};
    // A wait that itself failed is reported as NotStarted, so the caller shows the not-found text.
    case WaitEnd::Failed: return {CommandOutcome::Kind::NotStarted};
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  return {CommandOutcome::Kind::Exited, exit_code};
}

bool StartDetached(const std::string& command_line, int show_flag) {
  PROCESS_INFORMATION process{};
  if (!StartCommandLine(command_line, show_flag, process)) return false;
  const OwnedHandle process_handle(process.hProcess);
  const OwnedHandle thread_handle(process.hThread);
  return true;
}
