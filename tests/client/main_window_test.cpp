/*
 * Drives the main form TForm1 through real Windows messages and checks what a user would see. Each
 * test builds the form against a ScriptedServer that serves canned HTTP answers, with a settings
 * file in a temporary folder per process. It then types, clicks or lets the timer tick, and checks
 * captions, enabled states, the settings bytes, the requests the server got, message boxes and
 * pixels on the screen. The fixture owns the form and deletes the settings file and any files
 * placed beside the test program in TearDown. The timer callbacks CountBoxes and AnswerAllBoxes
 * share global state with their tests, which reset it before each use.
 */
#include "client/Unit1.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "client/md5.h"
#include "client/program_classes.h"
#include "client/ui_texts.h"
#include "frame/form.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/scripted_server.h"
#include "tests/support/screen_pixels.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/timer.h"
#include "toolkit/windows/control.h"
#include "toolkit/windows/win_control.h"

namespace {

// Reads the whole file in binary mode so "\r\n" pairs come back unchanged; a file that does not
// exist yields an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ScriptedAnswer Address(const std::string& body) {
  return ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                               body);
}

// Lets the window's messages (timer ticks, clicks, paints) run until `done` or the limit.
template <typename Condition>
bool PumpUntil(Condition done, DWORD limit_ms = 5000) {
  // The condition is tested before the deadline, so one that already holds returns true without
  // pumping; with a condition that never holds this serves as a wait of limit_ms during which
  // messages still run.
  const ULONGLONG deadline = GetTickCount64() + limit_ms;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Application().ProcessMessages();
    // Keeps the loop from spinning between two drains of the queue.
    Sleep(5);
  }
  return true;
}

class MainWindowTest : public ::testing::Test {
 protected:
  // Runs once for the suite, before any form is built.
  static void SetUpTestSuite() { RegisterProgramClasses(); }

  void SetUp() override {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id in the folder name keeps runs of the test program in parallel apart from each
    // other's settings.
    directory_ = std::string(temp) + "tarnwick-window-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(directory_.c_str(), nullptr);
    settings_path_ = directory_ + "\\tarnwick.ini";
  }
  void TearDown() override {
    // The form goes first; the read-only attribute some tests set is cleared next, because
    // DeleteFileA fails on a read-only file.
    form_.reset();
    SetFileAttributesA(settings_path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(settings_path_.c_str());
    // Removes the service program and its record files that some tests place beside the test
    // program; deleting files that are absent fails and is ignored.
    for (const char* name : {"tarnsvc.exe", "tarnsvc-calls.txt", "tarnsvc-run-ms.txt"})
      DeleteFileA((ProgramFolder() + "\\" + name).c_str());
    // RemoveDirectoryA removes only an empty folder, so this must follow the file deletion.
    RemoveDirectoryA(directory_.c_str());
  }

  TForm1& Open(const std::string& script_address) {
    // Replacing form_ destroys any earlier form; DoCreate runs before Show.
    form_ = std::make_unique<TForm1>(nullptr, Form1Environment{settings_path_, script_address});
    form_->DoCreate();
    form_->Show();
    return *form_;
  }
  // As the program makes it: the application's main form, whose closing ends the program.
  TForm1& OpenAsMainForm(const std::string& script_address) {
    form_ = std::make_unique<TForm1>(nullptr, Form1Environment{settings_path_, script_address});
    // Unlike Open, this hands the form to Application().AddForm and does not call DoCreate itself.
    Application().AddForm(form_.get());
    form_->Show();
    return *form_;
  }
  // The commands run the service program of the running program's folder: this test
  // program's own.
  static std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    // GetModuleFileNameA returns the length it copied, used directly as the string length; cutting
    // at the last backslash turns "C:\tests\client.exe" into "C:\tests".
    const std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    return program.substr(0, program.find_last_of('\\'));
  }
  // A stand-in tarnsvc.exe beside this test program that runs for the time given before it
  // ends.
  void PlaceSlowServiceProgram(int run_ms) {
    // FALSE lets CopyFileA overwrite a copy already there; the run time then goes into
    // tarnsvc-run-ms.txt in the same folder.
    ASSERT_TRUE(CopyFileA(STUB_TARNSVC, (ProgramFolder() + "\\tarnsvc.exe").c_str(), FALSE)) << STUB_TARNSVC;
    std::ofstream(ProgramFolder() + "\\tarnsvc-run-ms.txt") << run_ms;
  }
  // The arguments of each call the stand-in recorded, without its folder and console columns.
  static std::string ServiceProgramCalls() {
    std::string arguments;
    std::istringstream lines(ReadBytes(ProgramFolder() + "\\tarnsvc-calls.txt"));
    // Keeps each line up to its first tab, so "/install /silent" followed by a tab and more
    // becomes "/install /silent\n"; a line without a tab is kept whole, since find gives npos.
    for (std::string line; std::getline(lines, line);) arguments += line.substr(0, line.find('\t')) + "\n";
    return arguments;
  }
  // Binary mode keeps the "\r\n" pairs as given; the temporary stream closes at the end of the
  // statement, before the form reads the file.
  void Store(const std::string& bytes) { std::ofstream(settings_path_, std::ios::binary) << bytes; }

  // These look components up by name on the form form_ holds now.
  TControl& Control(const char* name) { return *dynamic_cast<TControl*>(form_->FindComponent(name)); }
  TWinControl& Window(const char* name) { return *dynamic_cast<TWinControl*>(form_->FindComponent(name)); }
  TTimer& Timer1() { return *dynamic_cast<TTimer*>(form_->FindComponent("Timer1")); }

  // Types into an edit box as the keyboard would, character by character.
  void Type(const char* edit, const std::string& text) {
    const HWND window = Window(edit).Handle();
    // Emptying the box first makes each call replace its text rather than add to it.
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The cast to unsigned char keeps bytes above 127 from becoming negative wParam values; an
    // lParam of 1 is a repeat count of one.
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  // Presses and releases the left mouse button in the middle of a button, as a user would.
  void Click(const char* button) {
    const HWND window = Window(button).Handle();
    RECT area;
    GetClientRect(window, &area);
    // MAKELPARAM puts x in the low word and y in the high word, in client coordinates: an 80 by 24
    // button is pressed at (40, 12).
    const LPARAM middle = MAKELPARAM(area.right / 2, area.bottom / 2);
    // SendMessageA runs the handlers before it returns, so whatever the click starts, an exchange
    // included, has ended when Click returns.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(window, WM_LBUTTONUP, 0, middle);
  }

  // Posts a press and release in the middle of a control, as the mouse puts them into
  // the queue: what a user clicks while the window is busy.
  void PostClick(const char* control) {
    const HWND window = Window(control).Handle();
    RECT area;
    GetClientRect(window, &area);
    const LPARAM middle = MAKELPARAM(area.right / 2, area.bottom / 2);
    // Posted messages only wait in the queue; they run when this thread next takes messages, for
    // example in a wait inside a handler.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(window, WM_LBUTTONUP, 0, middle);
  }

  std::string directory_;
  std::string settings_path_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowTest, AFirstStartCreatesTheSettingsAndShowsNotConnected) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  EXPECT_EQ(ReadBytes(settings_path_), "\r\n\r\n1\r\n0\r\n127.0.0.1\r\n");
  EXPECT_EQ(Control("suiEdit1").Text(), "");
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kNotConnected);
  EXPECT_EQ(Control("Label7").Caption(), "127.0.0.1");
  EXPECT_TRUE(Control("suiButton1").Enabled());
  EXPECT_FALSE(Control("suiButton2").Enabled());
  // 300000 ms is five minutes.
  EXPECT_EQ(Timer1().Interval(), 300000u);
  EXPECT_TRUE(Timer1().Enabled());
  EXPECT_TRUE(server.Requests().empty()) << "no request at start-up";
}

TEST_F(MainWindowTest, AStoredConnectionShowsAtOnce) {
  // A fourth field of 1 makes the form start connected with the stored address, login disabled and
  // disconnect enabled.
  Store("alice\r\n\xc3\xdc\xc2\xeb\r\n1\r\n1\r\n10.0.0.9\r\n");
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  EXPECT_EQ(Control("suiEdit1").Text(), "alice");
  EXPECT_EQ(Control("suiEdit2").Text(), "\xc3\xdc\xc2\xeb");
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kConnected);
  EXPECT_EQ(Control("Label7").Caption(), "10.0.0.9");
  EXPECT_FALSE(Control("suiButton1").Enabled());
  EXPECT_TRUE(Control("suiButton2").Enabled());
}

TEST_F(MainWindowTest, TypingAndClickingLoginConnects) {
  ScriptedServer server({Address("10.1.2.3")});
  Open(server.Address("/lo.php?"));
  Type("suiEdit1", "demo");
  Type("suiEdit2", "tarnwick");
  Click("suiButton1");

  // Click is synchronous, so the exchange has already ended here.
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kConnected);
  EXPECT_EQ(Control("Label7").Caption(), "10.1.2.3");
  EXPECT_FALSE(Control("suiButton1").Enabled());
  EXPECT_TRUE(Control("suiButton2").Enabled());
  // After success the typed name and password are stored, the fourth field turns to 1, and the
  // address is the one from the reply.
  EXPECT_EQ(ReadBytes(settings_path_), "demo\r\ntarnwick\r\n1\r\n1\r\n10.1.2.3\r\n");
  ASSERT_EQ(server.Requests().size(), 1u);
  // The password is sent as the hex MD5 digest of its text, not as the text itself.
  EXPECT_NE(server.Requests()[0].find("GET /lo.php?user=demo&pass=" + DigestToHex(DigestOfString("tarnwick")) +
                                      "&c=md5&ver=1.7.1&str="),
            std::string::npos)
      << server.Requests()[0];
}

TEST_F(MainWindowTest, ATimerTickLogsInWithTheBoxesText) {
  Store("alice\r\npw\r\n1\r\n0\r\n127.0.0.1\r\n");
  ScriptedServer server({Address("10.1.2.3")});
  Open(server.Address("/lo.php?"));
  Type("suiEdit1", "bob");
  // A 100 ms interval lets a tick fall due while PumpUntil runs; the tick uses the typed "bob",
  // not the stored "alice".
  Timer1().SetInterval(100);
  ASSERT_TRUE(PumpUntil([&] { return Control("Label5").Caption() == ui_text::kConnected; }));
  EXPECT_NE(server.Requests()[0].find("user=bob&"), std::string::npos);
  EXPECT_EQ(Timer1().Interval(), 300000u) << "connected: the next tick in five minutes";
}

TEST_F(MainWindowTest, AnUnwritableSettingsFileShowsTheErrorAndSendsNothing) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  // Making the file read-only makes the settings write fail, and that failure comes before any
  // request.
  ASSERT_TRUE(SetFileAttributesA(settings_path_.c_str(), FILE_ATTRIBUTE_READONLY));
  const SeenMessageBox seen = WatchMessageBox([&] { Click("suiButton1"); });
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.text, "File access denied.");
  EXPECT_EQ(seen.caption, Application().Title());
  EXPECT_TRUE(seen.has_icon);
  EXPECT_TRUE(server.Requests().empty());
  // After the error box the window stays in the connecting state with login disabled.
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kConnecting);
  EXPECT_FALSE(Control("suiButton1").Enabled());
  EXPECT_TRUE(IsWindowVisible(form_->Handle())) << "the window keeps running";
}

TEST_F(MainWindowTest, DisconnectStopsTheTimerAndALoginClickStartsItAgain) {
  Store("alice\r\npw\r\n1\r\n1\r\n10.0.0.9\r\n");
  ScriptedServer server({Address("bye"), Address("10.1.2.3")});
  Open(server.Address("/lo.php?"));
  Click("suiButton2");
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kNotConnected);
  EXPECT_EQ(Control("Label7").Caption(), "127.0.0.1");
  EXPECT_FALSE(Timer1().Enabled());
  EXPECT_EQ(ReadBytes(settings_path_), "alice\r\npw\r\n1\r\n0\r\n127.0.0.1\r\n");

  // The second scripted answer serves this login, which turns the timer back on.
  Click("suiButton1");
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kConnected);
  EXPECT_TRUE(Timer1().Enabled());
}

TEST_F(MainWindowTest, InstallWithoutTheServiceProgramSaysWhy) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  // The click runs with the empty temporary folder as the current directory, and the previous
  // directory is restored at once.
  SetCurrentDirectoryA(directory_.c_str());
  const SeenMessageBox seen = WatchMessageBox([&] { Click("suiButton3"); });
  SetCurrentDirectoryA(previous);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.text, std::string(ui_text::kInstallFailed) + "\r\n" + ui_text::kServiceProgramNotFound);
  EXPECT_FALSE(seen.has_icon);
}

TEST_F(MainWindowTest, TheQuitMenuItemClosesTheWindow) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  ASSERT_TRUE(IsWindowVisible(form_->Handle()));
  // Clicking the item runs its handler directly; closing may destroy the handle or only hide the
  // window, so the wait accepts either.
  dynamic_cast<TMenuItem*>(form_->FindComponent("QF1"))->Click();
  EXPECT_TRUE(PumpUntil([&] { return !form_->HandleAllocated() || !IsWindowVisible(form_->Handle()); }));
  EXPECT_TRUE(server.Requests().empty()) << "closing sends nothing";
}

TEST_F(MainWindowTest, TabWalksTheControlsInTheirOrderAndSkipsTheDisabledCheckBox) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  // Every button enabled, so that the walk meets all of them.
  Control("suiButton2").SetEnabled(true);
  SetFocus(Window("suiEdit1").Handle());
  std::string walk = "suiEdit1";
  for (int step = 0; step < 6; ++step) {
    // Each Tab goes to whichever control has the focus now and is handled before the next one; a
    // focus on a window that is not a TWinControl shows as "?".
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    Application().ProcessMessages();
    const TWinControl* focused = TWinControl::FromHandle(GetFocus());
    walk += " " + (focused ? focused->Name() : std::string("?"));
  }
  // Six steps come back to suiEdit1, and the disabled check box never appears in the walk.
  EXPECT_EQ(walk, "suiEdit1 suiButton1 suiButton2 suiButton3 suiEdit2 suiButton4 suiEdit1");
}

TEST_F(MainWindowTest, TheWindowCannotBeResizedOrMaximisedAndTheCheckBoxIsCheckedAndDisabled) {
  ScriptedServer server({});
  TForm1& form = Open(server.Address("/lo.php?"));
  // The frame style alone decides whether the system offers resizing and maximising.
  const LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  // Neither the frame nor the title bar offers maximising: its buttons are close and minimise.
  auto& skinned = dynamic_cast<TsuiForm&>(Control("suiForm1"));
  ASSERT_NE(skinned.TitleBarButtons(), nullptr);
  ASSERT_EQ(skinned.TitleBarButtons()->Count(), 2);
  EXPECT_EQ(skinned.TitleBarButtons()->Item(0).ButtonType(), TsuiTitleBarBtnType::suiClose);
  EXPECT_EQ(skinned.TitleBarButtons()->Item(1).ButtonType(), TsuiTitleBarBtnType::suiMin);

  // Disabled: the system gives it neither mouse nor keyboard input, and it shows checked.
  EXPECT_FALSE(IsWindowEnabled(Window("suiCheckBox1").Handle()));
  EXPECT_EQ(GetPublishedProperty(Control("suiCheckBox1"), "Checked"), "True");
}

// What the screen shows in a rectangle of the window's client area, pixel by pixel.
std::vector<COLORREF> ScreenPixels(HWND window, RECT area) {
  // A count of 2 converts both corners of the RECT from client to screen coordinates;
  // "::ScreenPixels" calls the overload that takes a screen rectangle, not this one again.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  return ::ScreenPixels(area);
}

// The status text after "状态：" and the "登陆" button, in the skinned form's coordinates.
constexpr RECT kStatusArea{56, 155, 108, 168};
// Both rectangles are in the client coordinates of the suiForm1 window.
constexpr RECT kLoginButtonArea{18, 120, 64, 142};

TEST_F(MainWindowTest, TheWindowCarriesTheProgramIconSmallAndBig) {
  ScriptedServer server({});
  TForm1& form = Open(server.Address("/lo.php?"));
  // Draws an icon at 16 by 16 onto white in a memory bitmap and reads the pixels back, so icons
  // are compared by how they look rather than by handle; the old object is selected back before
  // the bitmap is deleted.
  const auto drawn = [](HICON icon) {
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
    const HGDIOBJ previous = SelectObject(memory, picture);
    const RECT all{0, 0, 16, 16};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(memory, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
  };
  const auto program_icon =
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(program_icon, nullptr);
  const std::vector<COLORREF> expected = drawn(program_icon);
  DestroyIcon(program_icon);
  // The small and the big icon, both drawn at 16 by 16, must each match the reference.
  for (const WPARAM size : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    const auto icon = reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, size, 0));
    ASSERT_NE(icon, nullptr) << "icon size " << size;
    EXPECT_EQ(drawn(icon), expected) << "icon size " << size;
  }
}

TEST_F(MainWindowTest, DuringASilentExchangeTheWindowShowsConnectingAnswersAndTakesNoInput) {
  Store("alice\r\npw\r\n1\r\n0\r\n127.0.0.1\r\n");
  // Two silent answers, so that a second request, if one were made, would also meet a silent
  // server.
  ScriptedServer server({ScriptedAnswer::Silence(), ScriptedAnswer::Silence()});
  TForm1& form = Open(server.Address("/lo.php?"));
  // 2500 ms outlasts the user thread's 2200 ms script, so all its steps fall inside the one
  // exchange.
  form.Controller().SetExchangeTimeLimit(std::chrono::milliseconds(2500));
  const HWND skinned = Window("suiForm1").Handle();
  // 300 ms of pumping lets the window paint before the baseline pixels are taken.
  PumpUntil([] { return false; }, 300);
  const std::vector<COLORREF> status_before = ScreenPixels(skinned, kStatusArea);

  const HWND window = form.Handle();
  RECT place_before;
  GetWindowRect(window, &place_before);
  std::vector<COLORREF> status_during, button_during, status_repainted;
  std::atomic<long long> slowest_ms{0}, move_ms{-1};
  std::atomic<int> unanswered{0};
  // From another thread, asks the window every 10 ms or so whether it answers and keeps the
  // slowest reply; at 400, 600, 800, 1100 and 1300 ms into the wait it reads pixels, posts a
  // click, covers the status, reads it again and moves the window.
  std::thread user([&] {
    const auto started = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::steady_clock::now() - started; };
    const auto ms = [](auto duration) { return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count(); };
    int step = 0;
    while (since() < std::chrono::milliseconds(2200)) {
      const auto asked = std::chrono::steady_clock::now();
      DWORD_PTR result = 0;
      // SendMessageTimeoutA returns zero when the window thread does not take the message within
      // 1000 ms.
      if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) ++unanswered;
      slowest_ms = std::max<long long>(slowest_ms, ms(std::chrono::steady_clock::now() - asked));
      if (step == 0 && since() > std::chrono::milliseconds(400)) {
        status_during = ScreenPixels(skinned, kStatusArea);
        button_during = ScreenPixels(skinned, kLoginButtonArea);
        ++step;
      } else if (step == 1 && since() > std::chrono::milliseconds(600)) {
        PostClick("suiButton1");
        ++step;
      } else if (step == 2 && since() > std::chrono::milliseconds(800)) {
        // Something covered the status and went away again.
        const HDC dc = GetDC(skinned);
        // Black is painted straight onto the screen before invalidating, so the pixels read at
        // 1100 ms match only if the window repainted during the wait.
        FillRect(dc, &kStatusArea, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(skinned, dc);
        InvalidateRect(skinned, &kStatusArea, TRUE);
        ++step;
      } else if (step == 3 && since() > std::chrono::milliseconds(1100)) {
        status_repainted = ScreenPixels(skinned, kStatusArea);
        ++step;
      } else if (step == 4 && since() > std::chrono::milliseconds(1300)) {
        const auto asked_to_move = std::chrono::steady_clock::now();
        // SetWindowPos from another thread needs the window's own thread to take its messages, so
        // move_ms stays small only if that thread keeps pumping during the exchange.
        SetWindowPos(window, nullptr, place_before.left + 20, place_before.top + 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        move_ms = ms(std::chrono::steady_clock::now() - asked_to_move);
        ++step;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  // Ticks fall due all through the exchange.
  Timer1().SetInterval(100);
  // This thread stays inside the click's exchange until the 2500 ms limit ends the silence, while
  // the user thread works meanwhile.
  Click("suiButton1");
  user.join();
  // One more second of pumping lets the queued click and any late ticks run before the counts are
  // checked.
  PumpUntil([] { return false; }, 1000);

  EXPECT_EQ(server.Requests().size(), 1u) << "neither the click nor a tick during the wait made a second exchange";
  EXPECT_EQ(unanswered, 0);
  EXPECT_LT(slowest_ms, 100) << "the window answered all through the exchange";
  EXPECT_GE(move_ms, 0);
  EXPECT_LT(move_ms, 100) << "the window was moved during the exchange";
  RECT place_after;
  GetWindowRect(window, &place_after);
  EXPECT_EQ(place_after.left, place_before.left + 20);
  // The silent exchange that ran into its limit leaves the window not connected.
  EXPECT_EQ(Control("Label5").Caption(), ui_text::kNotConnected);

  // What the screen showed during the wait is what the window shows in the connecting state.
  Control("Label5").SetCaption(ui_text::kConnecting);
  Control("suiButton1").SetEnabled(false);
  PumpUntil([] { return false; }, 300);
  const std::vector<COLORREF> connecting = ScreenPixels(skinned, kStatusArea);
  // A difference from the pixels before the click shows that the rectangle really covers the
  // status text.
  EXPECT_NE(status_before, connecting) << "the areas compared show the status";
  EXPECT_EQ(status_during, connecting) << "\"正在连接\" was on the screen during the wait";
  EXPECT_EQ(button_during, ScreenPixels(skinned, kLoginButtonArea)) << "\"登陆\" showed disabled during the wait";
  EXPECT_EQ(status_repainted, connecting) << "the window repainted what was uncovered during the wait";
}

// Counts the message boxes of this thread while they stand: the first stays up for a
// second, then every box is answered.
struct BoxCount {
  // The handles of every box seen before the first was answered: a second box standing in that
  // second would add a handle.
  std::set<HWND> during_first;
  std::size_t most_at_once = 0;
  // Zero means no box has been seen yet.
  ULONGLONG first_seen = 0;
  bool first_closed = false;
  bool another_after = false;
};
// Shared between the CountBoxes timer callback and the test, which resets it before starting the
// timer.
BoxCount g_boxes;

std::vector<HWND> StandingBoxes() {
  std::vector<HWND> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        char class_name[32] = {};
        GetClassNameA(window, class_name, sizeof class_name);
        // "#32770" is the window class of system dialogs, message boxes among them; only visible
        // ones count.
        if (std::string(class_name) == "#32770" && IsWindowVisible(window))
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// Runs every 50 ms on this thread; the first box is left standing for 1000 ms after it is first
// seen, so ticks every 100 ms fall due while it stands, and after that every standing box is
// answered with IDOK.
void CALLBACK CountBoxes(HWND, UINT, UINT_PTR, DWORD) {
  const std::vector<HWND> boxes = StandingBoxes();
  g_boxes.most_at_once = std::max(g_boxes.most_at_once, boxes.size());
  if (boxes.empty()) return;
  if (!g_boxes.first_closed) {
    if (!g_boxes.first_seen) g_boxes.first_seen = GetTickCount64();
    g_boxes.during_first.insert(boxes.begin(), boxes.end());
    // Returning leaves the first box standing; any box seen after first_closed sets another_after.
    if (GetTickCount64() - g_boxes.first_seen < 1000) return;
    g_boxes.first_closed = true;
  } else {
    g_boxes.another_after = true;
  }
  for (HWND box : boxes) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(MainWindowTest, TicksDuringAStandingErrorBoxAddNoSecondBoxAndTheNextTickTriesAgain) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  ASSERT_TRUE(SetFileAttributesA(settings_path_.c_str(), FILE_ATTRIBUTE_READONLY));
  g_boxes = BoxCount{};
  // A timer without a window runs its callback from this thread's message loops, including the
  // box's own modal loop.
  const UINT_PTR watch = SetTimer(nullptr, 0, 50, CountBoxes);
  Timer1().SetInterval(100);
  // Waits up to 8000 ms for a box to appear after the first one closed and then be answered.
  const bool again = PumpUntil([] { return g_boxes.another_after && StandingBoxes().empty(); }, 8000);
  KillTimer(nullptr, watch);
  Timer1().SetEnabled(false);
  // Stops the form's ticks, then lets any box still standing be answered before the checks.
  PumpUntil([] { return StandingBoxes().empty(); }, 2000);
  EXPECT_TRUE(again) << "a tick after the box closed showed the error again";
  EXPECT_EQ(g_boxes.during_first.size(), 1u) << "ticks while the box stood added no box";
  EXPECT_EQ(g_boxes.most_at_once, 1u);
  // The settings write fails before any request is sent.
  EXPECT_TRUE(server.Requests().empty());
}

// Answers every message box of this thread and keeps their texts.
std::vector<std::string> g_box_texts;
// Remembers answered boxes so each box's text is kept once, although IDOK is posted again on every
// tick until the box closes.
std::set<HWND> g_answered;
void CALLBACK AnswerAllBoxes(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND box : StandingBoxes()) {
    if (g_answered.insert(box).second) {
      char text[512] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      g_box_texts.push_back(text);
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(MainWindowTest, AClickDuringAnInstallStartsNoSecondOne) {
  ScriptedServer server({});
  Open(server.Address("/lo.php?"));
  // The service program runs for 1500 ms; 500 ms into the wait the user thread posts clicks on two
  // buttons, which run only if the form pumps messages while it waits.
  PlaceSlowServiceProgram(1500);
  g_box_texts.clear();
  g_answered.clear();
  std::thread user([this] {
    Sleep(500);
    PostClick("suiButton3");
    PostClick("suiButton4");
  });
  const UINT_PTR watch = SetTimer(nullptr, 0, 50, AnswerAllBoxes);
  Click("suiButton3");
  user.join();
  PumpUntil([] { return false; }, 1000);
  KillTimer(nullptr, watch);
  // One result box and one recorded call that ended: the clicks during the wait started nothing.
  EXPECT_EQ(g_box_texts, std::vector<std::string>{ui_text::kInstallDone});
  EXPECT_EQ(ServiceProgramCalls(), "/install /silent\nended\n");
}

TEST_F(MainWindowTest, ClosingTheWindowDuringAnInstallEndsTheWaitAndTheProgram) {
  ScriptedServer server({});
  TForm1& form = OpenAsMainForm(server.Address("/lo.php?"));
  // The service program runs for 3000 ms, and WM_CLOSE is posted 500 ms into the wait.
  PlaceSlowServiceProgram(3000);
  g_box_texts.clear();
  g_answered.clear();
  const HWND window = form.Handle();
  std::thread user([window] {
    Sleep(500);
    PostMessageA(window, WM_CLOSE, 0, 0);
  });
  const UINT_PTR watch = SetTimer(nullptr, 0, 50, AnswerAllBoxes);
  FILETIME created, ended, kernel_before, user_before, kernel_after, user_after;
  // The thread's CPU times before and after the click show whether the wait spun.
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel_before, &user_before);
  const ULONGLONG started = GetTickCount64();
  Click("suiButton3");
  const ULONGLONG waited = GetTickCount64() - started;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel_after, &user_after);
  KillTimer(nullptr, watch);
  user.join();
  MSG quit;
  // PM_REMOVE takes the WM_QUIT out of the queue, so it proves the quit was posted without ending
  // later message loops.
  const bool quit_queued = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  Application().Initialize();

  // FILETIME counts 100 ns units, so dividing by 10000 gives milliseconds: 3000000 units are 300
  // ms.
  const auto ms = [](FILETIME time) { return ((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10'000; };
  const ULONGLONG cpu_ms = ms(kernel_after) + ms(user_after) - ms(kernel_before) - ms(user_before);
  // Under 2000 ms, although the service program runs for 3000 ms.
  EXPECT_LT(waited, 2000u) << "the wait ended with the window";
  EXPECT_LT(cpu_ms, 300u) << "no busy wait";
  EXPECT_TRUE(quit_queued) << "the quit reaches the main loop";
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(g_box_texts.empty()) << "no result box after the window closed";
  // The service program runs on after the window closed; the record is polled for up to 10 s until
  // it shows the call ended.
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (ServiceProgramCalls() != "/install /silent\nended\n" && GetTickCount64() < deadline) Sleep(50);
  EXPECT_EQ(ServiceProgramCalls(), "/install /silent\nended\n") << "the started command ran on to its end";
}

}  // namespace
