// Opening the service's web pages in the user's browser. A program that runs elevated
// would start the browser elevated as well (its downloads, and anything that attacks it,
// with administrator rights, and out of reach of the user's own browser windows); the
// desktop shell, which runs with the user's ordinary rights, is asked to open them instead.
//
//   OpenPageInUsersBrowser(window, "http://www.tarn.cn/help.html");
#pragma once

#include <windows.h>

#include <string>

// Through the desktop shell when this program runs elevated, directly ("Open" verb,
// owned by the window) when it does not or the shell cannot be asked. Call it on a GUI
// thread; the result is not reported, as a browser that does not start leaves no trace.
void OpenPageInUsersBrowser(HWND owner, const std::string& address);

// True when this process holds an elevated administrator token.
bool ProcessIsElevated();

// Asks the desktop shell's own dispatch object to open the address, so that the browser
// starts as the desktop's child. False when there is no desktop shell to ask or it
// refused. Needs a single-threaded apartment on the calling thread.
bool OpenThroughDesktopShell(const std::string& address);
