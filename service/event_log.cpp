/*
 * Writes warnings to the application event log under the service's name. Also adds or removes the
 * registry key that names the program as that source's message file. EventLogWriter holds a source
 * handle from construction to destruction. The two registry functions stand alone and are called
 * at install and uninstall.
 */
#include "service/event_log.h"

#include <memory>
#include <type_traits>

#include "service/messages.h"
#include "service/service_identity.h"

namespace {

constexpr wchar_t kApplicationLogSources[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application";

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using OwnedKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

std::wstring SourceKey() { return std::wstring(kApplicationLogSources) + L"\\" + kServiceName; }

}  // namespace

// A null handle from a failed registration is kept; Warn then writes nothing.
EventLogWriter::EventLogWriter() : source_(RegisterEventSourceW(nullptr, kServiceName)) {}

EventLogWriter::~EventLogWriter() {
  if (source_) DeregisterEventSource(source_);
}

void EventLogWriter::Warn(const std::wstring& text) {
  if (!source_) return;  // nowhere to say it; the service goes on regardless
  const wchar_t* strings[] = {text.c_str()};
  // The text is the single insertion string of the MSG_SERVICE_TROUBLE message, with category 0.
  ReportEventW(source_, EVENTLOG_WARNING_TYPE, 0, MSG_SERVICE_TROUBLE, nullptr, 1, 0, strings, nullptr);
}

DWORD AddEventLogSource(const std::wstring& program_path) {
  HKEY created = nullptr;
  // Opens the key if it already exists, so a reinstall overwrites both values in place.
  DWORD error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, SourceKey().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_SET_VALUE, nullptr, &created, nullptr);
  if (error != ERROR_SUCCESS) return error;
  const OwnedKey key(created);
  const DWORD types = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
  // The byte count includes the terminating null: a 20-character path writes 42 bytes.
  error = RegSetValueExW(key.get(), L"EventMessageFile", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(program_path.c_str()),
                         static_cast<DWORD>((program_path.size() + 1) * sizeof(wchar_t)));
  if (error == ERROR_SUCCESS)
    error = RegSetValueExW(key.get(), L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&types), sizeof types);
  return error;
}

DWORD RemoveEventLogSource() {
  const DWORD error = RegDeleteKeyW(HKEY_LOCAL_MACHINE, SourceKey().c_str());
  // A missing key counts as removed, so uninstalling twice still succeeds.
  return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}
