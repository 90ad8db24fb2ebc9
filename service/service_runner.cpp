#include "service/service_runner.h"

#include <chrono>
#include <optional>
#include <string>

#include "client/http_client.h"
#include "client/settings_file.h"
#include "service/address_change_watch.h"
#include "service/event_log.h"
#include "service/http_update_exchange.h"
#include "service/service_identity.h"
#include "service/service_signals.h"
#include "service/service_status.h"
#include "service/update_cycle.h"
#include "toolkit/graphics/gbk_text.h"

namespace {

constexpr std::chrono::milliseconds kStartWaitHint{3'000};
// The quit request at the stop is bounded like every exchange; the rest is quick.
constexpr std::chrono::milliseconds kStopWaitHint = kExchangeTimeLimit + std::chrono::milliseconds(5'000);

// What the control handler and the service's main routine share. The manager calls the
// handler on the thread that started the dispatcher, the main routine on one of its own.
struct RunningService {
  std::optional<ServiceStatusReporter> status;
  ServiceSignals signals;
};

RunningService* running_service = nullptr;

// The settings file's path comes from GetSystemDirectoryA, in the system's code page.
std::wstring FromAnsi(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

DWORD WINAPI HandleControl(DWORD control, DWORD event_type, void*, void* context) {
  auto& service = *static_cast<RunningService*>(context);
  switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_PRESHUTDOWN:
    case SERVICE_CONTROL_SHUTDOWN:
      // Answered at once; the service's own thread does the rest.
      service.status->ReportPending(SERVICE_STOP_PENDING, kStopWaitHint);
      service.signals.RaiseStop();
      return NO_ERROR;
    case SERVICE_CONTROL_POWEREVENT:
      // The automatic resume comes on every wake-up, the other only when a user is there.
      if (event_type == PBT_APMRESUMEAUTOMATIC || event_type == PBT_APMRESUMESUSPEND) service.signals.PostResume();
      return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE: return NO_ERROR;
    default: return ERROR_CALL_NOT_IMPLEMENTED;
  }
}

// From the report that the service runs to the quit request after the stop.
void RunUpdates(RunningService& service) {
  const std::string settings_path = SettingsFilePath();
  EventLogWriter event_log;
  SystemCycleClock clock;
  HttpUpdateExchange exchange;
  UpdateCycle cycle(
      clock,
      [&settings_path] {
        // Only read: the window is the file's one writer.
        ClientSettings settings;
        ReloadSettings(settings_path, settings);
        return settings;
      },
      exchange,
      [&](const std::string& reason) {
        event_log.Warn(L"无法读取设置文件 " + FromAnsi(settings_path) + L"：" + WideFromGbk(reason) +
                       L"。服务将在一分钟后再试。");
      });

  const AddressChangeWatch address_changes(service.signals);
  if (address_changes.Status() != NO_ERROR)
    event_log.Warn(L"系统不通知地址的变化（错误 " + std::to_wstring(address_changes.Status()) +
                   L"）：服务只按固定间隔更新。");

  service.status->ReportRunning();
  cycle.Run(service.signals);
  service.status->ReportPending(SERVICE_STOP_PENDING, kStopWaitHint);
  cycle.Finish();
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
  RunningService& service = *running_service;
  const SERVICE_STATUS_HANDLE handle = RegisterServiceCtrlHandlerExW(kServiceName, HandleControl, &service);
  if (!handle) return;
  service.status.emplace(handle);
  service.status->ReportPending(SERVICE_START_PENDING, kStartWaitHint);
  RunUpdates(service);
  // Last, with everything released: once the manager hears it, the process may end.
  service.status->ReportStopped(NO_ERROR);
}

}  // namespace

DWORD RunAsService() {
  // Never freed: the dispatcher returns as soon as the service reports that it stopped,
  // while the service's thread may still be leaving that report.
  running_service = new RunningService;
  SERVICE_TABLE_ENTRYW table[] = {{const_cast<wchar_t*>(kServiceName), ServiceMain}, {nullptr, nullptr}};
  return StartServiceCtrlDispatcherW(table) ? NO_ERROR : GetLastError();
}
