/*
 * Registers, updates and removes the service through the service control manager, and keeps the
 * event log source in step. Install creates the service, or rewrites the configuration of an
 * existing one. It then sets the description and adds the log source. Uninstall asks the service
 * to stop, polls until it has stopped, deletes it and removes the source. Each failing step
 * returns its system error code at once.
 */
#include "service/service_installer.h"

#include "service/event_log.h"
#include "service/service_handle.h"
#include "service/service_identity.h"

namespace {

constexpr std::chrono::milliseconds kStopLookInterval{200};

DWORD Describe(SC_HANDLE service) {
  SERVICE_DESCRIPTIONW description{const_cast<wchar_t*>(kServiceDescription)};
  return ChangeServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, &description) ? NO_ERROR : GetLastError();
}

DWORD WaitUntilStopped(SC_HANDLE service, std::chrono::milliseconds limit) {
  // With a 10000 ms limit and a 200 ms pause, the state is queried about 50 times before the
  // timeout.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
  for (;;) {
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status)) return GetLastError();
    if (status.dwCurrentState == SERVICE_STOPPED) return NO_ERROR;
    // The state is checked before the deadline, so a service that stops by the final query still
    // counts as stopped.
    if (GetTickCount64() >= deadline) return ERROR_SERVICE_REQUEST_TIMEOUT;
    Sleep(static_cast<DWORD>(kStopLookInterval.count()));
  }
}

}  // namespace

DWORD InstallTarnwickService(const std::wstring& program_path) {
  const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE));
  if (!manager) return GetLastError();
  // Quoted, so that a path with spaces ("C:\Program Files\...") cannot be read as a
  // shorter program path followed by arguments.
  const std::wstring command = L"\"" + program_path + L"\"";
  // No account is given, so a newly created service runs as LocalSystem.
  ServiceHandle service(CreateServiceW(manager.get(), kServiceName, kServiceDisplayName,
                                       SERVICE_CHANGE_CONFIG | SERVICE_QUERY_STATUS, SERVICE_WIN32_OWN_PROCESS,
                                       SERVICE_AUTO_START, SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr,
                                       nullptr, nullptr, nullptr));
  if (!service) {
    const DWORD error = GetLastError();
    if (error != ERROR_SERVICE_EXISTS) return error;
    service = ServiceHandle(OpenServiceW(manager.get(), kServiceName, SERVICE_CHANGE_CONFIG | SERVICE_QUERY_STATUS));
    if (!service) return GetLastError();
    // An existing service gets back the same type, start mode, quoted path, LocalSystem account
    // and display name; the null arguments leave its group and dependencies unchanged.
    if (!ChangeServiceConfigW(service.get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                              command.c_str(), nullptr, nullptr, nullptr, L"LocalSystem", L"",
                              kServiceDisplayName))
      return GetLastError();
  }
  // Both paths reach this point, so a reinstall also refreshes the description and the log source.
  if (const DWORD error = Describe(service.get()); error != NO_ERROR) return error;
  return AddEventLogSource(program_path);
}

DWORD UninstallTarnwickService(std::chrono::milliseconds stop_limit) {
  const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return GetLastError();
  const ServiceHandle service(OpenServiceW(manager.get(), kServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
  if (!service) {
    const DWORD error = GetLastError();
    // A service that is not registered still has its log source removed, which clears one left
    // behind.
    return error == ERROR_SERVICE_DOES_NOT_EXIST ? RemoveEventLogSource() : error;
  }
  SERVICE_STATUS status{};
  if (!ControlService(service.get(), SERVICE_CONTROL_STOP, &status)) {
    const DWORD error = GetLastError();
    // A service that is already stopped, or cannot take the stop control yet, still goes on to the
    // wait.
    if (error != ERROR_SERVICE_NOT_ACTIVE && error != ERROR_SERVICE_CANNOT_ACCEPT_CTRL) return error;
  }
  // A service that runs on would keep its program file open against the uninstaller.
  if (const DWORD error = WaitUntilStopped(service.get(), stop_limit); error != NO_ERROR) return error;
  // A service that is already marked for deletion counts as deleted.
  if (!DeleteService(service.get()) && GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE) return GetLastError();
  return RemoveEventLogSource();
}
