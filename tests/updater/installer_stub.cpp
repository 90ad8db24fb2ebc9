// Stands in for the installer: writes its command line to the file named in its one
// environment variable and ends with a code the test recognises.
#include <windows.h>

#include <cwchar>

int wmain() {
  wchar_t record[MAX_PATH];
  if (GetEnvironmentVariableW(L"TARNWICK_STUB_RECORD", record, MAX_PATH) == 0) return 1;
  HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  const wchar_t* line = GetCommandLineW();
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(std::wcslen(line) * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  return 7;
}
