// The program's run: the application, its main form and the message loop, with every
// failure on the way said in the application's error box instead of ending the program
// silently (a window that cannot be made, a damaged description, ...).
//
//   return RunProgram<TForm1>();  // 0 once the main window closed, 1 after a failure
#pragma once

#include <exception>

#include "client/program_classes.h"
#include "toolkit/forms/application.h"

template <typename MainForm>
int RunProgram() {
  try {
    RegisterProgramClasses();
    Application().Initialize();
    Application().CreateForm<MainForm>();
    Application().Run();
  } catch (...) {
    Application().HandleException(std::current_exception());
    return 1;
  }
  return 0;
}
