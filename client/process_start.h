// Starting the command lines of the service commands where nothing another user wrote can
// run in their place: the program of a line comes from a fixed folder, never from a search
// of the current directory or the search path, and it runs in this program's own folder.
//
//   PROCESS_INFORMATION started{};
//   if (StartCommandLine("cmd /c net start tarnwick", SW_HIDE, started)) ...  // caller closes the handles
#pragma once

#include <windows.h>

#include <string>

// The file that runs a command line: "cmd" is the system directory's cmd.exe; any other
// program the lines name is a companion lying beside this program.
std::wstring ProgramFileOf(const std::string& command_line);

// The folder this program's file lies in, without a trailing backslash.
std::wstring RunningProgramFolder();

// Starts the command line, its text as given, with the program of ProgramFileOf and this
// program's folder as its current directory. A hidden start gets no console at all.
// False when it could not be started; otherwise the caller owns the two handles.
bool StartCommandLine(const std::string& command_line, int show_flag, PROCESS_INFORMATION& started);
