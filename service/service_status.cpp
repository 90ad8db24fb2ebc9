#include "service/service_status.h"

namespace {

// Stop, and the early notice of a shutdown, which leaves the time for the quit request
// that the late one may not; power events for the resume from sleep.
constexpr DWORD kControlsWhileRunning =
    SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PRESHUTDOWN | SERVICE_ACCEPT_SHUTDOWN | SERVICE_ACCEPT_POWEREVENT;

}  // namespace

ServiceStatusReporter::ServiceStatusReporter(SERVICE_STATUS_HANDLE handle) : handle_(handle) {
  status_.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
}

void ServiceStatusReporter::ReportPending(DWORD state, std::chrono::milliseconds wait_hint) {
  Report(state, static_cast<DWORD>(wait_hint.count()), NO_ERROR);
}

void ServiceStatusReporter::ReportRunning() { Report(SERVICE_RUNNING, 0, NO_ERROR); }

void ServiceStatusReporter::ReportStopped(DWORD exit_code) { Report(SERVICE_STOPPED, 0, exit_code); }

void ServiceStatusReporter::Report(DWORD state, DWORD wait_hint_ms, DWORD exit_code) {
  std::lock_guard lock(mutex_);
  // A control that comes late must not make a stopped service look as if it were stopping.
  if (status_.dwCurrentState == SERVICE_STOPPED) return;
  const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
  status_.dwCurrentState = state;
  status_.dwControlsAccepted = state == SERVICE_RUNNING ? kControlsWhileRunning : 0;
  status_.dwWin32ExitCode = exit_code;
  status_.dwWaitHint = wait_hint_ms;
  status_.dwCheckPoint = pending ? status_.dwCheckPoint + 1 : 0;
  SetServiceStatus(handle_, &status_);
}
