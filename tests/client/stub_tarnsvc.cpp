// Stands in for the companion programs: appends how it was called, in which current
// directory and whether a console window came with it, to "tarnsvc-calls.txt" in the folder
// it lies in, one line "ARGUMENTS<TAB>DIRECTORY<TAB>console window|no console window", and
// exits with the status that the file "tarnsvc-exit-status.txt" there names (0 without it).
// Recording beside itself tells apart copies of it placed in different folders.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  if (std::FILE* calls = std::fopen((folder + "tarnsvc-calls.txt").c_str(), "ab")) {
    for (int i = 1; i < argc; ++i) std::fprintf(calls, i == 1 ? "%s" : " %s", argv[i]);
    std::fprintf(calls, "\t%s\t%s\n", directory, GetConsoleWindow() ? "console window" : "no console window");
    std::fclose(calls);
  }
  int status = 0;
  if (std::FILE* wanted = std::fopen((folder + "tarnsvc-exit-status.txt").c_str(), "rb")) {
    if (std::fscanf(wanted, "%d", &status) != 1) status = 0;
    std::fclose(wanted);
  }
  return status;
}
