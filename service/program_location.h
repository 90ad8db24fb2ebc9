// Whether the service program lies where only the trusted may change it, asked before it
// is registered to run as LocalSystem (see folder_trust.h for who is trusted).
//
//   const ProgramLocation location = JudgeProgramLocation(program_path);
//   if (location.error != NO_ERROR) refuse;  // location.unsafe says which, if either
#pragma once

#include <windows.h>

#include <string>

struct ProgramLocation {
  enum class Unsafe { Neither, ProgramFile, Folder };
  // ERROR_ACCESS_DENIED when the file or its folder may be changed by others, or the
  // system's error code when their security could not be read; NO_ERROR when both are safe.
  DWORD error = NO_ERROR;
  Unsafe unsafe = Unsafe::Neither;
};

ProgramLocation JudgeProgramLocation(const std::wstring& program_path);
