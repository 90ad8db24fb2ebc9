/*
 * Tests TForm: dialog keys through a fixture form with two edits and three buttons, border style
 * and screen position, window state, minimum size, the close query, aligned children and painting.
 * Keys are posted to a control and then handled by pumping the Application's message loop, so each
 * check follows their dispatch. The fixture deletes only the form; every control it adds has the
 * form as both owner and parent. WindowMessageCounter hooks messages so tests can check how often
 * a window was painted or moved.
 */
#include "toolkit/forms/form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/window_message_counter.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/push_button.h"
#include "toolkit/windows/edit.h"
#include "toolkit/windows/label.h"
#include "toolkit/windows/panel.h"

namespace {

// Lets the application's loop handle what is queued, so posted keys and the window changes they
// cause take effect before a check.
void Pump() { Application().ProcessMessages(); }

// Posts a key message to the window and lets the application's loop handle it, as a
// real key press would arrive.
void PressKey(HWND window, UINT message, WPARAM key) {
  PostMessageA(window, message, key, 0);
  Pump();
}

// Controls are added in this order: user_, disabled_, ok_, cancel_, exit_. OK is the default
// button, Cancel the cancel button, and "E&xit" gives Alt+X. Each click appends its name to
// clicks_, so both order and count can be checked.
class DialogFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(nullptr);
    form_->SetCaption("Dialog keys");
    form_->SetBounds(100, 100, 300, 200);
    user_ = Add<TEdit>(10, 10);
    disabled_ = Add<TEdit>(10, 40);
    disabled_->SetEnabled(false);
    ok_ = Add<TButton>(10, 70);
    ok_->SetCaption("OK");
    ok_->SetDefault(true);
    cancel_ = Add<TButton>(100, 70);
    cancel_->SetCaption("Cancel");
    cancel_->SetCancel(true);
    exit_ = Add<TButton>(190, 70);
    exit_->SetCaption("E&xit");
    ok_->OnClick = [this](TComponent*) { clicks_ += "ok;"; };
    cancel_->OnClick = [this](TComponent*) { clicks_ += "cancel;"; };
    exit_->OnClick = [this](TComponent*) { clicks_ += "exit;"; };
    // Showing the form, bringing it to the foreground and focusing user_ before pumping gives
    // every test the same start: focus on the first edit.
    form_->Show();
    SetForegroundWindow(form_->Handle());
    user_->SetFocus();
    Pump();
  }
  void TearDown() override { delete form_; }

  // Each control gets the form as owner and as parent, so its window is a child of the form. All
  // controls are 80 x 22.
  template <typename Control>
  Control* Add(int left, int top) {
    auto* control = new Control(form_);
    control->SetParent(form_);
    control->SetBounds(left, top, 80, 22);
    return control;
  }

  TForm* form_ = nullptr;
  TEdit* user_ = nullptr;
  TEdit* disabled_ = nullptr;
  TButton* ok_ = nullptr;
  TButton* cancel_ = nullptr;
  TButton* exit_ = nullptr;
  std::string clicks_;
};

// Moving forward from user_ skips the disabled edit and reaches ok_. From the last control, exit_,
// it wraps to user_, and backward from user_ wraps to exit_. A Tab moves focus without clicking
// anything.
TEST_F(DialogFormTest, TabSkipsTheDisabledControlAndWrapsAround) {
  EXPECT_EQ(form_->FindNextControl(user_, true), ok_);
  EXPECT_EQ(form_->FindNextControl(ok_, false), user_);
  EXPECT_EQ(form_->FindNextControl(exit_, true), user_);
  EXPECT_EQ(form_->FindNextControl(user_, false), exit_);

  ASSERT_TRUE(user_->Focused());
  PressKey(user_->Handle(), WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(ok_->Focused());
  EXPECT_EQ(form_->ActiveControl(), ok_);
  EXPECT_EQ(clicks_, "");
}

// Moving exit_ to position 0 shifts the others up by one, so user_ becomes 1. An order past the
// end is held to the last index, 4 of the five controls.
TEST_F(DialogFormTest, TabOrderCanBeRearranged) {
  exit_->SetTabOrder(0);
  EXPECT_EQ(exit_->TabOrder(), 0);
  EXPECT_EQ(user_->TabOrder(), 1);
  EXPECT_EQ(form_->FindNextControl(exit_, true), user_);
  cancel_->SetTabOrder(99);  // past the end: last
  EXPECT_EQ(cancel_->TabOrder(), 4);
}

// Enter and Escape are sent to the edit, not the buttons, and still reach the default and cancel
// buttons.
TEST_F(DialogFormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  PressKey(user_->Handle(), WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(clicks_, "ok;");
  PressKey(user_->Handle(), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(clicks_, "ok;cancel;");
  // A disabled default button is not offered the key.
  ok_->SetEnabled(false);
  PressKey(user_->Handle(), WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(clicks_, "ok;cancel;");
}

// The 'x' of WM_SYSCHAR matches "E&xit", which both clicks and focuses it. The label's "&User"
// answers an upper-case 'U' by focusing its FocusControl, user_.
TEST_F(DialogFormTest, AcceleratorsReachTheirControls) {
  PressKey(user_->Handle(), WM_SYSCHAR, 'x');
  EXPECT_EQ(clicks_, "exit;");
  EXPECT_TRUE(exit_->Focused());

  auto* label = new TLabel(form_);
  label->SetParent(form_);
  label->SetCaption("&User");
  label->SetFocusControl(user_);
  PressKey(exit_->Handle(), WM_SYSCHAR, 'U');
  EXPECT_TRUE(user_->Focused());
  // An edit box keeps its own characters: typing "x" there is text, not the accelerator.
  PressKey(user_->Handle(), WM_CHAR, 'x');
  EXPECT_EQ(clicks_, "exit;");
  EXPECT_EQ(user_->Text(), "x");
}

// The counting procedure passes every message on to the saved one. Moving focus from ok_ to user_
// must send CM_CANCEL_MODE to ok_ exactly once. The saved procedure is put back before the
// lambda's captured locals go out of scope.
TEST_F(DialogFormTest, FocusChangeCancelsThePressOfTheControlLeft) {
  int cancels = 0;
  TWndMethod saved = ok_->WindowProc;
  ok_->WindowProc = [&](TMessage& message) {
    if (message.msg == CM_CANCEL_MODE) ++cancels;
    saved(message);
  };
  ok_->SetFocus();
  Pump();
  user_->SetFocus();
  Pump();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(form_->ActiveControl(), user_);
  ok_->WindowProc = saved;
}

// bsDialog with only the system menu and minimise icons gives no sizing frame and no maximise box.
// poScreenCenter overrides the left and top passed to SetBounds. The centre is checked to within 1
// pixel because of integer halving.
TEST(FormTest, ScreenCentredDialogHasAFixedFrame) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.SetBorderIcons(biSystemMenu | biMinimize);
  form.SetPosition(TPosition::poScreenCenter);
  form.SetClientSize(254, 181);
  form.SetBounds(534, 413, form.Width(), form.Height());
  form.Show();
  RECT window;
  GetWindowRect(form.Handle(), &window);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 254);
  EXPECT_EQ(client.bottom, 181);
  const int screen_w = GetSystemMetrics(SM_CXSCREEN);
  const int screen_h = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR(window.left + (window.right - window.left) / 2, screen_w / 2, 1);
  EXPECT_NEAR(window.top + (window.bottom - window.top) / 2, screen_h / 2, 1);
  const LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

// State is read back from the window itself. The second restore must bring back the 300-pixel
// normal width that was set before maximising.
TEST(FormTest, WindowStateIsSetAndReadBack) {
  TForm form(nullptr);
  form.SetBounds(50, 50, 300, 200);
  form.Show();
  Pump();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  form.SetWindowState(TWindowState::wsMaximized);
  Pump();
  EXPECT_TRUE(IsZoomed(form.Handle()));
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  form.SetWindowState(TWindowState::wsMinimized);
  Pump();
  EXPECT_TRUE(IsIconic(form.Handle()));
  EXPECT_EQ(form.WindowState(), TWindowState::wsMinimized);
  // Changes made outside the form (the user, the system) are what it reports: restoring
  // a window minimised from maximised brings it back maximised, then to normal.
  ShowWindow(form.Handle(), SW_RESTORE);
  Pump();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  ShowWindow(form.Handle(), SW_RESTORE);
  Pump();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(form.Width(), 300);
}

// The handle is made while the state is already wsMaximized, yet Show must still open the form
// maximised.
TEST(FormTest, AFormMadeMaximisedShowsMaximised) {
  TForm form(nullptr);
  form.SetBounds(50, 50, 300, 200);
  form.SetWindowState(TWindowState::wsMaximized);
  form.Handle();  // made before it is shown, as a form description may make it
  form.Show();
  Pump();
  EXPECT_TRUE(IsZoomed(form.Handle()));
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  form.SetWindowState(TWindowState::wsNormal);
  Pump();
  EXPECT_EQ(form.Width(), 300);
}

// MoveWindow asks for 40 x 10, below the 130 x 23 minimum. The window must stay at least that
// large, and Width() must match the window's real width.
TEST(FormTest, MinimumSizeHoldsAgainstResizing) {
  TForm form(nullptr);
  form.SetMinWidth(130);
  form.SetMinHeight(23);
  form.SetBounds(50, 50, 300, 200);
  form.Show();
  MoveWindow(form.Handle(), 50, 50, 40, 10, TRUE);
  Pump();
  RECT window;
  GetWindowRect(form.Handle(), &window);
  EXPECT_GE(window.right - window.left, 130);
  EXPECT_GE(window.bottom - window.top, 23);
  EXPECT_EQ(form.Width(), window.right - window.left);
}

// Sending WM_CLOSE directly asks OnCloseQuery once; it is refused, so the form stays visible.
// Close() asks again, is allowed, and hides the form, whose ModalResult is then IDCANCEL.
TEST(FormTest, CloseAsksFirstAndCanBeRefused) {
  TForm form(nullptr);
  form.Show();
  bool allow = false;
  int asked = 0;
  form.OnCloseQuery = [&](TComponent*, bool& can_close) {
    ++asked;
    can_close = allow;
  };
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  allow = true;
  form.Close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(form.ModalResult(), IDCANCEL);
}

// A 30-pixel high button aligned to the top of the form and an edit box filling the rest.
std::pair<TButton*, TEdit*> AddTopAndClient(TForm& form) {
  auto* top = new TButton(&form);
  top->SetParent(&form);
  top->SetHeight(30);
  top->SetAlign(TAlign::alTop);
  auto* client = new TEdit(&form);
  client->SetParent(&form);
  client->SetAlign(TAlign::alClient);
  return {top, client};
}

// At a client size of 200 x 100, the top button spans width 200 at height 30, and the edit fills
// the rest: top 30, 200 x 70. ScrollBy(5, -10) then moves the edit to left 0 + 5 and top 30 - 10 =
// 20.
TEST(FormTest, AlignedChildrenFollowTheClientArea) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  const auto [top, client] = AddTopAndClient(form);
  form.Show();
  form.SetClientSize(200, 100);
  Pump();
  EXPECT_EQ(top->BoundsRect().right, 200);
  EXPECT_EQ(top->Height(), 30);
  EXPECT_EQ(client->Top(), 30);
  EXPECT_EQ(client->Width(), 200);
  EXPECT_EQ(client->Height(), 70);
  client->ScrollBy(0, 0);
  form.ScrollBy(5, -10);
  EXPECT_EQ(client->Left(), 5);
  EXPECT_EQ(client->Top(), 20);
}

// Three 80 x 60 panels sit 90 pixels apart. Right after Show, neither the form nor any panel has
// an update region left. After pumping, each panel has been painted exactly once.
TEST(FormTest, AFormThatAppearsIsPaintedWholeWhileItIsActivatedAndEachControlOnce) {
  TForm form(nullptr);
  form.SetBounds(120, 110, 300, 200);
  std::vector<TPanel*> panels;
  for (int i = 0; i < 3; ++i) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10 + 90 * i, 10, 80, 60);
    panels.push_back(panel);
  }
  WindowMessageCounter paints;
  ASSERT_TRUE(paints.Hooked());
  form.Show();
  ASSERT_EQ(GetForegroundWindow(), form.Handle());
  // Nothing is left for the message loop: the controls were not erased first and painted
  // later, each through a device context of its own.
  EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE));
  for (TPanel* panel : panels) EXPECT_FALSE(GetUpdateRect(panel->Handle(), nullptr, FALSE));
  Pump();
  for (TPanel* panel : panels) EXPECT_EQ(paints.PaintsOf(panel->Handle()), 1);
}

// Realigning controls that already fit, and setting the edit to its current bounds, must move
// neither window. Raising the top button to 40 moves both windows once, and the edit's window
// height must then equal Height().
TEST(FormTest, RealigningControlsThatAlreadyFitMovesNoWindow) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  const auto [top, client] = AddTopAndClient(form);
  form.Show();
  Pump();
  const RECT fitted = client->BoundsRect();
  WindowMessageCounter counted;
  form.Realign();
  client->SetBounds(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
  EXPECT_EQ(counted.PositionChangesOf(top->Handle()), 0);
  EXPECT_EQ(counted.PositionChangesOf(client->Handle()), 0);
  // A real change still reaches the window.
  top->SetHeight(40);
  EXPECT_EQ(counted.PositionChangesOf(top->Handle()), 1);
  EXPECT_EQ(counted.PositionChangesOf(client->Handle()), 1);
  RECT window_rect;
  GetWindowRect(client->Handle(), &window_rect);
  EXPECT_EQ(window_rect.bottom - window_rect.top, client->Height());
  EXPECT_EQ(client->Top(), 40);
}

}  // namespace
