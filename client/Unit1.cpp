/*
 * Builds the main window from the "TFORM1" description resource: every named handler is bound
 * before the description is read, and the controls the handlers drive are looked up afterwards, so
 * a missing or mistyped control throws during construction. The window is both the view the
 * connection controller drives and the platform the service commands run on. Controller work runs
 * inside Guarded, which sends any exception to the application's error box. While that box stands,
 * or while an exchange or command line runs, busy_ is set and timer ticks start nothing. A message
 * sent by a second start of the program brings this window forward.
 */
#include "client/Unit1.h"

#include <windows.h>

#include <stdexcept>

#include "client/answering_wait.h"
#include "client/one_copy.h"
#include "client/page_opener.h"
#include "client/process_runner.h"
#include "client/scoped_flag.h"
#include "client/settings_file.h"
#include "client/update_request.h"
#include "frame/form.h"
#include "frame/title_bar.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/timer.h"
#include "toolkit/windows/control.h"
#include "toolkit/windows/edit.h"

namespace {

constexpr char kDescriptionResource[] = "TFORM1";
constexpr char kIconResource[] = "MAINICON";

// A box's text as GBK, or nothing when it holds a character GBK cannot carry. The
// description makes both boxes edit boxes; any other control has only GBK text to give.
std::optional<std::string> BoxText(TControl* box) {
  if (const auto* edit = dynamic_cast<const TEdit*>(box)) return edit->GbkText();
  return box->Text();
}

}  // namespace

// Leaves timer_interval unset, so the timer follows whatever interval the controller asks for.
Form1Environment ProductionEnvironment() { return {SettingsFilePath(), UpdateScriptAddress()}; }

TForm1::TForm1(TComponent* owner) : TForm1(owner, ProductionEnvironment()) {}

// controller_ is handed store_ and members are built in declaration order, so store_ must stay
// declared before controller_ in the header.
TForm1::TForm1(TComponent* owner, Form1Environment environment)
    : TForm(owner), store_(std::move(environment.settings_path)), controller_(*this, store_), commands_(*this),
      timer_interval_(environment.timer_interval) {
  controller_.SetScriptAddress(std::move(environment.script_address));

  HandlerTable handlers;
  // Each handler is registered under the name the description uses for its event; a handler bound
  // under another name is never attached.
  const auto bind = [&](const char* name, void (TForm1::*handler)(TComponent*)) {
    handlers.Add<TNotifyEvent>(name, [this, handler](TComponent* sender) { (this->*handler)(sender); });
  };
  bind("FormCreate", &TForm1::FormCreate);
  bind("Timer1Timer", &TForm1::Timer1Timer);
  bind("suiButton1Click", &TForm1::suiButton1Click);
  bind("suiButton2Click", &TForm1::suiButton2Click);
  bind("suiButton3Click", &TForm1::suiButton3Click);
  bind("suiButton4Click", &TForm1::suiButton4Click);
  bind("I1Click", &TForm1::I1Click);
  bind("R1Click", &TForm1::R1Click);
  bind("O1Click", &TForm1::O1Click);
  bind("QF1Click", &TForm1::QF1Click);
  bind("H2Click", &TForm1::H2Click);
  bind("A1Click", &TForm1::A1Click);
  bind("V1Click", &TForm1::V1Click);
  bind("R2Click", &TForm1::R2Click);
  bind("F1Click", &TForm1::F1Click);
  // Must follow every bind, because the reader attaches handlers from this table while it creates
  // the components.
  ReadDescriptionResource(*this, kDescriptionResource, handlers);
  // The taskbar and Alt+Tab show the program's own icon, not the system's default.
  SetIconFromResource(kIconResource);

  // Find throws instead of returning null, so after construction these pointers are never null.
  suiEdit1 = &Find<TControl>("suiEdit1");
  suiEdit2 = &Find<TControl>("suiEdit2");
  suiButton1 = &Find<TControl>("suiButton1");
  suiButton2 = &Find<TControl>("suiButton2");
  Label5 = &Find<TControl>("Label5");
  Label7 = &Find<TControl>("Label7");
  Timer1 = &Find<TTimer>("Timer1");
}

TForm1::~TForm1() = default;

template <typename Control>
Control& TForm1::Find(const char* name) const {
  // dynamic_cast gives null both when no component has this name and when it has another type;
  // both cases throw.
  auto* control = dynamic_cast<Control*>(FindComponent(name));
  if (!control) throw std::logic_error(std::string("the main window's description lacks ") + name);
  return *control;
}

template <typename Action>
void TForm1::Guarded(Action action) {
  try {
    action();
  } catch (...) {
    // Holding busy_ while the error box is up keeps Timer1Timer from starting an exchange that
    // could raise a second box on top of it.
    const ScopedFlag error_box_up(busy_);
    Application().HandleException(std::current_exception());
  }
}

void TForm1::FormCreate(TComponent*) {
  Guarded([this] { controller_.StartUp(); });
}
void TForm1::Timer1Timer(TComponent*) {
  // Ticks can still arrive while an exchange, a command line or an error box holds busy_; they are
  // dropped, and the next free tick tries again.
  if (busy_) return;
  Guarded([this] { controller_.Login(); });
}
void TForm1::suiButton1Click(TComponent*) {
  Guarded([this] { controller_.LoginClicked(); });
}
void TForm1::suiButton2Click(TComponent*) {
  Guarded([this] { controller_.Disconnect(); });
}
void TForm1::suiButton3Click(TComponent*) { commands_.InstallService(); }
void TForm1::suiButton4Click(TComponent*) { commands_.UninstallService(); }
void TForm1::I1Click(TComponent*) { commands_.InstallService(); }
void TForm1::R1Click(TComponent*) { commands_.UninstallService(); }
void TForm1::O1Click(TComponent*) { commands_.OnlineUpgrade(); }
void TForm1::QF1Click(TComponent*) { Close(); }
void TForm1::H2Click(TComponent*) { commands_.OpenHelpPage(); }
void TForm1::A1Click(TComponent*) { commands_.OpenOpenSourcePage(); }
void TForm1::V1Click(TComponent*) { commands_.OpenHomePage(); }
void TForm1::R2Click(TComponent*) { commands_.OpenRegistrationPage(); }
void TForm1::F1Click(TComponent*) { commands_.OpenPasswordRecoveryPage(); }

std::optional<std::string> TForm1::UserNameText() const { return BoxText(suiEdit1); }
void TForm1::SetUserNameText(const std::string& text) { suiEdit1->SetText(text); }
std::optional<std::string> TForm1::PasswordText() const { return BoxText(suiEdit2); }
void TForm1::SetPasswordText(const std::string& text) { suiEdit2->SetText(text); }
void TForm1::SetStatusText(const std::string& text) { Label5->SetCaption(text); }
void TForm1::SetAddressText(const std::string& text) { Label7->SetCaption(text); }
void TForm1::SetLoginEnabled(bool enabled) { suiButton1->SetEnabled(enabled); }
void TForm1::SetDisconnectEnabled(bool enabled) { suiButton2->SetEnabled(enabled); }
// A test environment's interval wins over the controller's: with timer_interval_ 10, a request for
// 60000 ms still sets 10 ms.
void TForm1::SetTimerInterval(unsigned milliseconds) { Timer1->SetInterval(timer_interval_.value_or(milliseconds)); }
void TForm1::SetTimerEnabled(bool enabled) { Timer1->SetEnabled(enabled); }

void TForm1::AwaitExchange(const std::function<void()>& exchange) {
  const ScopedFlag busy(busy_);
  // "正在连接" and the disabled "登陆" are on the screen before the request leaves.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // MovesTheWindow decides which input is handled while the exchange runs, so the title bar can
  // still move the window.
  RunAnswering(exchange, [this](const MSG& input) { return MovesTheWindow(input); });
}

CommandOutcome TForm1::RunAndWait(const std::string& command_line, int show_flag, std::chrono::milliseconds limit) {
  const ScopedFlag busy(busy_);
  // The :: prefix calls the free function of the same name rather than recursing into this member.
  return ::RunAndWait(command_line, show_flag, limit, [this](const MSG& input) { return MovesTheWindow(input); });
}

bool TForm1::MovesTheWindow(const MSG& input) const {
  // The title bar starts the system's move on a press; on one of its buttons the press
  // does nothing without the release, which stays dropped.
  const auto* skinned = dynamic_cast<const TsuiForm*>(FindComponent("suiForm1"));
  const TsuiTitleBar* title_bar = skinned ? skinned->TitleBar() : nullptr;
  return input.message == WM_LBUTTONDOWN && title_bar && title_bar->HandleAllocated() &&
         input.hwnd == const_cast<TsuiTitleBar*>(title_bar)->Handle();
}

void TForm1::WndProc(TMessage& message) {
  if (message.msg == ComeForwardMessage()) {
    // A second start of the program asks for this window instead of making its own.
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    // The message is answered here and not passed on to TForm::WndProc.
    message.result = 0;
    return;
  }
  TForm::WndProc(message);
}
bool TForm1::Start(const std::string& command_line, int show_flag) { return StartDetached(command_line, show_flag); }
void TForm1::OpenPage(const std::string& address) { OpenPageInUsersBrowser(Handle(), address); }
void TForm1::ShowMessage(const std::string& text) { Application().MessageBox(text); }
void TForm1::ShowError(const std::string& text) { Application().ShowException(text); }
void TForm1::CloseMainWindow() { Close(); }
