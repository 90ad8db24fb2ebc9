// Stands in for the browser: registered for http and https, it appends the address it is
// given and the name of the program that started it to a record file, one line
// "ADDRESS<TAB>PARENT", so that a test sees both what was opened and by whom.
//
//   url_recorder RECORD_FILE ADDRESS
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

std::string ParentProgramName() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return "";
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const DWORD own = GetCurrentProcessId();
  DWORD parent = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == own) parent = entry.th32ParentProcessID;
  std::string name;
  for (BOOL more = Process32First(snapshot, &entry); more && parent; more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == parent) name = entry.szExeFile;
  CloseHandle(snapshot);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::FILE* record = std::fopen(argv[1], "ab");
  if (!record) return 1;
  std::fprintf(record, "%s\t%s\n", argv[2], ParentProgramName().c_str());
  std::fclose(record);
  return 0;
}
