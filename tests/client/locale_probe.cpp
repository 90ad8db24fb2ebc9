// The main window as a user of the system's locale sees it, and the login it sends: run by
// locale_look_test.py once under code page 936 and once under another, which compares what
// the two runs wrote. The user name and password come from the settings file in GBK,
// pass through the edit boxes and leave on the wire.
//
//   locale_probe.exe OUTPUT   (OUTPUT: "code page N", the request line, the settings file
//                              after the login, then the window's pixels)
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/Unit1.h"
#include "client/program_classes.h"
#include "tests/support/scripted_server.h"
#include "tests/support/screen_pixels.h"
#include "toolkit/forms/application.h"

namespace {

// 张三乗 and 密码], each with a character whose second GBK byte is a backslash or a bracket.
constexpr char kStoredSettings[] = "\xd5\xc5\xc8\xfd\x81\x5c\r\n\xc3\xdc\xc2\xeb\x81\x5d\r\n1\r\n0\r\n127.0.0.1\r\n";

template <typename Condition>
bool PumpUntil(Condition done, DWORD limit_ms) {
  const ULONGLONG deadline = GetTickCount64() + limit_ms;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Application().ProcessMessages();
    Sleep(5);
  }
  return true;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The window's pixels as the screen shows them, row by row.
std::string WindowPixels(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  std::string pixels =
      std::to_string(place.right - place.left) + "x" + std::to_string(place.bottom - place.top) + "\n";
  for (const COLORREF colour : ScreenPixels(place)) pixels.append(reinterpret_cast<const char*>(&colour), 3);
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string settings_path =
      std::string(temp) + "tarnwick-locale-" + std::to_string(GetCurrentProcessId()) + ".ini";
  std::ofstream(settings_path, std::ios::binary) << kStoredSettings;

  RegisterProgramClasses();
  ScriptedServer server({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n203.0.113.7")});
  std::string output = "code page " + std::to_string(GetACP()) + "\n";
  {
    TForm1 form(nullptr, Form1Environment{settings_path, server.Address("/lo.php?")});
    form.DoCreate();
    form.Show();
    SetWindowPos(form.Handle(), HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(form.Handle());
    PumpUntil([] { return false; }, 1500);
    const std::string pixels = WindowPixels(form.Handle());

    form.suiButton1Click(nullptr);
    PumpUntil([&] { return !server.Requests().empty(); }, 10000);
    const std::vector<std::string> requests = server.Requests();
    const std::string request = requests.empty() ? "no request" : requests[0].substr(0, requests[0].find("\r\n"));
    output += request + "\n" + ReadBytes(settings_path) + pixels;
  }
  DeleteFileA(settings_path.c_str());
  std::ofstream(argv[1], std::ios::binary) << output;
  return 0;
}
