/*
 * Keeps the window and the settings store in step with the update exchanges. StartUp loads the
 * stored settings and sets the buttons from the stored state string. Login checks the texts, saves
 * and reloads the settings, and runs the login GET through the view's AwaitExchange; it then
 * records "1" or "0" with an address and picks the timer interval. Disconnect sends the quit
 * request and, only on a non-empty answer, resets the window and stores a disconnected copy. Each
 * exchange creates IdHTTP1 before Fetch and resets it afterwards; settings_ is the in-memory copy
 * that all three use.
 */
#include "client/connection_controller.h"

#include "client/ui_texts.h"

namespace {

constexpr char kStateConnected[] = "1";
constexpr char kStateNotConnected[] = "0";
constexpr char kNoAddress[] = "127.0.0.1";

}  // namespace

ConnectionController::ConnectionController(ConnectionView& view, SettingsStore& store)
    : view_(view), store_(store) {}

void ConnectionController::StartUp() {
  // The first login comes with the first tick, five minutes from now.
  view_.SetTimerInterval(kConnectedInterval);
  settings_ = store_.Load();
  view_.SetUserNameText(settings_.UserName);
  view_.SetPasswordText(settings_.UserPassword);
  view_.SetAddressText(settings_.AddressText);
  // A state other than "0" or "1" leaves the status and both buttons as they are.
  if (settings_.ConnectionState == kStateNotConnected) {
    view_.SetStatusText(ui_text::kNotConnected);
    view_.SetDisconnectEnabled(false);
    view_.SetLoginEnabled(true);
  } else if (settings_.ConnectionState == kStateConnected) {
    view_.SetStatusText(ui_text::kConnected);
    view_.SetDisconnectEnabled(true);
    view_.SetLoginEnabled(false);
  }
}

std::string ConnectionController::Fetch(const std::string& address) {
  // IdHTTP1 must already be set by the caller; Fetch does not create it.
  IdHTTP1->Request.ContentType = kUpdateContentType;
  IdHTTP1->Request.UserAgent = kUpdateUserAgent;
  IdHTTP1->TimeLimit = time_limit_;
  std::string body;
  // The lambda writes body by reference, and AwaitExchange runs it to its end before returning, so
  // body is complete here; an exception from the exchange leaves Fetch through AwaitExchange.
  view_.AwaitExchange([&] { body = FetchText(*IdHTTP1, address); });
  return body;
}

bool ConnectionController::Login() {
  // A character without a GBK form would reach the file and the server as "?": another
  // name, another password. Nothing is saved or sent with it.
  std::optional<std::string> user_name = view_.UserNameText();
  std::optional<std::string> password = view_.PasswordText();
  if (!user_name || !password) {
    view_.SetTimerEnabled(false);
    view_.ShowMessage(ui_text::kTextNotGbk);
    return false;
  }
  view_.SetLoginEnabled(false);
  view_.SetStatusText(ui_text::kConnecting);
  settings_.UserName = std::move(*user_name);
  settings_.UserPassword = std::move(*password);
  store_.Save(settings_);
  // The reload puts what the store now holds on display, not just what was typed.
  settings_ = store_.Reload();
  view_.SetUserNameText(settings_.UserName);
  view_.SetPasswordText(settings_.UserPassword);
  view_.SetAddressText(settings_.AddressText);

  IdHTTP1 = std::make_unique<HttpClient>();
  const std::string address =
      BuildLoginAddress(script_address_, settings_.UserName, settings_.UserPassword, clock_());
  try {
    // Clearing first means a throwing Fetch leaves the response empty, which leads to the
    // not-connected branch.
    last_response_.clear();
    last_response_ = Fetch(address);
  } catch (const std::exception&) {
    // Whatever failed, the outcome is decided from the (empty) response below.
  }

  // Any non-empty body counts as success and becomes the shown and stored address.
  if (!last_response_.empty()) {
    view_.SetAddressText(last_response_);
    settings_.AddressText = last_response_;
    settings_.ConnectionState = kStateConnected;
    view_.SetStatusText(ui_text::kConnected);
    view_.SetDisconnectEnabled(true);
    view_.SetLoginEnabled(false);
  } else {
    view_.SetStatusText(ui_text::kNotConnected);
    settings_.ConnectionState = kStateNotConnected;
    settings_.AddressText = kNoAddress;
    view_.SetDisconnectEnabled(false);
    view_.SetLoginEnabled(true);
  }
  IdHTTP1.reset();
  store_.Save(settings_);
  // A success gives a 300000 ms tick, a failure a 60000 ms tick.
  view_.SetTimerInterval(settings_.ConnectionState == kStateConnected ? kConnectedInterval
                                                                      : kNotConnectedInterval);
  // True even when the exchange failed; only refused texts return false.
  return true;
}

void ConnectionController::LoginClicked() {
  if (Login()) view_.SetTimerEnabled(true);
}

void ConnectionController::Disconnect() {
  last_response_.clear();
  try {
    IdHTTP1 = std::make_unique<HttpClient>();
    last_response_ =
        Fetch(BuildQuitAddress(script_address_, settings_.UserName, settings_.UserPassword, clock_()));
  } catch (const std::exception&) {
    view_.SetStatusText(ui_text::kRequestFailed);
  }
  IdHTTP1.reset();

  // An empty answer, from failure or from the server, leaves the buttons, the timer and settings_
  // unchanged.
  if (last_response_.empty()) {
    view_.SetStatusText(ui_text::kRequestFailed);
    return;
  }
  view_.SetDisconnectEnabled(false);
  view_.SetLoginEnabled(true);
  view_.SetTimerEnabled(false);
  view_.SetStatusText(ui_text::kNotConnected);
  view_.SetAddressText(kNoAddress);
  // The record keeps its state and address; the next login saves them again before
  // its exchange decides anew.
  ClientSettings stored = settings_;
  stored.ConnectionState = kStateNotConnected;
  stored.AddressText = kNoAddress;
  store_.Save(stored);
}
