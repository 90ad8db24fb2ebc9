// The real main window as its own description makes it: each menu item and button reaches
// the command it is bound to, and each control stands where the layout puts it, as large,
// with its text and its font.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client/Unit1.h"
#include "client/program_classes.h"
#include "client/service_commands.h"
#include "frame/form.h"
#include "tests/support/scripted_server.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menu.h"
#include "toolkit/windows/control.h"
#include "toolkit/windows/menu_owner_draw.h"
#include "toolkit/windows/win_control.h"

namespace {

// Every platform call a command makes, in order, as one line each.
class CallLog : public CommandPlatform {
 public:
  // One line per call, carrying the call's kind and, for run and start, its show value and limit.
  // Two logs therefore compare equal only when the same calls happened with the same arguments in
  // the same order.
  std::vector<std::string> calls;

  // Runs nothing, so a command that waits always sees an exit with code 0.
  CommandOutcome RunAndWait(const std::string& line, int show, std::chrono::milliseconds limit) override {
    calls.push_back("run[" + std::to_string(show) + "," + std::to_string(limit.count()) + "] " + line);
    return {CommandOutcome::Kind::Exited, 0};
  }
  // Reports every start as successful without starting anything.
  bool Start(const std::string& line, int show) override {
    calls.push_back("start[" + std::to_string(show) + "] " + line);
    return true;
  }
  void OpenPage(const std::string& address) override { calls.push_back("open " + address); }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
  void ShowError(const std::string& text) override { calls.push_back("error " + text); }
  void CloseMainWindow() override { calls.push_back("close"); }
};

// The real window, its platform calls written down instead of made.
class RecordingForm1 : public TForm1 {
 public:
  using TForm1::TForm1;
  // Receives every platform call that the form's private overrides pass on. Tests compare it with
  // a fresh CallLog driven by the command alone.
  CallLog log;

 private:
  // Clicks and menu choices run the real handlers, but their platform calls land only in log.
  CommandOutcome RunAndWait(const std::string& line, int show, std::chrono::milliseconds limit) override {
    return log.RunAndWait(line, show, limit);
  }
  bool Start(const std::string& line, int show) override { return log.Start(line, show); }
  void OpenPage(const std::string& address) override { log.OpenPage(address); }
  void ShowMessage(const std::string& text) override { log.ShowMessage(text); }
  void ShowError(const std::string& text) override { log.ShowError(text); }
  void CloseMainWindow() override { log.CloseMainWindow(); }
};

class MainWindowBindingTest : public ::testing::Test {
 protected:
  // Registers the program's classes once for the whole suite, before any window is built from its
  // description.
  static void SetUpTestSuite() { RegisterProgramClasses(); }

  // Each test gets a directory in the temp folder named by process id, a settings path inside it,
  // and a shown form pointed at the scripted server. Pending messages are processed before the
  // test body runs.
  void SetUp() override {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    directory_ = std::string(temp) + "tarnwick-binding-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(directory_.c_str(), nullptr);
    settings_path_ = directory_ + "\\tarnwick.ini";
    // server_ is a member and is constructed before SetUp runs, so its address is ready for the
    // form's environment.
    form_ = std::make_unique<RecordingForm1>(nullptr, Form1Environment{settings_path_, server_.Address("/lo.php?")});
    form_->DoCreate();
    form_->Show();
    Application().ProcessMessages();
  }
  // The form is destroyed first, then the settings file is deleted, then the directory, which
  // RemoveDirectoryA removes only when it is empty.
  void TearDown() override {
    form_.reset();
    DeleteFileA(settings_path_.c_str());
    RemoveDirectoryA(directory_.c_str());
  }

  // Throws when the name is missing or names a component that is not a control, so a renamed
  // control fails with its name in the message.
  TControl& Control(const std::string& name) {
    auto* control = dynamic_cast<TControl*>(form_->FindComponent(name));
    if (!control) throw std::runtime_error("no control " + name);
    return *control;
  }

  // A dynamic_cast to a reference throws std::bad_cast when the control is not a TWinControl.
  TWinControl& Window(const std::string& name) { return dynamic_cast<TWinControl&>(Control(name)); }

  // Answers for the disconnect and the login of the one test that clicks them.
  ScriptedServer server_{{ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nbye"),
                          ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n10.1.2.3")}};
  std::string directory_;
  std::string settings_path_;
  std::unique_ptr<RecordingForm1> form_;
};

// What a command does on the platform, taken from the commands themselves.
std::vector<std::string> CallsOf(void (ServiceCommands::*command)()) {
  // A fresh log and command object, with no window involved, give the expected calls for a
  // binding.
  CallLog log;
  ServiceCommands commands(log);
  (commands.*command)();
  return log.calls;
}

// A component named in the window's description and the ServiceCommands member it must trigger;
// menu items and buttons share one table.
struct BindingCase {
  const char* source;  // a menu item or a button
  void (ServiceCommands::*command)();
};

std::ostream& operator<<(std::ostream& out, const BindingCase& c) { return out << c.source; }

// Eight menu items and two buttons; the buttons share their commands with I1 and R1.
const BindingCase kBindings[] = {
    {"I1", &ServiceCommands::InstallService},
    {"R1", &ServiceCommands::UninstallService},
    {"O1", &ServiceCommands::OnlineUpgrade},
    {"H2", &ServiceCommands::OpenHelpPage},
    {"A1", &ServiceCommands::OpenOpenSourcePage},
    {"V1", &ServiceCommands::OpenHomePage},
    {"R2", &ServiceCommands::OpenRegistrationPage},
    {"F1", &ServiceCommands::OpenPasswordRecoveryPage},
    {"suiButton3", &ServiceCommands::InstallService},
    {"suiButton4", &ServiceCommands::UninstallService},
};

class CommandBindingTest : public MainWindowBindingTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(CommandBindingTest, FiresItsCommand) {
  const BindingCase& c = GetParam();
  TComponent* source = form_->FindComponent(c.source);
  ASSERT_NE(source, nullptr);
  // A menu item is fired through DispatchMenuCommand with its command id. Any other source is
  // clicked as a button, with a press and a release at (5, 5) inside its window.
  if (auto* item = dynamic_cast<TMenuItem*>(source)) {
    // As the system reports a chosen menu item.
    ASSERT_TRUE(DispatchMenuCommand(item->Command()));
  } else {
    const HWND button = Window(c.source).Handle();
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  // The form's log must equal the command's own calls exactly, and no request may reach the
  // server. A source wired to the login or disconnect handler therefore fails even if it makes no
  // platform call.
  EXPECT_EQ(form_->log.calls, CallsOf(c.command));
  EXPECT_TRUE(server_.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, CommandBindingTest, ::testing::ValuesIn(kBindings),
                         [](const auto& info) { return std::string(info.param.source); });

TEST_F(MainWindowBindingTest, LoginAndDisconnectButtonsSendTheirRequestsAndQuitClosesTheWindow) {
  // Both buttons are enabled before the clicks, and suiButton1 is enabled again just before its
  // own click. The server's first answer goes to the disconnect request and its second to the
  // login.
  Control("suiButton1").SetEnabled(true);
  Control("suiButton2").SetEnabled(true);
  const auto click = [&](const char* name) {
    const HWND button = Window(name).Handle();
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  click("suiButton2");
  ASSERT_EQ(server_.Requests().size(), 1u);
  // The disconnect request must carry the quit parameter; the login request that follows must not.
  EXPECT_NE(server_.Requests()[0].find("&q=quit&"), std::string::npos) << "disconnect: " << server_.Requests()[0];
  Control("suiButton1").SetEnabled(true);
  click("suiButton1");
  ASSERT_EQ(server_.Requests().size(), 2u);
  EXPECT_EQ(server_.Requests()[1].find("q=quit"), std::string::npos) << "login: " << server_.Requests()[1];
  // Neither button may make a platform call, so the log stays empty.
  EXPECT_TRUE(form_->log.calls.empty());

  auto* quit = dynamic_cast<TMenuItem*>(form_->FindComponent("QF1"));
  ASSERT_NE(quit, nullptr);
  // Choosing QF1 and then processing the messages it queues must leave the window hidden.
  ASSERT_TRUE(DispatchMenuCommand(quit->Command()));
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(form_->Handle()));
}

// The menu tree: the bar's items in order, and the items of each.
TEST_F(MainWindowBindingTest, TheMenuTreeHoldsItsCaptionsInOrder) {
  // A bar item's name, its caption, and the names of its items in order.
  struct Entry {
    const char* name;
    const char* caption;
    std::vector<const char*> items;
  };
  const Entry tree[] = {
      {"P1", "\xb3\xcc\xd0\xf2(&P)", {"I1", "R1", "O1", "QF1"}},  // 程序(&P)
      {"H1", "\xb0\xef\xd6\xfa(&H)", {"H2", "A1", "V1"}},         // 帮助(&H)
      {"U1", "\xd3\xc3\xbb\xa7(&U)", {"R2", "F1"}},               // 用户(&U)
  };
  // Every item's caption; each item must also have no shortcut key.
  const std::pair<const char*, const char*> captions[] = {
      {"I1", "\xb0\xb2\xd7\xb0\xb7\xfe\xce\xf1(&I)"},  // 安装服务(&I)
      {"R1", "\xd0\xb6\xd4\xd8\xb7\xfe\xce\xf1(&R)"},  // 卸载服务(&R)
      {"O1", "\xd4\xda\xcf\xdf\xc9\xfd\xbc\xb6(&O)"},  // 在线升级(&O)
      {"QF1", "\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2(&Q)"},  // 退出程序(&Q)
      {"H2", "\xca\xb9\xd3\xc3\xb0\xef\xd6\xfa(&E)"},  // 使用帮助(&E)
      {"A1", "\xbf\xaa\xd4\xb4\xc8\xed\xbc\xfe(&A)"},  // 开源软件(&A)
      {"V1", "\xb7\xc3\xce\xca\xb9\xd9\xcd\xf8(&V)"},  // 访问官网(&V)
      {"R2", "\xd3\xc3\xbb\xa7\xd7\xa2\xb2\xe1(&R)"},  // 用户注册(&R)
      {"F1", "\xd5\xd2\xbb\xd8\xc3\xdc\xc2\xeb(&F)"},  // 找回密码(&F)
  };
  // The tree is read from the skinned form's menu, which must be named suiMainMenu1 and have
  // exactly three bar items.
  auto& skinned = dynamic_cast<TsuiForm&>(Control("suiForm1"));
  ASSERT_NE(skinned.Menu(), nullptr);
  EXPECT_EQ(skinned.Menu()->Name(), "suiMainMenu1");
  const TMenuItem& bar = skinned.Menu()->Items();
  ASSERT_EQ(bar.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const Entry& entry = tree[i];
    const TMenuItem& top = *bar.Item(i);
    EXPECT_EQ(top.Name(), entry.name);
    EXPECT_EQ(top.Caption(), entry.caption) << entry.name;
    ASSERT_EQ(top.Count(), static_cast<int>(entry.items.size())) << entry.name;
    for (int j = 0; j < top.Count(); ++j) EXPECT_EQ(top.Item(j)->Name(), entry.items[j]) << entry.name << " " << j;
  }
  for (const auto& [name, caption] : captions) {
    const auto* item = dynamic_cast<TMenuItem*>(form_->FindComponent(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Caption(), caption) << name;
    EXPECT_EQ(item->ShortCut(), 0) << name;
  }
}

// Expected place, size, text and font of one control; a null text skips the text check.
struct LayoutCase {
  const char* name;
  int left, top, width, height;  // width -1: the control sizes itself to its text
  const char* text;
  const char* font_name;
  int font_height;
  TColor font_color;
  int charset;  // -1: not given by the layout
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

constexpr char kSongTi[] = "\xcb\xce\xcc\xe5";  // 宋体

// Fourteen controls, all direct children of suiForm1. Label5 and Label7 have no expected text, so
// only their place and font are checked.
const LayoutCase kLayout[] = {
    {"Label1", 20, 55, -1, -1, "\xd3\xc3\xbb\xa7\xc3\xfb\xa3\xba", kSongTi, -12, clWindowText, GB2312_CHARSET},
    {"Label2", 20, 88, -1, -1, "\xc3\xdc  \xc2\xeb\xa3\xba", kSongTi, -12, clWindowText, ANSI_CHARSET},
    {"Label3", 190, 55, -1, -1, ".tarn.cn", "Tahoma", -12, clBlack, ANSI_CHARSET},
    {"Label4", 18, 155, -1, -1, "\xd7\xb4\xcc\xac\xa3\xba", kSongTi, -12, clWindowText, ANSI_CHARSET},
    {"Label5", 56, 155, -1, -1, nullptr, kSongTi, -12, clRed, ANSI_CHARSET},
    {"Label6", 110, 155, -1, -1, "IP\xa3\xba", "Tahoma", -12, clWindowText, ANSI_CHARSET},
    {"Label7", 135, 155, -1, -1, nullptr, "Tahoma", -12, clRed, ANSI_CHARSET},
    {"suiEdit1", 72, 52, 110, 19, "", "Tahoma", -12, clWindowText, -1},
    {"suiEdit2", 72, 84, 110, 19, "", "Tahoma", -12, clWindowText, -1},
    {"suiCheckBox1", 190, 88, -1, -1, "\xb1\xa3\xb4\xe6", "MS Sans Serif", -11, clWindowText, -1},
    {"suiButton1", 18, 120, 46, 22, "\xb5\xc7\xc2\xbd", "MS Sans Serif", -11, clBlack, -1},
    {"suiButton2", 74, 120, 46, 22, "\xb6\xcf\xbf\xaa", "MS Sans Serif", -11, clBlack, -1},
    {"suiButton3", 130, 120, 46, 22, "\xb0\xb2\xd7\xb0", "MS Sans Serif", -11, clBlack, -1},
    {"suiButton4", 186, 120, 46, 22, "\xd0\xb6\xd4\xd8", "MS Sans Serif", -11, clBlack, -1},
};

class LayoutTest : public MainWindowBindingTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, StandsWhereTheLayoutPutsIt) {
  const LayoutCase& c = GetParam();
  TControl& control = Control(c.name);
  EXPECT_EQ(control.Parent(), &Control("suiForm1"));
  EXPECT_EQ(control.Left(), c.left);
  EXPECT_EQ(control.Top(), c.top);
  // Height is checked only when width is: a case with width -1 leaves both to the control.
  if (c.width >= 0) {
    EXPECT_EQ(control.Width(), c.width);
    EXPECT_EQ(control.Height(), c.height);
  }
  if (c.text) {
    EXPECT_EQ(control.Text(), c.text);
  }
  EXPECT_EQ(control.Font().Name(), c.font_name);
  EXPECT_EQ(control.Font().Height(), c.font_height);
  EXPECT_EQ(control.Font().Color(), c.font_color);
  // Every control's font must be non-bold, whatever the case says.
  EXPECT_FALSE(control.Font().Bold());
  if (c.charset >= 0) {
    EXPECT_EQ(control.Font().Charset(), c.charset);
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, LayoutTest, ::testing::ValuesIn(kLayout),
                         [](const auto& info) { return std::string(info.param.name); });

// The window and the skinned form must carry the same caption bytes. The skinned form's colours
// are compared as plain unsigned values, and its caption font must be bold Tahoma.
TEST_F(MainWindowBindingTest, TheWindowAndItsSkinnedFormCarryTheirCaptionsAndFonts) {
  constexpr char kCaption[] =
      "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb\xbd\xe2\xce\xf6\xbf\xcd\xbb\xa7\xb6\xcb";  // Tarnwick动态域名解析客户端
  EXPECT_EQ(form_->Caption(), kCaption);
  EXPECT_EQ(form_->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form_->Font().Height(), -11);
  EXPECT_EQ(form_->Font().Color(), clWindowText);
  EXPECT_EQ(form_->Font().Charset(), DEFAULT_CHARSET);

  auto& skinned = dynamic_cast<TsuiForm&>(Control("suiForm1"));
  EXPECT_EQ(skinned.Parent(), form_.get());
  EXPECT_EQ(skinned.Left(), 0);
  EXPECT_EQ(skinned.Top(), 0);
  EXPECT_EQ(skinned.UIStyle(), TsuiUIStyle::MacOS);
  EXPECT_EQ(skinned.Caption(), kCaption);
  EXPECT_EQ(skinned.BorderColor(), 8355711u);
  EXPECT_EQ(skinned.BorderWidth(), 1);
  EXPECT_EQ(skinned.Color(), clWindow);
  EXPECT_EQ(skinned.MenuBarColor(), 15198183u);
  EXPECT_EQ(skinned.MenuBarToColor(), 15198183u);
  EXPECT_EQ(skinned.MenuBarHeight(), 20);
  EXPECT_EQ(skinned.RoundCorner(), 0);
  EXPECT_EQ(skinned.RoundCornerBottom(), 0);
  const ::Font& caption_font = skinned.Font();
  EXPECT_EQ(caption_font.Name(), "Tahoma");
  EXPECT_EQ(caption_font.Height(), -11);
  EXPECT_TRUE(caption_font.Bold());
  EXPECT_EQ(caption_font.Color(), clBlack);
}

}  // namespace
