// The service's entries in the Windows event log: the application log, source "tarnwick",
// with a message table of its own in tarnsvc.exe so that the event viewer shows the text.
//
//   EventLogWriter log;
//   log.Warn(L"...");
#pragma once

#include <windows.h>

#include <string>

class EventLogWriter {
 public:
  EventLogWriter();
  ~EventLogWriter();
  EventLogWriter(const EventLogWriter&) = delete;
  EventLogWriter& operator=(const EventLogWriter&) = delete;

  void Warn(const std::wstring& text);

 private:
  HANDLE source_;
};

// The registry entry that names tarnsvc.exe as the source's message file; done when the
// service is installed and undone when it is removed. Both return a system error code.
DWORD AddEventLogSource(const std::wstring& program_path);
DWORD RemoveEventLogSource();
