// The real program, started as its own process under the test bed: its embedded
// manifest, one copy per session, and a start with a damaged settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// FindWindowExA must match both the class and this caption for a window to count as the program's
// main window.
constexpr char kMainWindowClass[] = "Tarnwick.TForm";
constexpr char kMainWindowCaption[] =
    "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb\xbd\xe2\xce\xf6\xbf\xcd\xbb\xa7\xb6\xcb";  // Tarnwick动态域名解析客户端

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Polls every 50 ms and returns true as soon as done() holds, at once if it already does. It
// returns false only after done() fails with the deadline passed, so the last check can come up to
// 50 ms after the limit.
template <typename Condition>
bool WaitUntil(Condition done, DWORD limit_ms) {
  const ULONGLONG deadline = GetTickCount64() + limit_ms;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(50);
  }
  return true;
}

// A started copy of the program; one still running at the end is ended.
class StartedProgram {
 public:
  // Quotes the path as the first command-line word and inherits no handles. On failure started_
  // stays false and the zeroed process_ is never used by the destructor.
  StartedProgram() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = std::string("\"") + TARNWICK_EXE + "\"";
    started_ = CreateProcessA(TARNWICK_EXE, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != FALSE;
  }
  // A copy still running is terminated with status 1 and waited on for up to 5 s, so its window or
  // lock does not reach the next test.
  ~StartedProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return started_; }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit status once it ended within the limit.
  std::optional<DWORD> Ended(DWORD limit_ms) const {
    // nullopt on a timeout or a failed wait; otherwise the process has ended and its exit status
    // is read.
    if (WaitForSingleObject(process_.hProcess, limit_ms) != WAIT_OBJECT_0) return std::nullopt;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
  }
  // Its visible main window, once it shows one within the limit.
  HWND MainWindow(DWORD limit_ms) const {
    // Keeps a matching window only if this process owns it and it is visible. If several match,
    // the last one found wins. The wait also stops when the process has ended, so a program that
    // quits early yields nullptr before the limit.
    HWND found = nullptr;
    WaitUntil(
        [&] {
          for (const HWND window : MainWindows()) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process_.dwProcessId && IsWindowVisible(window)) found = window;
          }
          return found != nullptr || !Running();
        },
        limit_ms);
    return found;
  }

  // The text of a message box the program shows, if any.
  std::string StandingBoxText() const {
    // The callback cannot capture, so the process id goes in and the text comes out through this
    // struct passed as the LPARAM.
    struct Search {
      DWORD process;
      std::string text;
    } search{process_.dwProcessId, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
          auto* search = reinterpret_cast<Search*>(parameter);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          char class_name[32] = {};
          GetClassNameA(window, class_name, sizeof class_name);
          // Takes the first top-level dialog-class window this process owns; returning FALSE then
          // stops EnumWindows.
          if (owner != search->process || std::string(class_name) != "#32770") return TRUE;
          char text[1024] = {};
          GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
          search->text = text;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
  }

  // With a null parent each call continues after the previous match among the top-level windows,
  // so the vector lists every window with this class and caption.
  static std::vector<HWND> MainWindows() {
    std::vector<HWND> windows;
    for (HWND window = FindWindowExA(nullptr, nullptr, kMainWindowClass, kMainWindowCaption); window;
         window = FindWindowExA(nullptr, window, kMainWindowClass, kMainWindowCaption)) {
      windows.push_back(window);
    }
    return windows;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// The program keeps its settings in the system directory: the test puts back what was there.
class ProgramTest : public ::testing::Test {
 protected:
  // The earlier file's bytes, if it exists, are kept so TearDown can restore them exactly.
  void SetUp() override {
    char system[MAX_PATH + 1] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    settings_path_ = std::string(system) + "\\tarnwick.ini";
    if (Exists(settings_path_)) earlier_settings_ = ReadBytes(settings_path_);
  }
  // Restores the saved bytes, or deletes the file when none existed before the test.
  void TearDown() override {
    if (earlier_settings_) {
      std::ofstream(settings_path_, std::ios::binary) << *earlier_settings_;
    } else {
      DeleteFileA(settings_path_.c_str());
    }
  }
  void Store(const std::string& bytes) { std::ofstream(settings_path_, std::ios::binary) << bytes; }

  std::string settings_path_;
  std::optional<std::string> earlier_settings_;
};

TEST(ProgramManifestTest, AsksForAnAdministratorNamesWindows7To11AndScalesItsText) {
  // Loading as a data file maps the resources without running any of the program's code.
  const HMODULE program = LoadLibraryExA(TARNWICK_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr) << TARNWICK_EXE;
  const HRSRC resource = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, resource)));
  const std::string manifest(bytes, SizeofResource(program, resource));
  FreeLibrary(program);

  EXPECT_TRUE(std::regex_search(manifest, std::regex(R"(<requestedExecutionLevel\s+level="requireAdministrator")")))
      << manifest;
  for (const char* windows : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a",    // 7
                              "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",    // 8
                              "1f676c76-80e1-4239-95bb-83d0f6d0da78",    // 8.1
                              "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {  // 10 and 11
    EXPECT_TRUE(std::regex_search(manifest, std::regex(std::string(R"(<supportedOS\s+Id="\{)") + windows + R"(\}")")))
        << windows;
  }
  EXPECT_TRUE(std::regex_search(manifest, std::regex(R"(<gdiScaling\s[^>]*>\s*true\s*</gdiScaling>)")));
  // Any dpiAware setting is refused outright; text scaling must come from gdiScaling alone.
  EXPECT_EQ(manifest.find("dpiAware"), std::string::npos) << "the pictures are drawn for 96 dpi";
}

TEST_F(ProgramTest, ASecondStartBringsTheRunningWindowForwardAndEnds) {
  StartedProgram first;
  ASSERT_TRUE(first.Started());
  const HWND window = first.MainWindow(30000);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_MINIMIZE);
  // Waits until the minimize has taken effect, so the later restore check cannot pass on a window
  // that was never minimized.
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 5000));

  StartedProgram second;
  ASSERT_TRUE(second.Started());
  // The second copy must exit with status 0 within 30 s without being closed.
  EXPECT_EQ(second.Ended(30000), std::optional<DWORD>(0)) << "the second start ends by itself";
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window) && IsWindowVisible(window); }, 5000))
      << "the running window is restored";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5000)) << "and in front";
  // Exactly one matching window exists, and it is the first copy's.
  EXPECT_EQ(StartedProgram::MainWindows(), std::vector<HWND>{window}) << "one window";
  EXPECT_TRUE(first.Running());

  // A posted WM_CLOSE lets the program end normally, so its exit status is expected to be 0.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Ended(10000), std::optional<DWORD>(0));
}

struct LongLineCase {
  const char* description;
  std::size_t user_name_bytes;
  std::size_t password_bytes;
};

class LongSettingsLineTest : public ProgramTest, public ::testing::WithParamInterface<LongLineCase> {};

// The user-name box: the upper of the two edit boxes.
HWND UserNameBox(HWND main_window) {
  std::vector<HWND> boxes;
  EnumChildWindows(
      main_window,
      [](HWND child, LPARAM list) -> BOOL {
        // Edit boxes are told apart from other children by DLGC_HASSETSEL in their WM_GETDLGCODE
        // reply.
        if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  HWND upper = nullptr;
  LONG upper_top = LONG_MAX;
  // The box with the smallest screen top is the upper one; on equal tops the first enumerated is
  // kept.
  for (HWND box : boxes) {
    RECT place;
    GetWindowRect(box, &place);
    if (place.top < upper_top) {
      upper_top = place.top;
      upper = box;
    }
  }
  return upper;
}

TEST_P(LongSettingsLineTest, TheWindowShowsTheValueCutAndTheFileKeepsItsBytes) {
  const LongLineCase& c = GetParam();
  const std::string user_name(c.user_name_bytes, 'u');
  // The file's lines, in order: user name, password, then 1, 0 and 127.0.0.1. For user_name_100000
  // the first line is 100000 'u' bytes.
  const std::string stored = user_name + "\r\n" + std::string(c.password_bytes, 'p') + "\r\n1\r\n0\r\n127.0.0.1\r\n";
  Store(stored);

  StartedProgram program;
  ASSERT_TRUE(program.Started());
  const HWND window = program.MainWindow(30000);
  ASSERT_NE(window, nullptr) << "the window is made, the program runs; standing instead: " << program.StandingBoxText();
  const HWND box = UserNameBox(window);
  ASSERT_NE(box, nullptr);
  // The box's own text limit. The buffer has room for the whole name plus the terminator, and
  // WM_GETTEXT's return value, the number of characters copied, trims it.
  const auto holds = static_cast<std::size_t>(SendMessageA(box, EM_GETLIMITTEXT, 0, 0));
  std::string shown(user_name.size() + 1, '\0');
  shown.resize(static_cast<std::size_t>(
      SendMessageA(box, WM_GETTEXT, static_cast<WPARAM>(shown.size()), reinterpret_cast<LPARAM>(shown.data()))));
  // If holds were 32767, the 100000-byte name must show as its first 32767 'u's. The 5-byte name
  // of the password case shows whole whenever holds is at least 5.
  EXPECT_EQ(shown, user_name.substr(0, holds)) << "shown, cut to what the box holds (" << holds << ")";
  EXPECT_EQ(ReadBytes(settings_path_), stored) << "the file keeps its bytes";

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Ended(10000), std::optional<DWORD>(0));
  // Reading and then closing must leave the settings file byte for byte as stored.
  EXPECT_EQ(ReadBytes(settings_path_), stored) << "closing writes nothing";
}

// Two long user names, 32767 and 100000 bytes, and a short name with a 40000-byte password.
INSTANTIATE_TEST_SUITE_P(Lines, LongSettingsLineTest,
                         ::testing::Values(LongLineCase{"user_name_32767", 32767, 8},
                                           LongLineCase{"user_name_100000", 100000, 8},
                                           LongLineCase{"password_40000", 5, 40000}),
                         [](const auto& info) { return std::string(info.param.description); });

}  // namespace
