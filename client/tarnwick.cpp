// The program: one window, the main window, until it closes. One copy per session.
#include <windows.h>

#include <exception>

#include "client/Unit1.h"
#include "client/one_copy.h"
#include "client/program_classes.h"
#include "toolkit/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const OneCopyLock lock;
  if (!lock.First()) {
    BringRunningCopyForward();
    return 0;
  }
  try {
    RegisterProgramClasses();
    Application().Initialize();
    Application().CreateForm<TForm1>();
    Application().Run();
  } catch (...) {
    // Whatever keeps the window from being made or shown is said, as every other error.
    Application().HandleException(std::current_exception());
    return 1;
  }
  return 0;
}
