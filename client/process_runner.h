// Starting command lines the way the service commands need: started hidden or shown,
// waited for with a limit while the calling thread keeps answering its windows (so the
// window repaints and does not look hung), or started and left to run. Where the programs
// come from and where they run: process_start.h.
//
//   CommandOutcome outcome = RunAndWait("cmd /c tarnsvc.exe /install /silent", SW_HIDE, 60s);
#pragma once

#include <chrono>
#include <string>

#include "client/answering_wait.h"
#include "client/service_commands.h"

// The mouse and keyboard input that the window still takes while it waits (see
// answering_wait.h); a quit request ends the wait with Kind::Abandoned.
CommandOutcome RunAndWait(const std::string& command_line, int show_flag, std::chrono::milliseconds limit,
                          const InputPass& passes = {});

// False when the program could not be started; it runs on without being watched.
bool StartDetached(const std::string& command_line, int show_flag);
