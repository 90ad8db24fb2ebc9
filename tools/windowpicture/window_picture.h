// The programs whose windows are the project's pictures take "--picture FILE": once the
// window has painted and the program has stayed idle for a moment, the window's area of
// the screen and a margin round it are written to FILE as a 24-bit BMP and the program
// ends by itself. A picture is then the program's own doing rather than a race between a
// screenshot taken from outside and killing a program that Wine keeps alive.
//
//   int main(int argc, char** argv) {
//     const auto picture = TakePictureOption(argc, argv);   // removes the option
//     ...
//     if (picture) TakePictureWhenIdle(form->Handle(), *picture, 8);
//     Application().Run();
//   }
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// "--picture FILE" at the start of the arguments, taken out of them; nothing when absent.
std::optional<std::string> TakePictureOption(int& argc, char** argv);

// Watches the thread's queue from a timer; when it has been idle long enough, copies the
// window's rectangle grown by `margin` (cut to the screen) and ends the application.
// A picture that cannot be written is reported on the standard error and the program ends
// with exit code 1.
void TakePictureWhenIdle(HWND window, std::string path, int margin);
