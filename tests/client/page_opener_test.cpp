#include "client/page_opener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "client/com_apartment.h"
#include "client/service_commands.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The open command of a URL scheme, the program the shell starts for its addresses.
class SchemeHandler {
 public:
  explicit SchemeHandler(const char* scheme) : key_(std::string(scheme) + "\\shell\\open\\command") {
    char value[1024] = {};
    DWORD size = sizeof value;
    had_value_ = RegGetValueA(HKEY_CLASSES_ROOT, key_.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) ==
                 ERROR_SUCCESS;
    previous_ = value;
  }
  SchemeHandler(const SchemeHandler&) = delete;
  SchemeHandler& operator=(const SchemeHandler&) = delete;
  ~SchemeHandler() {
    if (had_value_)
      Set(previous_);
    else
      RegDeleteKeyValueA(HKEY_CLASSES_ROOT, key_.c_str(), nullptr);
  }
  bool Set(const std::string& command) const {
    return RegSetKeyValueA(HKEY_CLASSES_ROOT, key_.c_str(), nullptr, REG_SZ, command.c_str(),
                           static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
  }

 private:
  std::string key_;
  bool had_value_ = false;
  std::string previous_;
};

std::string RecordFile() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "tarnwick-pages-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

// The records once the stand-in has written the wanted number of lines (and a moment more,
// for a line too many to show), or after a time.
std::string WaitForRecords(std::size_t lines) {
  for (int waited = 0; waited < 300; ++waited) {
    const std::string text = ReadText(RecordFile());
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
    Sleep(50);
  }
  Sleep(500);
  return ReadText(RecordFile());
}

constexpr char kShellProbePage[] = "http://www.tarn.cn/help.html";

// http and https handed to the stand-in browser, which records each address it is given and
// who started it: the desktop shell's explorer.exe, or this program. The desktop shell is
// asked once, alone, to open a page; whether it took it decides the route the program's own
// opening must take when elevated.
class PageOpenerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string command = "\"" + WindowsPath(URL_RECORDER) + "\" \"" + RecordFile() + "\" \"%1\"";
    http_ = new SchemeHandler("http");
    https_ = new SchemeHandler("https");
    handlers_set_ = http_->Set(command) && https_->Set(command);
    DeleteFileA(RecordFile().c_str());
    const ComApartment apartment;
    shell_took_probe_ = apartment.Entered() && OpenThroughDesktopShell(kShellProbePage);
    shell_probe_record_ = WaitForRecords(shell_took_probe_ ? 1 : 0);
  }
  static void TearDownTestSuite() {
    delete http_;
    delete https_;
    DeleteFileA(RecordFile().c_str());
  }
  void SetUp() override {
    ASSERT_TRUE(handlers_set_);
    DeleteFileA(RecordFile().c_str());
  }

  static inline SchemeHandler* http_ = nullptr;
  static inline SchemeHandler* https_ = nullptr;
  static inline bool handlers_set_ = false;
  static inline bool shell_took_probe_ = false;
  static inline std::string shell_probe_record_;
};

TEST_F(PageOpenerTest, TheDesktopShellStartsTheBrowserItselfOrNothingAtAll) {
  EXPECT_EQ(shell_probe_record_, shell_took_probe_ ? std::string(kShellProbePage) + "\texplorer.exe\n" : "");
}

// One page, opened by the same command as the window's menu item.
struct Page {
  const char* name;
  void (ServiceCommands::*open)();
  const char* address;
};

// The commands, with this program's own way of opening a page.
class OpeningPlatform : public CommandPlatform {
 public:
  CommandOutcome RunAndWait(const std::string&, int, std::chrono::milliseconds) override {
    return {CommandOutcome::Kind::NotStarted};
  }
  bool Start(const std::string&, int) override { return false; }
  void OpenPage(const std::string& address) override { OpenPageInUsersBrowser(nullptr, address); }
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void CloseMainWindow() override {}
};

class PageTest : public PageOpenerTest, public ::testing::WithParamInterface<Page> {};

// Elevated, through the desktop shell when it takes pages; otherwise directly. Once either way.
TEST_P(PageTest, ReachesTheBrowserWithItsExactAddressOnce) {
  const Page& page = GetParam();
  OpeningPlatform platform;
  ServiceCommands commands(platform);
  (commands.*page.open)();
  const bool elevated = ProcessIsElevated();
  const char* starter = elevated && shell_took_probe_ ? "explorer.exe" : "page_opener_test.exe";
  EXPECT_EQ(WaitForRecords(1), std::string(page.address) + "\t" + starter + "\n")
      << (elevated ? "elevated" : "not elevated") << ", the desktop shell " << (shell_took_probe_ ? "takes" : "refuses")
      << " pages";
}

INSTANTIATE_TEST_SUITE_P(
    FivePages, PageTest,
    ::testing::Values(Page{"help", &ServiceCommands::OpenHelpPage, "http://www.tarn.cn/help.html"},
                      Page{"open_source", &ServiceCommands::OpenOpenSourcePage, "http://www.tarn.cn/ym.html"},
                      Page{"home", &ServiceCommands::OpenHomePage, "http://www.tarn.cn/"},
                      Page{"registration", &ServiceCommands::OpenRegistrationPage, "https://tarn.cn/reg.php"},
                      Page{"password_recovery", &ServiceCommands::OpenPasswordRecoveryPage,
                           "https://tarn.cn/findpass.php"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
