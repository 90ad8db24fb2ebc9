// Registering and removing the service "tarnwick" through the service control manager.
// Both return NO_ERROR or the system's error code, which is also the program's exit status.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

// Own process, automatic start, LocalSystem, the program's full path quoted. A service
// that is already registered is brought up to date instead.
DWORD InstallTarnwickService(const std::wstring& program_path);

// Stops the service when it runs, waiting up to the limit for it to stop, and removes it.
// Not registered is success.
DWORD UninstallTarnwickService(std::chrono::milliseconds stop_limit);
