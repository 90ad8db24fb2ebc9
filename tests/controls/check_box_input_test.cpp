// Toggling the check box: by Checked and State, by mouse messages sent to its window, by
// keys and accelerators posted through the message loop (so the form's dialog-key
// handling sees them as it sees typing), and OnClick around a stored description.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "tests/controls/shared_form.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/forms/standard_classes.h"
#include "toolkit/windows/panel.h"

namespace {

// Fixture for the check box tests: NewBox records each box so TearDown can delete it, and every
// box's OnClick appends to clicks_, so a test can read how many events fired and what Checked was
// at each.
class CheckBoxInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Deletes every box NewBox made, so boxes from one test do not stay on the shared form for the
    // next.
    for (TsuiCheckBox* box : boxes_) delete box;
  }

  // A box whose OnClick counts into clicks_ once it is set up.
  TsuiCheckBox* NewBox(const std::string& caption, bool checked = false) {
    auto* box = new TsuiCheckBox(&SharedForm());
    boxes_.push_back(box);
    box->SetParent(&SharedForm());
    // Each new box sits one row of 24 pixels lower, so boxes in one test never overlap and a point
    // such as (5,5) lands on one box only. The first box is at top 44 and the second at 68.
    box->SetBounds(20, 20 + 24 * static_cast<int>(boxes_.size()), 93, 17);
    box->SetCaption(caption);
    // Checked is set before OnClick is bound, so a box created checked records no click.
    box->SetChecked(checked);
    // The handler checks that the sender is this box and records Checked as it stands when the
    // event fires, which shows whether OnClick runs before or after the change.
    box->OnClick = [this, box](TComponent* sender) {
      EXPECT_EQ(sender, box);
      clicks_.push_back(box->Checked());
    };
    return box;
  }

  std::vector<TsuiCheckBox*> boxes_;
  std::vector<bool> clicks_;  // Checked as OnClick saw it, one entry per event
};

// One state change: a box made with initially_checked gets change applied to it. Its Checked, its
// State and the number of OnClick events are then compared with the expected values.
struct StateCase {
  const char* description;
  bool initially_checked;
  std::function<void(TsuiCheckBox&)> change;
  bool expected_checked;
  TCheckBoxState expected_state;
  int expected_clicks;
};

// gtest prints a parameter through this overload, so failure messages name the case by its
// description.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.description; }

class CheckBoxStateTest : public CheckBoxInputTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CheckBoxStateTest, FiresOnClickOnlyForAChange) {
  const StateCase& c = GetParam();
  TsuiCheckBox* box = NewBox("Keep", c.initially_checked);
  c.change(*box);
  EXPECT_EQ(box->Checked(), c.expected_checked);
  EXPECT_EQ(box->State(), c.expected_state);
  // ASSERT ends the test on a wrong count before the loop compares each recorded value.
  ASSERT_EQ(static_cast<int>(clicks_.size()), c.expected_clicks);
  for (const bool seen : clicks_) EXPECT_EQ(seen, c.expected_checked) << "OnClick comes after the change";
}

// Graying a checked box reads back as unchecked and fires once. Graying an unchecked box changes
// nothing and fires nothing. Setting a property through its text form behaves the same as calling
// its setter.
INSTANTIATE_TEST_SUITE_P(Changes, CheckBoxStateTest, ::testing::Values(
    StateCase{"checked_to_the_same", true, [](TsuiCheckBox& b) { b.SetChecked(true); }, true,
              TCheckBoxState::cbChecked, 0},
    StateCase{"checked_to_the_other", false, [](TsuiCheckBox& b) { b.SetChecked(true); }, true,
              TCheckBoxState::cbChecked, 1},
    StateCase{"unchecked_by_code", true, [](TsuiCheckBox& b) { b.SetChecked(false); }, false,
              TCheckBoxState::cbUnchecked, 1},
    StateCase{"grayed_unchecks_a_checked_box", true, [](TsuiCheckBox& b) { b.SetState(TCheckBoxState::cbGrayed); },
              false, TCheckBoxState::cbUnchecked, 1},
    StateCase{"grayed_on_an_unchecked_box", false, [](TsuiCheckBox& b) { b.SetState(TCheckBoxState::cbGrayed); },
              false, TCheckBoxState::cbUnchecked, 0},
    StateCase{"state_checked", false, [](TsuiCheckBox& b) { b.SetState(TCheckBoxState::cbChecked); }, true,
              TCheckBoxState::cbChecked, 1},
    StateCase{"grayed_by_its_text", true, [](TsuiCheckBox& b) { SetPublishedProperty(b, "State", "cbGrayed"); },
              false, TCheckBoxState::cbUnchecked, 1},
    StateCase{"checked_by_its_text", false, [](TsuiCheckBox& b) { SetPublishedProperty(b, "Checked", "True"); },
              true, TCheckBoxState::cbChecked, 1}),
    [](const auto& info) { return std::string(info.param.description); });

// After SetState(cbGrayed), the text form of State is cbUnchecked, matching the grayed cases
// above.
TEST_F(CheckBoxInputTest, StateReadsBackInItsTextForm) {
  TsuiCheckBox* box = NewBox("Keep", true);
  EXPECT_EQ(GetPublishedProperty(*box, "State"), "cbChecked");
  box->SetState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(GetPublishedProperty(*box, "State"), "cbUnchecked");
}

// One mouse message and the client point it carries; MAKELPARAM packs x into the low word and y
// into the high word of lParam.
struct MouseMessage {
  UINT msg;
  int x, y;
};

struct MouseCase {
  const char* description;
  std::vector<MouseMessage> messages;
  int expected_toggles;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.description; }

class CheckBoxMouseTest : public CheckBoxInputTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(CheckBoxMouseTest, ToggleOnEveryLeftButtonReleaseOverIt) {
  const MouseCase& c = GetParam();
  TsuiCheckBox* box = NewBox("Keep");
  for (const MouseMessage& m : c.messages) {
    // wParam carries the held buttons: the pressed button on a press and none on a release, as the
    // system reports them.
    const WPARAM buttons = m.msg == WM_LBUTTONDOWN ? MK_LBUTTON : m.msg == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
    // SendMessageA calls the window procedure directly and returns when it has finished, so
    // clicks_ is up to date without pumping messages.
    SendMessageA(box->Handle(), m.msg, buttons, MAKELPARAM(m.x, m.y));
  }
  EXPECT_EQ(static_cast<int>(clicks_.size()), c.expected_toggles);
  // The box starts unchecked and each toggle flips it, so an odd count leaves it checked. For
  // example, a double click gives 2 toggles and ends unchecked.
  EXPECT_EQ(box->Checked(), c.expected_toggles % 2 == 1);
}

// released_outside lets go at x=200, past the box's width of 93, so nothing toggles. A press alone
// and the right button toggle nothing either.
INSTANTIATE_TEST_SUITE_P(Buttons, CheckBoxMouseTest, ::testing::Values(
    MouseCase{"click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1},
    // The system reports the second press of a double click as a press, for a window class
    // without double clicks.
    MouseCase{"double_click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDOWN, 5, 5},
                               {WM_LBUTTONUP, 5, 5}}, 2},
    MouseCase{"released_outside", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 200, 5}}, 0},
    MouseCase{"press_only", {{WM_LBUTTONDOWN, 5, 5}}, 0},
    MouseCase{"right_button", {{WM_RBUTTONDOWN, 5, 5}, {WM_RBUTTONUP, 5, 5}}, 0}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(CheckBoxInputTest, ItsWindowClassTakesNoDoubleClicks) {
  TsuiCheckBox* box = NewBox("Keep");
  // Without CS_DBLCLKS in the class style, the system sends a second WM_LBUTTONDOWN instead of
  // WM_LBUTTONDBLCLK, which the double_click case relies on.
  EXPECT_EQ(GetClassLongA(box->Handle(), GCL_STYLE) & CS_DBLCLKS, 0u);
}

TEST_F(CheckBoxInputTest, PressingTheLeftButtonTakesTheFocus) {
  TsuiCheckBox* other = NewBox("Other");
  TsuiCheckBox* box = NewBox("Keep");
  other->SetFocus();
  ASSERT_TRUE(other->Focused());
  int downs = 0;
  // The handler runs during the press and checks that the box is not yet focused, showing that
  // OnMouseDown comes before the focus moves.
  box->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) {
    ++downs;
    EXPECT_FALSE(box->Focused()) << "the event comes first";
  };
  SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(box->Focused());
  // Releases the button over the box to end the press that the test began.
  SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// Posts a key message with the lParam the system would give it: repeat count 1 in the low word and
// the scan code in bits 16 to 23. A release also sets bit 30 (the key was down) and bit 31 (it is
// being released).
void PostKey(HWND window, UINT msg, WPARAM key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  LPARAM lparam = 1 | (static_cast<LPARAM>(scan) << 16);
  if (msg == WM_KEYUP) lparam |= (1 << 30) | (1u << 31);
  PostMessageA(window, msg, key, lparam);
}

struct KeyCase {
  const char* description;
  WPARAM key;
  bool focused;
  int expected_toggles;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.description; }

class CheckBoxKeyTest : public CheckBoxInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CheckBoxKeyTest, TogglesWhenSpaceOrEnterIsReleased) {
  const KeyCase& c = GetParam();
  TsuiCheckBox* other = NewBox("Other");
  TsuiCheckBox* box = NewBox("Keep");
  (c.focused ? box : other)->SetFocus();
  // Pumps so the focus change is handled before any key arrives.
  PumpMessages();

  PostKey(box->Handle(), WM_KEYDOWN, c.key);
  PumpMessages();
  EXPECT_TRUE(clicks_.empty()) << "pressing alone changes nothing";
  EXPECT_FALSE(box->Checked());

  PostKey(box->Handle(), WM_KEYUP, c.key);
  PumpMessages();
  EXPECT_EQ(static_cast<int>(clicks_.size()), c.expected_toggles);
  // Each case toggles at most once, so one toggle means the box ends checked.
  EXPECT_EQ(box->Checked(), c.expected_toggles == 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, CheckBoxKeyTest, ::testing::Values(
    KeyCase{"space", VK_SPACE, true, 1},
    KeyCase{"enter", VK_RETURN, true, 1},
    KeyCase{"a_letter", 'K', true, 0},
    KeyCase{"space_without_the_focus", VK_SPACE, false, 0}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(CheckBoxInputTest, AKeyHandlerThatSwallowsTheReleaseKeepsTheBoxAsItWas) {
  TsuiCheckBox* box = NewBox("Keep");
  // Setting key to 0 in OnKeyUp swallows the release, so neither space nor enter reaches the
  // toggle.
  box->OnKeyUp = [](TComponent*, WORD& key, TShiftState) { key = 0; };
  box->SetFocus();
  PumpMessages();
  // Both keys are tried on one box; a toggle by either would show in clicks_.
  for (const WPARAM key : {VK_SPACE, VK_RETURN}) {
    PostKey(box->Handle(), WM_KEYDOWN, key);
    PostKey(box->Handle(), WM_KEYUP, key);
    PumpMessages();
  }
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FALSE(box->Checked());
}

// A character typed while another box has the focus. caption may mark an accelerator with &. msg
// is WM_CHAR for plain typing or WM_SYSCHAR with Alt. enabled sets the target box's Enabled.
struct AcceleratorCase {
  const char* description;
  const char* caption;
  UINT msg;
  char character;
  bool enabled;
  int expected_toggles;
};

void PrintTo(const AcceleratorCase& c, std::ostream* os) { *os << c.description; }

class CheckBoxAcceleratorTest : public CheckBoxInputTest, public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(CheckBoxAcceleratorTest, TogglesAndTakesTheFocusForItsKey) {
  const AcceleratorCase& c = GetParam();
  TsuiCheckBox* other = NewBox("Other");
  TsuiCheckBox* box = NewBox(c.caption);
  box->SetEnabled(c.enabled);
  other->SetFocus();
  PumpMessages();

  // The character is posted to the focused other box, not to the target, so it reaches the target
  // only through the form's dialog-character handling. The cast keeps bytes above 127 from
  // sign-extending.
  PostMessageA(other->Handle(), c.msg, static_cast<unsigned char>(c.character), 1);
  PumpMessages();

  EXPECT_EQ(static_cast<int>(clicks_.size()), c.expected_toggles);
  EXPECT_EQ(box->Checked(), c.expected_toggles == 1);
  // The focus moves to the box exactly when the box toggles.
  EXPECT_EQ(box->Focused(), c.expected_toggles == 1);
}

// Matching ignores case. A doubled && is a literal ampersand and marks no key, and a disabled box
// does not answer.
INSTANTIATE_TEST_SUITE_P(Characters, CheckBoxAcceleratorTest, ::testing::Values(
    AcceleratorCase{"typed_lower_case", "&Keep", WM_CHAR, 'k', true, 1},
    AcceleratorCase{"with_alt_upper_case", "&Keep", WM_SYSCHAR, 'K', true, 1},
    AcceleratorCase{"inside_a_chinese_caption", "\xB1\xA3\xB4\xE6(&S)", WM_SYSCHAR, 's', true, 1},
    AcceleratorCase{"another_letter", "&Keep", WM_CHAR, 'e', true, 0},
    AcceleratorCase{"a_literal_ampersand", "&&Keep", WM_CHAR, 'k', true, 0},
    AcceleratorCase{"disabled", "&Keep", WM_CHAR, 'k', false, 0}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(CheckBoxInputTest, TheAcceleratorAnswersOnlyForItsOwnKey) {
  TsuiCheckBox* box = NewBox("&Keep");
  // Perform calls the box's handler directly, without a message loop. It returns 1 when the box
  // takes the key and 0 when it passes, and taking the key also toggles the box.
  EXPECT_EQ(box->Perform(CM_DIALOG_CHAR, 'x'), 0);
  EXPECT_EQ(box->Perform(CM_DIALOG_CHAR, 'k'), 1);
  EXPECT_TRUE(box->Checked());
}

// The main window's check box as its description stores it, with a handler bound
// before the values that would otherwise fire it.
constexpr const char* kStoredBox = R"(object Host1: TPanel
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object suiCheckBox1: TsuiCheckBox
    OnClick = suiCheckBox1Click
    Left = 190
    Top = 88
    Width = 45
    Height = 19
    UIStyle = WinXP
    AutoSize = True
    Caption = "\xB1\xA3\xB4\xE6"
    Checked = True
    Enabled = False
    State = cbChecked
    TabOrder = 2
    Transparent = True
  end
end
)";

TEST_F(CheckBoxInputTest, ReadingADescriptionFiresNoOnClick) {
  // Registers the classes that the reader creates by name, TPanel and TsuiCheckBox.
  RegisterStandardClasses();
  RegisterCheckBoxClass();
  auto host = std::make_unique<TPanel>(&SharedForm());
  host->SetParent(&SharedForm());
  int clicks = 0;
  HandlerTable handlers;
  // Binds the handler name used by the stored OnClick line. OnClick is stored before Checked =
  // True, so a handler firing while the description is read would be counted here.
  handlers.Add<TNotifyEvent>("suiCheckBox1Click", [&](TComponent*) { ++clicks; });

  ReadDescription(*host, kStoredBox, "stored.dfm", handlers);

  // dynamic_cast gives null if the name is missing or is not a check box, and ASSERT_NE then ends
  // the test.
  auto* box = dynamic_cast<TsuiCheckBox*>(host->FindComponent("suiCheckBox1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(box->UIStyle(), TsuiUIStyle::WinXP);
  EXPECT_TRUE(box->Transparent());
  EXPECT_FALSE(box->Enabled());
  EXPECT_EQ(box->Caption(), "\xB1\xA3\xB4\xE6");

  // Once loading is done, the same handler counts a change made by code.
  box->SetChecked(false);
  EXPECT_EQ(clicks, 1) << "once loaded, a change fires";
}

}  // namespace
