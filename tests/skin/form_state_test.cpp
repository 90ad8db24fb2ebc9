/*
 * Tests the form-state helpers. IsFormActive is checked against a table of main-form, MDI-frame,
 * application-activity and active-window cases. GetWorkArea is checked with and without a main
 * form, once through injected monitor query functions. SetBoundsFromRect, CreateMenuFont and
 * SetMenuOwnerDrawHandlers over a menu tree are checked as well. Each test builds real forms
 * through Application() and deletes the forms it makes, and the work-area tests assert that
 * MainForm() is null before relying on there being no main form.
 */
#include "skin/form_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "skin/menu_setup.h"
#include "toolkit/forms/application.h"
#include "toolkit/windows/panel.h"

namespace {

// Runs the message loop five times with 10 ms pauses, about 50 ms in all, so that activation
// messages from Show, SetForegroundWindow and SetActiveWindow are handled before the test reads
// window state.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    Application().ProcessMessages();
    Sleep(10);
  }
}

// Which form IsFormActive is asked about: none (a null pointer), the main form, or the second
// form, which is never added as the main form.
enum class Asked { NoForm, MainForm, OtherForm };

// One row of the IsFormActive table: the flags say which windows to build and how to activate
// them, and expected is the result IsFormActive must return.
struct ActiveCase {
  const char* description;
  bool has_main_form;
  bool main_is_mdi_frame;
  bool application_active;
  Asked asked;
  // When true, the second form is made the foreground and active window; otherwise the main form
  // is, or no window at all when the case has no main form.
  bool other_is_active_window;
  bool expected;
};

// Lets gtest print a case by its description instead of a byte dump of the struct.
void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.description; }

class IsFormActiveTest : public ::testing::TestWithParam<ActiveCase> {
 protected:
  // Deletes the second form before the main form and clears the application's active flag, so
  // every case starts from the same state; deleting a null pointer does nothing when a case made
  // no main form.
  void TearDown() override {
    delete other_;
    delete main_;
    Application().SetActive(false);
  }

  // Both pointers stay null unless the case creates the form.
  TForm* main_ = nullptr;
  TForm* other_ = nullptr;
};

TEST_P(IsFormActiveTest, FollowsTheRules) {
  const ActiveCase& c = GetParam();
  // The main form is added through AddForm before the second form exists, so it is the one
  // MainForm() must report, as the assertion after this block checks.
  if (c.has_main_form) {
    main_ = new TForm(nullptr);
    main_->SetBounds(10, 10, 200, 150);
    Application().AddForm(main_);
    main_->Show();
    if (c.main_is_mdi_frame) {
      // A visible MDICLIENT child inside the main form makes it an MDI frame; the
      // mdi_frame_itself_even_when_inactive row expects that frame to count as active even with
      // the application flag cleared.
      CLIENTCREATESTRUCT client{nullptr, 0xFF00};
      ASSERT_NE(CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main_->Handle(),
                                nullptr, GetModuleHandleA(nullptr), &client),
                nullptr);
    }
  }
  // In cases without a main form this also checks that no form remains as main form from an
  // earlier test.
  ASSERT_EQ(Application().MainForm(), main_);
  other_ = new TForm(nullptr);
  other_->SetBounds(250, 10, 200, 150);
  other_->Show();
  // Picks the window to activate: the second form if the case asks for it, else the main form if
  // there is one, else none.
  HWND active = c.other_is_active_window ? other_->Handle() : main_ ? main_->Handle() : nullptr;
  if (active) {
    SetForegroundWindow(active);
    SetActiveWindow(active);
  } else {
    SetActiveWindow(nullptr);
  }
  // SetActive runs after Pump, so the case's flag is the last activity state set before
  // IsFormActive is called.
  Pump();
  Application().SetActive(c.application_active);
  // Confirms the window manager really made the second form active; if it refused the foreground
  // change, the case fails here instead of testing the wrong situation.
  if (c.other_is_active_window) {
    ASSERT_EQ(GetActiveWindow(), other_->Handle());
  }

  // Asked::NoForm passes a null pointer.
  TForm* asked = c.asked == Asked::MainForm ? main_ : c.asked == Asked::OtherForm ? other_ : nullptr;
  EXPECT_EQ(IsFormActive(asked), c.expected);
}

// With a main form and the application active, both the main form and a null form count as active,
// and the second form only when it is the active window. With the application inactive, everything
// is false except an MDI frame main form. Without a main form, a form counts only when it is the
// active window, and a null form is false. Each instance is named by its description.
INSTANTIATE_TEST_SUITE_P(Rules, IsFormActiveTest, ::testing::Values(
    ActiveCase{"no_main_form_own_flag_set", false, false, true, Asked::OtherForm, true, true},
    ActiveCase{"no_main_form_own_flag_clear", false, false, true, Asked::OtherForm, false, false},
    ActiveCase{"no_main_form_no_form", false, false, true, Asked::NoForm, false, false},
    ActiveCase{"mdi_frame_itself_even_when_inactive", true, true, false, Asked::MainForm, false, true},
    ActiveCase{"application_inactive", true, false, false, Asked::MainForm, false, false},
    ActiveCase{"application_inactive_other_active_window", true, false, false, Asked::OtherForm, true, false},
    ActiveCase{"no_form_asked", true, false, true, Asked::NoForm, false, true},
    ActiveCase{"the_main_form", true, false, true, Asked::MainForm, false, true},
    ActiveCase{"other_form_active_window", true, false, true, Asked::OtherForm, true, true},
    ActiveCase{"other_form_not_active", true, false, true, Asked::OtherForm, false, false}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(GetWorkAreaTest, WithoutAMainFormItIsThePrimaryWorkArea) {
  ASSERT_EQ(Application().MainForm(), nullptr);
  RECT expected{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &expected, 0));
  // Filled with -1 so that a call which left the rectangle untouched fails the comparisons.
  RECT area{-1, -1, -1, -1};
  GetWorkArea(area);
  EXPECT_EQ(area.left, expected.left);
  EXPECT_EQ(area.top, expected.top);
  EXPECT_EQ(area.right, expected.right);
  EXPECT_EQ(area.bottom, expected.bottom);
  EXPECT_GT(area.right - area.left, 0);
}

// Only the sizes are compared with the work area of the monitor nearest the main form's window,
// not the positions.
TEST(GetWorkAreaTest, WithAMainFormItIsTheWorkAreaOfItsMonitor) {
  auto* main = new TForm(nullptr);
  Application().AddForm(main);
  main->SetBounds(30, 30, 100, 100);
  main->Show();
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(main->Handle(), MONITOR_DEFAULTTONEAREST), &info));
  RECT area{};
  GetWorkArea(area);
  EXPECT_EQ(area.right - area.left, info.rcWork.right - info.rcWork.left);
  EXPECT_EQ(area.bottom - area.top, info.rcWork.bottom - info.rcWork.top);
  delete main;
}

// A second monitor right of the first, as the main form's nearest one.
HWND g_asked_window = nullptr;
// Record the window and flags GetWorkArea passed to the injected monitor-from-window function.
DWORD g_asked_flags = 0;
// Only compared by identity in SecondMonitorInfo, so GetWorkArea must hand on exactly the handle
// that SecondMonitorFromWindow returned.
const HMONITOR kSecondMonitor = reinterpret_cast<HMONITOR>(0x5EC0);
constexpr RECT kSecondWorkArea{1920, 10, 3840, 1050};

// Records its arguments and returns kSecondMonitor whatever window it is given.
HMONITOR WINAPI SecondMonitorFromWindow(HWND window, DWORD flags) {
  g_asked_window = window;
  g_asked_flags = flags;
  return kSecondMonitor;
}

// Answers only for kSecondMonitor and a MONITORINFO whose cbSize is set. It reports a work area
// inset from the monitor rectangle, so the test can tell rcWork apart from rcMonitor.
BOOL WINAPI SecondMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  if (monitor != kSecondMonitor || info->cbSize != sizeof(MONITORINFO)) return FALSE;
  info->rcMonitor = {1920, 0, 3840, 1080};
  info->rcWork = kSecondWorkArea;
  return TRUE;
}

// The MonitorQueries overload must ask about the main form's window with MONITOR_DEFAULTTONEAREST
// and copy that monitor's rcWork exactly.
TEST(GetWorkAreaTest, TakesTheMonitorNearestToTheMainFormsWindow) {
  auto* main = new TForm(nullptr);
  Application().AddForm(main);
  main->SetBounds(30, 30, 100, 100);
  main->Show();
  g_asked_window = nullptr;
  RECT area{};
  GetWorkArea(area, MonitorQueries{SecondMonitorFromWindow, SecondMonitorInfo});
  EXPECT_EQ(g_asked_window, main->Handle());
  EXPECT_EQ(g_asked_flags, static_cast<DWORD>(MONITOR_DEFAULTTONEAREST));
  EXPECT_EQ(area.left, kSecondWorkArea.left);
  EXPECT_EQ(area.top, kSecondWorkArea.top);
  EXPECT_EQ(area.right, kSecondWorkArea.right);
  EXPECT_EQ(area.bottom, kSecondWorkArea.bottom);
  delete main;

  // Without a main form no monitor is asked about.
  g_asked_window = nullptr;
  // After the main form is deleted, the injected functions must not be called and the result must
  // differ from the injected work area.
  GetWorkArea(area, MonitorQueries{SecondMonitorFromWindow, SecondMonitorInfo});
  EXPECT_EQ(g_asked_window, nullptr);
  EXPECT_NE(area.left, kSecondWorkArea.left);
}

// rect is the input; left, top, width and height are the bounds the panel must end up with.
struct BoundsCase {
  const char* description;
  RECT rect;
  int left, top, width, height;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.description; }

class SetBoundsFromRectTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SetBoundsFromRectTest, TakesWidthAndHeightFromTheExclusiveEdges) {
  const BoundsCase& c = GetParam();
  TPanel panel(nullptr);
  // Non-zero starting bounds, so a call that leaves the panel unchanged fails every row.
  panel.SetBounds(1, 2, 3, 4);
  SetBoundsFromRect(panel, c.rect);
  EXPECT_EQ(panel.Left(), c.left);
  EXPECT_EQ(panel.Top(), c.top);
  EXPECT_EQ(panel.Width(), c.width);
  EXPECT_EQ(panel.Height(), c.height);
}

// Width is right minus left and height is bottom minus top: {10, 20, 110, 70} gives 100 by 50. The
// inverted {50, 50, 40, 20} keeps its origin and comes out 0 by 0 instead of negative.
INSTANTIATE_TEST_SUITE_P(Rects, SetBoundsFromRectTest, ::testing::Values(
    BoundsCase{"plain", {10, 20, 110, 70}, 10, 20, 100, 50},
    BoundsCase{"negative_origin", {-30, -5, 10, 5}, -30, -5, 40, 10},
    BoundsCase{"inverted_becomes_empty", {50, 50, 40, 20}, 50, 50, 0, 0}),
    [](const auto& info) { return std::string(info.param.description); });

// The font starts with a name, height and colour unlike any menu font, so each of them must be
// overwritten by CreateMenuFont.
TEST(CreateMenuFontTest, TakesTheSystemMenuFontAndMenuTextColour) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = 340;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0));
  Font font;
  font.SetName("Courier New");
  font.SetHeight(-40);
  font.SetColor(clRed);
  CreateMenuFont(font);
  EXPECT_EQ(font.Name(), metrics.lfMenuFont.lfFaceName);
  EXPECT_EQ(font.Height(), metrics.lfMenuFont.lfHeight);
  EXPECT_EQ(font.Color(), clMenuText);
}

// Both handlers must reach the root and every descendant at any depth, and no item outside the
// tree.
TEST(SetMenuOwnerDrawHandlersTest, ReachesEveryItemOfTheTreeAndNoOther) {
  TComponent owner(nullptr);
  // Each item is created with owner as its component owner and, if a parent is given, added under
  // it.
  auto make = [&](TMenuItem* parent) {
    auto* item = new TMenuItem(&owner);
    if (parent) parent->Add(item);
    return item;
  };
  TMenuItem* root = make(nullptr);
  TMenuItem* file = make(root);
  TMenuItem* open = make(file);
  TMenuItem* recent = make(file);
  TMenuItem* deep = make(recent);
  TMenuItem* help = make(root);
  TMenuItem* unrelated = make(nullptr);
  // Logs each measure call in order, with deep marked separately, so a handler bound to the wrong
  // sender shows up.
  std::string measured;
  SetMenuOwnerDrawHandlers(
      *root,
      [&](TComponent* sender, Canvas&, int& width, int&) {
        width = 7;
        measured += sender == deep ? "deep;" : "item;";
      },
      [](TComponent*, Canvas&, RECT, bool) {});
  Canvas canvas;
  // The handlers are called in this list's order, so measured must hold four "item;" entries, then
  // "deep;", then one more "item;".
  for (TMenuItem* item : {root, file, open, recent, deep, help}) {
    ASSERT_TRUE(item->OnMeasureItem) << "item " << item->MenuIndex();
    ASSERT_TRUE(item->OnDrawItem) << "item " << item->MenuIndex();
    int width = 0, height = 0;
    item->OnMeasureItem(item, canvas, width, height);
    EXPECT_EQ(width, 7);
  }
  EXPECT_EQ(measured, "item;item;item;item;deep;item;");
  // unrelated was never added under root, so its handlers must stay empty.
  EXPECT_FALSE(unrelated->OnMeasureItem);
  EXPECT_FALSE(unrelated->OnDrawItem);
}

}  // namespace
