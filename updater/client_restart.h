// Every way out of the updater ends here: the client is started again from the
// program's own folder, so that whoever clicked "在线升级" is never left without it.
#pragma once

#include <string>

inline constexpr wchar_t kClientProgramName[] = L"tarnwick.exe";

// The folder of the running program, without a trailing backslash.
std::wstring ProgramFolder();
// Starts tarnwick.exe from `folder`, in that folder; false when it cannot be started.
bool StartClient(const std::wstring& folder);
