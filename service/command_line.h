// What tarnsvc.exe is asked to do by its arguments.
//
//   tarnsvc.exe                       run as the service (started by the service control manager)
//   tarnsvc.exe /install [/silent]    register the service "tarnwick", or bring it up to date
//   tarnsvc.exe /uninstall [/silent]  stop and remove it; not registered is success
#pragma once

#include <string_view>
#include <vector>

struct ServiceCommandLine {
  enum class Action { RunAsService, Install, Uninstall, ShowUsage };
  Action action = Action::ShowUsage;
  bool silent = false;  // no message box with the result
};

// Options are matched without regard to case, as Windows programs do; anything else,
// or an option given twice, asks for the usage text.
ServiceCommandLine ParseServiceCommandLine(const std::vector<std::string_view>& arguments);

inline constexpr char kServiceUsage[] =
    "usage: tarnsvc.exe /install [/silent]     register the Windows service \"tarnwick\"\n"
    "       tarnsvc.exe /uninstall [/silent]   stop and remove it\n"
    "Without /silent the result is also shown in a message box. /install refuses, with exit\n"
    "status 5, when users other than the system, the administrators and the installing user may\n"
    "change tarnsvc.exe or its folder. Without arguments the program runs as the service; only\n"
    "the service control manager starts it so.\n";
