// Stands in for the companion service program: records how it was called in
// "tarnsvc-calls.txt" in the current directory and exits with the status that the
// file "tarnsvc-exit-status.txt" there names (0 without it). When "tarnsvc-run-ms.txt"
// there names a time, it runs that long first and then records "ended".
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

int NumberIn(const char* file, int otherwise) {
  int number = otherwise;
  if (std::FILE* in = std::fopen(file, "rb")) {
    if (std::fscanf(in, "%d", &number) != 1) number = otherwise;
    std::fclose(in);
  }
  return number;
}

void Record(const char* line) {
  if (std::FILE* calls = std::fopen("tarnsvc-calls.txt", "ab")) {
    std::fputs(line, calls);
    std::fclose(calls);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::FILE* calls = std::fopen("tarnsvc-calls.txt", "ab")) {
    for (int i = 1; i < argc; ++i) std::fprintf(calls, i == 1 ? "%s" : " %s", argv[i]);
    std::fputs("\n", calls);
    std::fclose(calls);
  }
  if (const int run_ms = NumberIn("tarnsvc-run-ms.txt", 0); run_ms > 0) {
    Sleep(static_cast<DWORD>(run_ms));
    Record("ended\n");
  }
  return NumberIn("tarnsvc-exit-status.txt", 0);
}
