// Stands in for the installer: writes its command line to the file named in
// TARNWICK_STUB_RECORD and ends with the code in TARNWICK_STUB_EXIT (0 without one).
#include <windows.h>

#include <cwchar>
#include <cstdlib>

int wmain() {
  wchar_t record[MAX_PATH];
  if (GetEnvironmentVariableW(L"TARNWICK_STUB_RECORD", record, MAX_PATH) == 0) return 1;
  HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  const wchar_t* line = GetCommandLineW();
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(std::wcslen(line) * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  wchar_t exit_code[16];
  if (GetEnvironmentVariableW(L"TARNWICK_STUB_EXIT", exit_code, 16) == 0) return 0;
  return static_cast<int>(std::wcstol(exit_code, nullptr, 10));
}
