// How a skinned button answers the mouse and the keyboard: auto-repeat, clicks, Space,
// accelerators, default and cancel buttons, modal results and mouse-over.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/button.h"
#include "tests/controls/button_fixture.h"
#include "toolkit/windows/edit.h"

namespace {

// Posts a key message and lets the application's loop handle it, as a real key would.
void PressKey(HWND window, UINT message, WPARAM key) {
  // PostMessageA only queues the message, so it reaches the button through the application's
  // message loop when Pump runs, taking the same route as a real key press. SendMessageA would
  // call the window procedure directly and skip whatever that loop does with queued key messages.
  PostMessageA(window, message, key, 0);
  Pump();
}

// Holds the keys down in the thread's keyboard state for as long as it lives.
class HeldKeys {
 public:
  // The current state is read twice: once into saved_ for the destructor, and once into a copy
  // whose entries get the high bit. GetKeyState and GetKeyboardState report a key as down by that
  // 0x80 bit, so code asking this thread's state sees the keys held although none was pressed.
  explicit HeldKeys(std::initializer_list<BYTE> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (const BYTE key : keys) state[key] |= 0x80;
    SetKeyboardState(state);
  }
  // Puts back the whole saved state, so keys that were down before construction stay down. Nested
  // holders must end in reverse order, or an inner one restores a state the outer one has already
  // replaced.
  ~HeldKeys() { SetKeyboardState(saved_); }
  // Copying is refused because each copy would restore saved_ on destruction, and the later one
  // would undo any state set in between.
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  // One entry per virtual-key code, the 256 that GetKeyboardState fills.
  BYTE saved_[256] = {};
};

class ButtonInputTest : public ButtonFormTest {
 protected:
  // Gives a button whose OnClick appends its name and a semicolon to clicks_, so one string shows
  // how many clicks came, from which buttons and in what order. For example, two clicks on "ok"
  // and then one on "cancel" give "ok;ok;cancel;".
  TsuiButton* Counted(TsuiUIStyle style, int left, int top, const std::string& caption, std::string name) {
    TsuiButton* button = AddButton(style, left, top, caption);
    // The handler outlives this call, so name is copied into it, while this is captured so that
    // every handler writes to the same fixture's clicks_.
    button->OnClick = [this, name](TComponent*) { clicks_ += name + ";"; };
    return button;
  }
  std::string clicks_;
};

TEST_F(ButtonInputTest, HoldingTheLeftButtonRepeatsAtTheIntervalThenClicksOnce) {
  TsuiButton* button = Counted(TsuiUIStyle::WinXP, 20, 20, "Hold", "hold");
  int repeats = 0;
  button->OnMouseContinuouslyDown = [&](TComponent* sender) {
    EXPECT_EQ(sender, button);
    ++repeats;
  };
  // The counts below rest on this 100 ms default: three repeats need about three intervals.
  ASSERT_EQ(button->MouseContinuouslyDownInterval(), 100);
  // SendMessageA runs the handler before returning, so the repeat timer can be checked at once,
  // with no pumping in between.
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  ASSERT_NE(button->RepeatTimer(), nullptr);
  EXPECT_EQ(button->RepeatTimer()->Interval(), 100u);
  EXPECT_EQ(repeats, 0) << "the first repeat comes after a whole interval";
  // About 350 ms of holding.
  ASSERT_TRUE(PumpUntil([&] { return repeats >= 3; }));
  // PumpUntil stops as soon as the third repeat is counted, and timer messages are only handled
  // while pumping, so the release comes before a fourth tick can arrive.
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(10, 10));
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(clicks_, "hold;");
  EXPECT_EQ(button->RepeatTimer(), nullptr);
  EXPECT_FALSE(button->IsPressed());
  // 250 ms spans two more intervals of 100, enough for further ticks if the timer were still
  // alive.
  PumpFor(250);
  EXPECT_EQ(repeats, 3) << "the repeat ends with the click";
}

TEST_F(ButtonInputTest, AShortClickFiresNoRepeat) {
  TsuiButton* button = Counted(TsuiUIStyle::WinXP, 20, 20, "Tap", "tap");
  int repeats = 0;
  button->OnMouseContinuouslyDown = [&](TComponent*) { ++repeats; };
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(10, 10));
  EXPECT_EQ(clicks_, "tap;");
  EXPECT_EQ(button->RepeatTimer(), nullptr);
  // 250 ms is two and a half intervals of the default 100, so a timer left running would have
  // fired.
  PumpFor(250);
  EXPECT_EQ(repeats, 0);
}

TEST_F(ButtonInputTest, AQuickSecondClickIsAClickOfItsOwn) {
  TsuiButton* button = Counted(TsuiUIStyle::WinXP, 20, 20, "Twice", "twice");
  // Without CS_DBLCLKS in the class style, Windows delivers a quick second press as WM_LBUTTONDOWN
  // and not as WM_LBUTTONDBLCLK, so each pair below is a complete click.
  const auto style = GetClassLongPtrA(button->Handle(), GCL_STYLE);
  EXPECT_FALSE(style & CS_DBLCLKS);
  for (int i = 0; i < 2; ++i) {
    SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
    SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(10, 10));
  }
  EXPECT_EQ(clicks_, "twice;twice;");
}

TEST_F(ButtonInputTest, ANegativeIntervalCountsAsZero) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  // The setter takes the negative value; the timer started by the press shows it as 0, because
  // Interval is unsigned and the value is clamped at zero.
  button->SetMouseContinuouslyDownInterval(-40);
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  ASSERT_NE(button->RepeatTimer(), nullptr);
  EXPECT_EQ(button->RepeatTimer()->Interval(), 0u);
}

TEST_F(ButtonInputTest, PressingTakesTheFocusOnlyWithATabStop) {
  TsuiButton* stop = AddButton(TsuiUIStyle::WinXP, 20, 20);
  TsuiButton* no_stop = AddButton(TsuiUIStyle::WinXP, 120, 20);
  no_stop->SetTabStop(false);
  // The button without a tab stop is pressed first, so a focus it took would still show; the other
  // button is pressed afterwards and must also become the form's active control.
  SendMessageA(no_stop->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  EXPECT_FALSE(no_stop->Focused());
  SendMessageA(stop->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  EXPECT_TRUE(stop->Focused());
  EXPECT_EQ(form_->ActiveControl(), stop);
}

TEST_F(ButtonInputTest, LeavingOrCancelModeEndsThePressWithoutAClick) {
  TsuiButton* button = Counted(TsuiUIStyle::WinXP, 20, 20, "Leave", "leave");
  int exits = 0;
  button->OnMouseExit = [&](TComponent*) { ++exits; };
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  // The leave comes in the middle of a press. It clears the pressed and hovered states, stops the
  // timer and fires OnMouseExit exactly once.
  SendMessageA(button->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(button->RepeatTimer(), nullptr);
  EXPECT_EQ(exits, 1);
  // x 200 lies beyond the 80-pixel width. With the press already ended by the leave, the release
  // gives no click.
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(200, 10));
  EXPECT_EQ(clicks_, "");

  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  ASSERT_NE(button->RepeatTimer(), nullptr);
  // WM_CANCELMODE is what Windows sends to end a mouse mode such as a press; it must stop the
  // timer as a leave does.
  SendMessageA(button->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(button->RepeatTimer(), nullptr);
}

TEST_F(ButtonInputTest, MovingOutsideWhileHeldShowsTheButtonUnpressed) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  // (80, 27) equals the width and height, one past the last pixel, and it is still taken as
  // inside.
  SendMessageA(button->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(80, 27));
  EXPECT_TRUE(button->IsPressed()) << "the right and bottom edges still count as inside";
  // x 81 is the first column taken as outside, so the face shows unpressed and loses hover while
  // the button is still held.
  SendMessageA(button->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(81, 10));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FALSE(button->IsHovered());
}

TEST_F(ButtonInputTest, ReleasingTheLeftButtonEndsTheRepeatWhereverThePressWent) {
  TsuiButton* button = Counted(TsuiUIStyle::WinXP, 20, 20, "Wander", "wander");
  // An interval of 20 ms makes the 100 ms of pumping below span five intervals, so a surviving
  // timer would certainly tick.
  button->SetMouseContinuouslyDownInterval(20);
  int repeats = 0;
  button->OnMouseContinuouslyDown = [&](TComponent*) { ++repeats; };
  struct Route {
    const char* description;
    POINT release;
    const char* clicks;
  };
  // Both routes move out to x 120, beyond the width of 80. The first comes back before releasing
  // and so clicks; the second releases outside and gives no click. The timer must be gone in both.
  for (const Route& route : {Route{"out_and_back_in", {10, 10}, "wander;"}, Route{"released_outside", {120, 10}, ""}}) {
    // clicks_ is reset for each route, while repeats keeps running and is compared against its own
    // value from before the pumping.
    clicks_.clear();
    SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
    SendMessageA(button->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(120, 10));
    SendMessageA(button->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(route.release.x, route.release.y));
    SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(route.release.x, route.release.y));
    EXPECT_EQ(clicks_, route.clicks) << route.description;
    EXPECT_EQ(button->RepeatTimer(), nullptr) << route.description;
    const int before = repeats;
    PumpFor(100);
    EXPECT_EQ(repeats, before) << route.description;
  }
}

TEST_F(ButtonInputTest, TheMouseOverShowsTheHoverFaceAndTellsEnterAndExit) {
  TsuiButton* button = AddButton(TsuiUIStyle::DeepBlue, 20, 20);
  // With no tab stop the button shows no focus rectangle, so the shot can match frame 2 alone.
  button->SetTabStop(false);
  std::string events;
  button->OnMouseEnter = [&](TComponent*) { events += "enter;"; };
  button->OnMouseExit = [&](TComponent*) { events += "exit;"; };
  // The real cursor is moved over the button as well, so the synthetic move and the actual pointer
  // position agree.
  CursorOver(*button);
  SendMessageA(button->Handle(), WM_MOUSEMOVE, 0, PointParam(40, 13));
  EXPECT_TRUE(button->IsHovered());
  // Frame 2 is the hover face. DeepBlue is opaque, so the reference is drawn over the button's own
  // colour with no key colour left out.
  EXPECT_EQ(FirstDifference(Shoot(*button), ReferenceFace(TsuiUIStyle::DeepBlue, 2, kButtonBackground, 80, 27, false)),
            "");
  // The cursor is parked before the leave, so no real mouse-over can bring the hover back
  // afterwards.
  ParkCursor();
  SendMessageA(button->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(events, "enter;exit;");
}

TEST_F(ButtonInputTest, SpaceShowsThePressedFaceAndClicksOnRelease) {
  // An empty caption keeps the shots to the face alone; MacOS marks the focus with a bold caption,
  // which has nothing to draw here.
  TsuiButton* button = Counted(TsuiUIStyle::MacOS, 20, 20, "", "space");
  button->SetFocus();
  Pump();
  ASSERT_TRUE(button->Focused());
  PressKey(button->Handle(), WM_KEYDOWN, VK_SPACE);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(clicks_, "");
  // MacOS is see-through, so the pressed frame 3 is compared over the form's colour with the key
  // colour left out.
  EXPECT_EQ(FirstDifference(Shoot(*button), ReferenceFace(TsuiUIStyle::MacOS, 3, kFormBackground, 80, 27, true)), "");
  PressKey(button->Handle(), WM_KEYUP, VK_SPACE);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks_, "space;");
  EXPECT_EQ(FirstDifference(Shoot(*button), ReferenceFace(TsuiUIStyle::MacOS, 1, kFormBackground, 80, 27, true)), "");
}

// Enter on a focused button is first the form's dialog key, which clicks it whatever a key
// handler does; Space is the button's own.
TEST_F(ButtonInputTest, AKeyHandlerThatSwallowsSpaceKeepsTheButtonUnpressed) {
  TsuiButton* button = Counted(TsuiUIStyle::MacOS, 20, 20, "", "key");
  // Setting key to 0 is how a handler swallows the key. Here both the press and the release are
  // swallowed.
  button->OnKeyDown = [](TComponent*, WORD& key, TShiftState) { key = 0; };
  button->OnKeyUp = [](TComponent*, WORD& key, TShiftState) { key = 0; };
  button->SetFocus();
  Pump();
  ASSERT_TRUE(button->Focused());
  // The press never reaches the button's own Space handling, so no pressed face appears, and the
  // swallowed release gives no click.
  PressKey(button->Handle(), WM_KEYDOWN, VK_SPACE);
  EXPECT_FALSE(button->IsPressed());
  PressKey(button->Handle(), WM_KEYUP, VK_SPACE);
  EXPECT_EQ(clicks_, "");
  // Swallowing only the release still keeps the click back.
  button->OnKeyDown = nullptr;
  PressKey(button->Handle(), WM_KEYDOWN, VK_SPACE);
  // With OnKeyDown gone, the press reaches the button again and shows it pressed.
  EXPECT_TRUE(button->IsPressed());
  PressKey(button->Handle(), WM_KEYUP, VK_SPACE);
  EXPECT_EQ(clicks_, "");
}

TEST_F(ButtonInputTest, APlainLetterReachesASiblingsAcceleratorOnlyFromASkinnedButton) {
  TsuiButton* alpha = Counted(TsuiUIStyle::WinXP, 20, 20, "&Alpha", "alpha");
  Counted(TsuiUIStyle::WinXP, 120, 20, "&Beta", "beta");
  auto* edit = Keep(new TEdit(form_));
  edit->SetParent(form_);
  edit->SetBounds(20, 80, 100, 22);
  // Only a skinned button answers this query with 1. The edit answers 0, as the default handling
  // does for a message it does not know.
  EXPECT_EQ(SendMessageA(alpha->Handle(), WM_SKINBUTTONQUERY, 0, 0), 1);
  EXPECT_EQ(SendMessageA(edit->Handle(), WM_SKINBUTTONQUERY, 0, 0), 0);

  alpha->SetFocus();
  Pump();
  // A plain letter typed on a focused skinned button clicks the sibling whose caption marks that
  // letter with &.
  PressKey(alpha->Handle(), WM_CHAR, 'b');
  EXPECT_EQ(clicks_, "beta;");

  edit->SetFocus();
  Pump();
  // The same letter typed into the edit is text, not an accelerator.
  PressKey(edit->Handle(), WM_CHAR, 'b');
  EXPECT_EQ(clicks_, "beta;") << "typed into the edit box";
  EXPECT_EQ(edit->Text(), "b");
  // A WM_SYSCHAR alone does not click; the check reads the Alt state from the keyboard state, not
  // from the message.
  PressKey(edit->Handle(), WM_SYSCHAR, 'b');
  EXPECT_EQ(clicks_, "beta;") << "without Alt held";
  {
    // Alt is held only while the posted message is pumped, and the state is restored when the
    // scope closes. The capital B still matches &Beta.
    HeldKeys alt({VK_MENU});
    PressKey(edit->Handle(), WM_SYSCHAR, 'B');
  }
  EXPECT_EQ(clicks_, "beta;beta;");
}

TEST_F(ButtonInputTest, ADisabledButtonIgnoresItsAccelerator) {
  TsuiButton* alpha = Counted(TsuiUIStyle::WinXP, 20, 20, "&Alpha", "alpha");
  TsuiButton* beta = Counted(TsuiUIStyle::WinXP, 120, 20, "&Beta", "beta");
  beta->SetEnabled(false);
  alpha->SetFocus();
  Pump();
  // Beta is disabled, and 'x' matches no caption, so neither press clicks anything.
  PressKey(alpha->Handle(), WM_CHAR, 'b');
  PressKey(alpha->Handle(), WM_CHAR, 'x');
  EXPECT_EQ(clicks_, "");
  // A capital A matches &Alpha, so the match ignores case.
  PressKey(alpha->Handle(), WM_CHAR, 'A');
  EXPECT_EQ(clicks_, "alpha;");
}

class DefaultButtonTest : public ButtonInputTest {
 protected:
  void SetUp() override {
    ButtonInputTest::SetUp();
    ok_ = Counted(TsuiUIStyle::WinXP, 20, 20, "OK", "ok");
    ok_->SetDefault(true);
    cancel_ = Counted(TsuiUIStyle::WinXP, 120, 20, "Cancel", "cancel");
    cancel_->SetCancel(true);
    other_ = Counted(TsuiUIStyle::WinXP, 220, 20, "Other", "other");
    edit_ = Keep(new TEdit(form_));
    edit_->SetParent(form_);
    edit_->SetBounds(20, 80, 100, 22);
    // The focus sits in the edit, so Enter and Escape must reach the default and cancel buttons
    // through the form.
    edit_->SetFocus();
    Pump();
  }
  TsuiButton* ok_ = nullptr;
  TsuiButton* cancel_ = nullptr;
  TsuiButton* other_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(DefaultButtonTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  EXPECT_TRUE(ok_->ActiveDefault());
  EXPECT_FALSE(other_->ActiveDefault());
  // Enter in the edit clicks the default button, and the next key, Escape, clicks the cancel
  // button.
  PressKey(edit_->Handle(), WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(clicks_, "ok;");
  PressKey(edit_->Handle(), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(clicks_, "ok;cancel;");
  {
    // With Shift held in the keyboard state, neither Enter nor Escape clicks anything.
    HeldKeys shift({VK_SHIFT});
    PressKey(edit_->Handle(), WM_KEYDOWN, VK_RETURN);
    PressKey(edit_->Handle(), WM_KEYDOWN, VK_ESCAPE);
  }
  EXPECT_EQ(clicks_, "ok;cancel;") << "not with Shift held";
}

TEST_F(DefaultButtonTest, EnterGoesToTheFocusedSkinnedButton) {
  // A focused skinned button takes the active default from ok; it goes back to ok once the focus
  // moves to the edit.
  other_->SetFocus();
  Pump();
  EXPECT_TRUE(other_->ActiveDefault());
  EXPECT_FALSE(ok_->ActiveDefault());
  PressKey(other_->Handle(), WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(clicks_, "other;");
  edit_->SetFocus();
  Pump();
  EXPECT_FALSE(other_->ActiveDefault());
  EXPECT_TRUE(ok_->ActiveDefault());
}

TEST_F(DefaultButtonTest, MakingAnotherButtonTheDefaultTakesEffectAtOnce) {
  // The change is checked with no pumping in between, so it must take effect inside the setters.
  ok_->SetDefault(false);
  other_->SetDefault(true);
  EXPECT_FALSE(ok_->ActiveDefault());
  EXPECT_TRUE(other_->ActiveDefault());
  PressKey(edit_->Handle(), WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(clicks_, "other;");
}

TEST_F(ButtonInputTest, AClickGivesTheFormItsModalResultEvenZero) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  // A non-zero result is set first, so that a 0 afterwards can only come from the click.
  form_->SetModalResult(IDRETRY);
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(10, 10));
  EXPECT_EQ(form_->ModalResult(), 0);
}

TEST_F(ButtonInputTest, ModalResultEndsAModalForm) {
  TForm dialog(nullptr);
  dialog.SetBounds(120, 120, 200, 120);
  auto* yes = new TsuiButton(&dialog);
  yes->SetParent(&dialog);
  yes->SetBounds(10, 10, 80, 27);
  yes->SetModalResult(IDYES);
  const HWND button_window = yes->Handle();
  // The messages are posted while the dialog is not yet shown. They wait in the queue until
  // ShowModal's own loop takes them, in order: press, release, then close.
  PostMessageA(button_window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  PostMessageA(button_window, WM_LBUTTONUP, 0, PointParam(10, 10));
  // Should the click not end it, closing the form does (with another result).
  PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), IDYES);
}

TEST_F(ButtonInputTest, TheCaptionFollowsTheWindowText) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20, "First");
  char text[32] = {};
  // Reading the window text shows that the caption set through the component reached the window,
  // and setting the window text shows the reverse.
  GetWindowTextA(button->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "First");
  SetWindowTextA(button->Handle(), "Second");
  EXPECT_EQ(button->Caption(), "Second");
}

TEST_F(ButtonInputTest, AHandlerThatDisablesTheButtonEndsTheRepeat) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetMouseContinuouslyDownInterval(20);
  int repeats = 0;
  button->OnMouseContinuouslyDown = [&](TComponent*) {
    ++repeats;
    // Disabling from inside the repeat handler must stop the timer and end the press.
    button->SetEnabled(false);
  };
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(10, 10));
  ASSERT_TRUE(PumpUntil([&] { return repeats >= 1; }));
  // 150 ms spans seven intervals of 20, so a second repeat would show if the timer had survived.
  PumpFor(150);
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(button->RepeatTimer(), nullptr);
  EXPECT_FALSE(button->IsPressed());
}

}  // namespace
