// tarnsvc.exe as the service: hands the process to the service control manager, which
// calls back into the service's main routine. Returns the system's error code when the
// program was not started by the manager.
#pragma once

#include <windows.h>

DWORD RunAsService();
