// What the service tells the service control manager about its state. Reports come from
// two threads (the control handler's and the service's own), so they are serialised.
#pragma once

#include <windows.h>

#include <chrono>
#include <mutex>

class ServiceStatusReporter {
 public:
  explicit ServiceStatusReporter(SERVICE_STATUS_HANDLE handle);

  // A pending state with the time the next report may take; every report of a pending
  // state counts a checkpoint up, so that the manager sees progress.
  void ReportPending(DWORD state, std::chrono::milliseconds wait_hint);
  void ReportRunning();
  void ReportStopped(DWORD exit_code);

 private:
  void Report(DWORD state, DWORD wait_hint_ms, DWORD exit_code);

  std::mutex mutex_;
  SERVICE_STATUS_HANDLE handle_;
  SERVICE_STATUS status_{};
};
