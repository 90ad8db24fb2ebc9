// Stands in for the companion programs: appends how it was called, in which current
// directory and whether a console window came with it, to "tarnsvc-calls.txt" in the folder
// it lies in, one line "ARGUMENTS<TAB>DIRECTORY<TAB>console window|no console window", and
// exits with the status that the file "tarnsvc-exit-status.txt" there names (0 without it).
// When "tarnsvc-run-ms.txt" there names a time, it runs that long first and then records
// "ended". Recording beside itself tells apart copies of it placed in different folders.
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

int NumberIn(const std::string& file, int otherwise) {
  int number = otherwise;
  if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
    if (std::fscanf(in, "%d", &number) != 1) number = otherwise;
    std::fclose(in);
  }
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();
  const std::string calls_path = folder + "tarnsvc-calls.txt";
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  if (std::FILE* calls = std::fopen(calls_path.c_str(), "ab")) {
    for (int i = 1; i < argc; ++i) std::fprintf(calls, i == 1 ? "%s" : " %s", argv[i]);
    std::fprintf(calls, "\t%s\t%s\n", directory, GetConsoleWindow() ? "console window" : "no console window");
    std::fclose(calls);
  }
  if (const int run_ms = NumberIn(folder + "tarnsvc-run-ms.txt", 0); run_ms > 0) {
    Sleep(static_cast<DWORD>(run_ms));
    if (std::FILE* calls = std::fopen(calls_path.c_str(), "ab")) {
      std::fputs("ended\n", calls);
      std::fclose(calls);
    }
  }
  return NumberIn(folder + "tarnsvc-exit-status.txt", 0);
}
