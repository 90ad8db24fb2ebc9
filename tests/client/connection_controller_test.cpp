/*
 * Tests ConnectionController against RecordingView, the in-memory MemoryStore and a ScriptedServer
 * that answers HTTP requests from a script and records them. StartWith seeds the store, points the
 * controller at an address, fixes its clock and starts it up. The tests then drive Login,
 * LoginClicked and Disconnect and check the view, the stored settings, the count of saves and the
 * request lines. They cover start-up states, connecting and failing, disconnecting, restarting the
 * timer, text GBK cannot carry, GBK bytes in the query, a failing save and a silent server.
 */
#include "client/connection_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "client/io_error.h"
#include "client/md5.h"
#include "client/ui_texts.h"
#include "tests/support/scripted_server.h"

namespace {

// The window as the controller leaves it.
class RecordingView : public ConnectionView {
 public:
  // Nothing stands for a box holding a character GBK cannot carry.
  std::optional<std::string> user_name, password;
  std::string status, address;
  std::vector<std::string> messages;
  // The buttons and timer start switched on, so an expected false shows the controller switched
  // them off.
  bool login_enabled = true, disconnect_enabled = true, timer_enabled = true;
  unsigned timer_interval = 5000;

  std::optional<std::string> UserNameText() const override { return user_name; }
  void SetUserNameText(const std::string& text) override { user_name = text; }
  std::optional<std::string> PasswordText() const override { return password; }
  void SetPasswordText(const std::string& text) override { password = text; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetStatusText(const std::string& text) override { status = text; }
  void SetAddressText(const std::string& text) override { address = text; }
  void SetLoginEnabled(bool enabled) override { login_enabled = enabled; }
  void SetDisconnectEnabled(bool enabled) override { disconnect_enabled = enabled; }
  void SetTimerInterval(unsigned milliseconds) override { timer_interval = milliseconds; }
  void SetTimerEnabled(bool enabled) override { timer_enabled = enabled; }
};

// Settings kept in memory; a save can be made to fail like a write-protected file.
class MemoryStore : public SettingsStore {
 public:
  std::optional<ClientSettings> stored;
  bool refuse_saves = false;
  int saves = 0;

  // With nothing stored, Load fills in the defaults without counting a save; the no_file start-up
  // case compares against these defaults.
  ClientSettings Load() override {
    if (!stored) stored = DefaultClientSettings();
    return *stored;
  }
  void Save(const ClientSettings& values) override {
    // The failing-save test expects this error's message to be "File access denied"; nothing is
    // stored or counted.
    if (refuse_saves) throw InOutError(5);
    ++saves;
    stored = values;
  }
  // Reload assumes something is stored and never supplies defaults.
  ClientSettings Reload() override { return *stored; }
};

// Content-Length follows the body, so an eight-character body is sent with length 8; the
// controller reads the body as the address.
ScriptedAnswer Address(const std::string& body) {
  return ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                               body);
}
// A successful reply with no body, which these tests show is treated like no answer.
ScriptedAnswer Empty() { return ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"); }

class ConnectionControllerTest : public ::testing::Test {
 protected:
  void StartWith(std::optional<ClientSettings> stored, const std::string& script_address) {
    // Set before StartUp, so start-up loads exactly the given settings, or defaults for nullopt.
    store.stored = std::move(stored);
    controller.SetScriptAddress(script_address);
    // A fixed clock keeps the str field of the login request the same on every run.
    controller.SetClock([] { return LocalTime{2026, 1, 3, 9, 5, 7}; });
    controller.StartUp();
  }
  // Nothing listens there: every exchange is refused.
  static std::string DownServer() {
    return "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/lo.php?";
  }

  RecordingView view;
  MemoryStore store;
  // Declared after the view and store it refers to, so both exist before the controller is built.
  ConnectionController controller{view, store};
};

struct StartUpCase {
  const char* description;
  std::optional<ClientSettings> stored;
  std::string status;
  bool login_enabled;
  bool disconnect_enabled;
};

// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.description; }

class StartUpTest : public ConnectionControllerTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ShowsTheStoredStateWithoutARequest) {
  const StartUpCase& c = GetParam();
  // A server with no answers: start-up must not ask it anything.
  ScriptedServer server({});
  StartWith(c.stored, server.Address("/lo.php?"));
  const ClientSettings expected = c.stored.value_or(DefaultClientSettings());
  EXPECT_EQ(view.user_name, expected.UserName);
  EXPECT_EQ(view.password, expected.UserPassword);
  EXPECT_EQ(view.address, expected.AddressText);
  EXPECT_EQ(view.status, c.status);
  EXPECT_EQ(view.login_enabled, c.login_enabled);
  EXPECT_EQ(view.disconnect_enabled, c.disconnect_enabled);
  // Whatever the stored state, start-up sets the connected interval and turns the timer on.
  EXPECT_EQ(view.timer_interval, kConnectedInterval);
  EXPECT_TRUE(view.timer_enabled);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(store.stored, expected) << "start-up writes only a missing file";
}

// In these settings the fourth field is the connection state and the fifth the address; "1" shows
// as connected, "0" as not connected, and an empty state leaves the status empty with both buttons
// on.
INSTANTIATE_TEST_SUITE_P(States, StartUpTest, ::testing::Values(
    StartUpCase{"no_file", std::nullopt, ui_text::kNotConnected, true, false},
    StartUpCase{"not_connected", ClientSettings{"alice", "pw", "1", "0", "127.0.0.1"}, ui_text::kNotConnected, true,
                false},
    StartUpCase{"connected", ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, ui_text::kConnected, false, true},
    StartUpCase{"neither", ClientSettings{"alice", "pw", "", "", ""}, "", true, true}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(ConnectionControllerTest, ALoginWithAnAnswerConnects) {
  ScriptedServer server({Address("10.1.2.3")});
  // The record holds no user or password, so the login must take both from the boxes and store
  // them.
  StartWith(ClientSettings{"", "", "1", "0", "127.0.0.1"}, server.Address("/lo.php?"));
  view.user_name = "alice";
  view.password = "pw";

  controller.Login();

  EXPECT_EQ(view.status, ui_text::kConnected);
  EXPECT_EQ(view.address, "10.1.2.3");
  EXPECT_FALSE(view.login_enabled);
  EXPECT_TRUE(view.disconnect_enabled);
  EXPECT_EQ(view.timer_interval, kConnectedInterval);
  EXPECT_EQ(store.stored, (ClientSettings{"alice", "pw", "1", "1", "10.1.2.3"}));
  EXPECT_EQ(store.saves, 2) << "once before the request, once after";
  ASSERT_EQ(server.Requests().size(), 1u);
  // The request carries the user, the hex digest of the password, the digest name, the client
  // version and the time from the fixed clock; only the part before the protocol name is compared.
  EXPECT_EQ(server.Requests()[0].substr(0, server.Requests()[0].find(" HTTP/1.1")),
            "GET /lo.php?user=alice&pass=8fe4c11451281c094a6578e6ddbf5eed&c=md5&ver=1.7.1&str=260103090507");
}

TEST_F(ConnectionControllerTest, ALoginWithTheServerDownBeforeAnySuccessDoesNotConnect) {
  StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, DownServer());
  controller.Login();
  EXPECT_EQ(view.status, ui_text::kNotConnected);
  EXPECT_EQ(view.address, "10.0.0.9") << "the address label is not changed by a failure";
  EXPECT_TRUE(view.login_enabled);
  EXPECT_FALSE(view.disconnect_enabled);
  EXPECT_EQ(view.timer_interval, kNotConnectedInterval);
  EXPECT_EQ(store.stored, (ClientSettings{"alice", "pw", "1", "0", "127.0.0.1"}));
}

TEST_F(ConnectionControllerTest, AFailureAfterASuccessKeepsTheEarlierAddressOnShow) {
  // The first login gets an address; the second gets an empty answer.
  ScriptedServer server({Address("10.1.2.3"), Empty()});
  StartWith(std::nullopt, server.Address("/lo.php?"));
  view.user_name = "alice";
  controller.Login();
  controller.Login();
  EXPECT_EQ(view.status, ui_text::kNotConnected);
  // The label still shows the first answer even though the store has been reset.
  EXPECT_EQ(view.address, "10.1.2.3");
  EXPECT_EQ(store.stored->ConnectionState, "0");
  EXPECT_EQ(store.stored->AddressText, "127.0.0.1");
  EXPECT_EQ(view.timer_interval, kNotConnectedInterval);
}

TEST_F(ConnectionControllerTest, DisconnectWithAWorkingServerStopsTheTimer) {
  ScriptedServer server({Address("bye")});
  StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, server.Address("/lo.php?"));
  // Set to show that Disconnect ignores the box and uses the record's user.
  view.user_name = "typed-but-not-used";

  controller.Disconnect();

  EXPECT_EQ(view.status, ui_text::kNotConnected);
  EXPECT_EQ(view.address, "127.0.0.1");
  EXPECT_TRUE(view.login_enabled);
  EXPECT_FALSE(view.disconnect_enabled);
  EXPECT_FALSE(view.timer_enabled);
  // The store is written as not connected, while the controller's own record keeps the connected
  // state and the old address.
  EXPECT_EQ(store.stored, (ClientSettings{"alice", "pw", "1", "0", "127.0.0.1"}));
  EXPECT_EQ(controller.Settings().ConnectionState, "1") << "the record keeps its state";
  EXPECT_EQ(controller.Settings().AddressText, "10.0.0.9");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("GET /lo.php?user=alice&pass=8fe4c11451281c094a6578e6ddbf5eed&c=md5&q=quit&"),
            std::string::npos)
      << "the quit request names the user of the record, not the box";
}

TEST_F(ConnectionControllerTest, DisconnectWithoutAnAnswerChangesNothingButTheStatus) {
  // Both passes share one fixture, and each StartWith restarts the same controller, so saves is
  // zeroed first.
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "server down" : "empty answer");
    // In the down pass the server's empty answer is never asked for.
    ScriptedServer server({Empty()});
    store.saves = 0;
    StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, down ? DownServer() : server.Address("/lo.php?"));
    controller.Disconnect();
    EXPECT_EQ(view.status, ui_text::kRequestFailed);
    // The buttons and the timer stay as the connected start-up left them.
    EXPECT_FALSE(view.login_enabled);
    EXPECT_TRUE(view.disconnect_enabled);
    EXPECT_TRUE(view.timer_enabled);
    EXPECT_EQ(view.address, "10.0.0.9");
    EXPECT_EQ(store.saves, 0);
  }
}

TEST_F(ConnectionControllerTest, ALoginClickAfterADisconnectStartsTheTimerAgain) {
  ScriptedServer server({Address("bye")});
  StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, server.Address("/lo.php?"));
  controller.Disconnect();
  ASSERT_FALSE(view.timer_enabled);

  // Pointing at a dead server makes the clicked login fail, which shows the timer restart does not
  // depend on success.
  controller.SetScriptAddress(DownServer());
  controller.LoginClicked();
  EXPECT_EQ(view.status, ui_text::kNotConnected);
  EXPECT_EQ(store.stored->ConnectionState, "0");
  EXPECT_TRUE(view.timer_enabled) << "updates go on after a manual login";
  EXPECT_EQ(view.timer_interval, kNotConnectedInterval);
}

TEST_F(ConnectionControllerTest, ATickAfterADisconnectIsNotWhatRestartsTheTimer) {
  ScriptedServer server({Address("bye"), Address("10.1.1.1")});
  StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, server.Address("/lo.php?"));
  controller.Disconnect();
  // Plain Login is the tick path: it connects, but only LoginClicked turns the timer back on.
  controller.Login();  // a tick already under way when the timer stopped
  EXPECT_FALSE(view.timer_enabled);
  EXPECT_EQ(view.status, ui_text::kConnected);
}

TEST_F(ConnectionControllerTest, ANameTypedWhileConnectedIsUsedAtTheNextTick) {
  ScriptedServer server({Address("10.1.2.3"), Address("10.1.2.4")});
  StartWith(ClientSettings{"alice", "pw", "1", "0", "127.0.0.1"}, server.Address("/lo.php?"));
  controller.Login();
  // The name typed after the first login is read from the box again, then sent and saved by the
  // next tick.
  view.user_name = "bob";
  controller.Login();
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_NE(server.Requests()[1].find("user=bob&"), std::string::npos) << server.Requests()[1];
  EXPECT_EQ(store.stored->UserName, "bob");
  EXPECT_EQ(view.address, "10.1.2.4");
}

// nullopt stands for a box GBK cannot carry; clicked picks LoginClicked instead of the tick path.
struct RefusedTextCase {
  const char* description;
  std::optional<std::string> user_name, password;
  bool clicked;
};

class RefusedTextTest : public ConnectionControllerTest, public ::testing::WithParamInterface<RefusedTextCase> {};

TEST_P(RefusedTextTest, IsNeitherSavedNorSentAndTheUserIsTold) {
  ScriptedServer server({Address("10.1.2.3")});
  const ClientSettings before{"alice", "pw", "1", "1", "10.0.0.9"};
  // Starts connected, so the unchanged status and buttons below show the refused text left the
  // last outcome in place.
  StartWith(before, server.Address("/lo.php?"));
  view.user_name = GetParam().user_name;
  view.password = GetParam().password;

  if (GetParam().clicked) {
    controller.LoginClicked();
  } else {
    controller.Login();
  }

  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(store.saves, 0);
  EXPECT_EQ(store.stored, before);
  // Exactly one message appears, whether one box or both are refused.
  EXPECT_EQ(view.messages, std::vector<std::string>{ui_text::kTextNotGbk});
  EXPECT_FALSE(view.timer_enabled) << "no tick may ask again every minute";
  EXPECT_EQ(view.status, ui_text::kConnected) << "the last outcome still stands";
  EXPECT_FALSE(view.login_enabled);
  EXPECT_TRUE(view.disconnect_enabled);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RefusedTextTest, ::testing::Values(
    RefusedTextCase{"name_on_a_tick", std::nullopt, "pw", false},
    RefusedTextCase{"password_on_a_tick", "alice", std::nullopt, false},
    RefusedTextCase{"both_on_a_click", std::nullopt, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(ConnectionControllerTest, AGbkNameAndPasswordLeaveAsTheirGbkBytes) {
  ScriptedServer server({Address("10.1.2.3")});
  StartWith(ClientSettings{"", "", "1", "0", "127.0.0.1"}, server.Address("/lo.php?"));
  view.user_name = "\xd5\xc5\xc8\xfd\x81\x5c";  // 张三乗: the last one's second byte is a backslash
  view.password = "\xc3\xdc\xc2\xeb";           // 密码

  controller.Login();

  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(store.stored->UserName, "\xd5\xc5\xc8\xfd\x81\x5c");
  EXPECT_EQ(store.stored->UserPassword, "\xc3\xdc\xc2\xeb");
  ASSERT_EQ(server.Requests().size(), 1u);
  // The name goes out byte for byte, backslash included, and the password only as its digest; the
  // fields after pass are not compared here.
  const std::string expected = "GET /lo.php?user=\xd5\xc5\xc8\xfd\x81\x5c&pass=" +
                               DigestToHex(DigestOfString("\xc3\xdc\xc2\xeb")) + "&";
  EXPECT_EQ(server.Requests()[0].substr(0, expected.size()), expected);
}

TEST_F(ConnectionControllerTest, AFailingFirstSaveSendsNoRequestAndStaysConnecting) {
  ScriptedServer server({});
  StartWith(ClientSettings{"alice", "pw", "1", "0", "127.0.0.1"}, server.Address("/lo.php?"));
  // Refusing starts after start-up, so only the save inside Login fails.
  store.refuse_saves = true;
  // try and FAIL are used instead of EXPECT_THROW so that both the message and the state left
  // behind can be checked.
  try {
    controller.Login();
    FAIL() << "the save error did not reach the caller";
  } catch (const InOutError& error) {
    EXPECT_STREQ(error.what(), "File access denied");
  }
  // The status set before the save stays, and no request goes out.
  EXPECT_EQ(view.status, ui_text::kConnecting);
  EXPECT_FALSE(view.login_enabled);
  EXPECT_EQ(view.timer_interval, kConnectedInterval) << "the timer keeps its interval";
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ConnectionControllerTest, AServerThatNeverAnswersEndsAsNotConnectedAfterTheTimeLimit) {
  // The server takes the request and never replies; the limit set below ends the exchange after
  // 200 ms.
  ScriptedServer server({ScriptedAnswer::Silence()});
  StartWith(ClientSettings{"alice", "pw", "1", "1", "10.0.0.9"}, server.Address("/lo.php?"));
  controller.SetExchangeTimeLimit(std::chrono::milliseconds(200));
  controller.Login();
  EXPECT_EQ(view.status, ui_text::kNotConnected);
  // A timed-out request stores not connected, just as a refused one does.
  EXPECT_EQ(store.stored->ConnectionState, "0");
}

}  // namespace
