// The program: one window, the main window, until it closes. One copy per session.
#include <windows.h>

#include "client/Unit1.h"
#include "client/one_copy.h"
#include "client/program_run.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  OneCopyLock lock;
  // A running copy without a shown window is closing: this start takes over once it ended.
  if (!lock.First() && (BringRunningCopyForward() || !lock.WaitToBeFirst())) return 0;
  return RunProgram<TForm1>();
}
