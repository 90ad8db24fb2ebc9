// The title bar driven by real mouse and keyboard messages on a plain form: hover and
// press pictures, each button's command, double click, drag to move, the window menu.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/title_bar_popup_menu.h"
#include "skin/form_state.h"
#include "tests/frame/title_bar_test_support.h"
#include "toolkit/forms/menu.h"

namespace {

// MacOS on a plain form: buttons 17 x 17 at top 4, the close button's left edge at W - 18,
// maximise at W - 36, minimise at W - 54; the control box (the icon) at 0 .. 17.
constexpr int kTop = 4;
// Each centre is the button's left edge plus 8, the middle of a 17-pixel button; on a bar 400 wide
// the close centre is (400 - 18 + 8, 4 + 8) = (390, 12).
POINT CloseCentre(TsuiTitleBar& bar) { return {bar.Width() - 18 + 8, kTop + 8}; }
POINT MaxCentre(TsuiTitleBar& bar) { return {bar.Width() - 36 + 8, kTop + 8}; }
POINT MinCentre(TsuiTitleBar& bar) { return {bar.Width() - 54 + 8, kTop + 8}; }
// The control box spans 0 .. 17, so 8 is its middle on both axes once the top offset is added.
constexpr POINT kControlBoxCentre{8, kTop + 8};
// A point on the bar that none of the tests expects a button to cover; clicks and presses there
// reach the bar's own double-click and drag handling.
constexpr POINT kEmptyArea{120, 10};

// A pop-up menu that opens while `open` runs: where it stood, which menu it showed and
// the state of each entry; it is closed again at once.
struct SeenMenu {
  // Set only by ReadMenuWindow, and only when a visible window of the matched class is seen; a
  // test that finds it false saw no menu.
  bool found = false;
  RECT rect{};
  HMENU menu = nullptr;
  // One entry per menu position, separators included, true unless the item is grayed or disabled.
  std::vector<bool> enabled;
};

// Globals because the timer callback gets no context pointer; WatchMenu resets both before each
// watch, so one result never leaks into the next.
SeenMenu g_seen_menu;
// Counts LookForMenu calls; at 30 ms each, 40 ticks give the menu about 1.2 s to appear before the
// watch gives up.
int g_menu_ticks = 0;

// EnumWindows callback: returning TRUE keeps enumerating past hidden windows and other classes;
// the first visible match is recorded and FALSE stops the walk.
BOOL CALLBACK ReadMenuWindow(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32768" || !IsWindowVisible(window)) return TRUE;
  g_seen_menu.found = true;
  GetWindowRect(window, &g_seen_menu.rect);
  // The menu window itself is asked for its menu handle, so the test compares the menu actually
  // shown with the one it expects.
  g_seen_menu.menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(g_seen_menu.menu); ++i) {
    // A state with neither flag set counts as enabled; the masked value is zero only then.
    g_seen_menu.enabled.push_back((GetMenuState(g_seen_menu.menu, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0);
  }
  return FALSE;
}

// Runs from the thread timer while open() is still inside the menu's own message loop; EndMenu
// closes the menu so that open() returns, either once a menu has been read or after 40 ticks with
// none.
void CALLBACK LookForMenu(HWND, UINT, UINT_PTR id, DWORD) {
  EnumWindows(ReadMenuWindow, 0);
  if (g_seen_menu.found || ++g_menu_ticks > 40) {
    KillTimer(nullptr, id);
    EndMenu();
  }
}

// The timer must be set before open() runs, because open() does not return while the menu is up;
// the second KillTimer covers the case where open() returned without a menu and the timer was
// still alive.
SeenMenu WatchMenu(const std::function<void()>& open) {
  g_seen_menu = SeenMenu{};
  g_menu_ticks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, LookForMenu);
  open();
  KillTimer(nullptr, timer);
  return g_seen_menu;
}

class TitleBarWindowTest : public TitleBarTest {
 protected:
  // Tests set a close handler that captures their locals by reference; it is cleared before the
  // base teardown, so the base teardown cannot call it once those locals are gone.
  void TearDown() override {
    form_.OnCloseQuery = nullptr;
    TitleBarTest::TearDown();
  }
  // Compares the picture's whole image, placed at its origin, with one frame of the MacOS strip; a
  // picture without an image never matches.
  static bool SameFrame(const Picture& picture, int frame) {
    const Bitmap expected = StripFrame(TsuiUIStyle::MacOS, frame);
    return picture.HasImage() && ShowsFrame(*picture.Graphic(), 0, 0, expected, false);
  }
  RECT WindowRect() {
    RECT r;
    GetWindowRect(form_.Handle(), &r);
    return r;
  }
  bool Zoomed() { return IsZoomed(form_.Handle()) != FALSE; }
};

// ---- Hover and press ----

TEST_F(TitleBarWindowTest, TheButtonUnderTheMouseShowsItsHoverAndPressedPictures) {
  // Hovering gives the close button frame 17, while its neighbour, the maximise button, keeps
  // frame 7, its normal picture in the normal state; pressing gives frame 18.
  const int close_left = bar_->Width() - 18;
  HoverAt(*bar_, CloseCentre(*bar_));
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), close_left, kTop, StripFrame(TsuiUIStyle::MacOS, 17), false));
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), close_left - 18, kTop, StripFrame(TsuiUIStyle::MacOS, 7), false));
  // Sent rather than posted, so the bar has handled the press before the next snapshot is taken.
  SendMessageA(bar_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(CloseCentre(*bar_)));
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), close_left, kTop, StripFrame(TsuiUIStyle::MacOS, 18), false));
  // Leaving before the release does nothing.
  HoverAt(*bar_, kEmptyArea);
  SendMessageA(bar_->Handle(), WM_LBUTTONUP, 0, At(kEmptyArea));
  Pump();
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
  // After the release off the button the form is still visible, so the close command did not run,
  // and the close button is back at frame 16.
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), close_left, kTop, StripFrame(TsuiUIStyle::MacOS, 16), false));
}

// ---- Each button's command ----

TEST_F(TitleBarWindowTest, CloseHidesTheWindow) {
  bool asked = false;
  // The handler both records that it was asked and allows the close, so a hidden window shows that
  // the whole close path ran.
  form_.OnCloseQuery = [&](TComponent*, bool& can_close) {
    asked = true;
    can_close = true;
  };
  ClickAt(*bar_, CloseCentre(*bar_));
  Pump();
  form_.OnCloseQuery = nullptr;
  EXPECT_TRUE(asked) << "the normal close sequence runs";
  EXPECT_FALSE(IsWindowVisible(form_.Handle()));
}

TEST_F(TitleBarWindowTest, MinimiseMinimisesASecondaryWindowOnItsOwn) {
  bool asked = false;
  // asked ends up true only when the sender is the bar and allow arrives already true, which means
  // clicks are allowed unless a handler says otherwise.
  bar_->OnMinClick = [&](TComponent* sender, bool& allow) {
    asked = sender == bar_ && allow;
  };
  ClickAt(*bar_, MinCentre(*bar_));
  Pump();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(IsIconic(form_.Handle()));
}

TEST_F(TitleBarWindowTest, MaximiseCoversTheWorkAreaAndShowsTheRestorePicture) {
  bool asked = false;
  bar_->OnMaxClick = [&](TComponent* sender, bool& allow) { asked = sender == bar_ && allow; };
  ClickAt(*bar_, MaxCentre(*bar_));
  Pump();
  EXPECT_TRUE(asked);
  ASSERT_TRUE(Zoomed());
  RECT area;
  GetWorkArea(area);
  const RECT r = WindowRect();
  // The maximised window reaches 2 pixels past the work area on the left, top and right, and stops
  // 1 short of its bottom; a work area of 0,0,1920,1040 gives -2,-2,1922,1039.
  EXPECT_EQ(r.left, area.left - 2);
  EXPECT_EQ(r.top, area.top - 2);
  EXPECT_EQ(r.right, area.right + 2);
  EXPECT_EQ(r.bottom, area.bottom - 1);
  // The cursor is moved away so the snapshot shows the button's resting picture instead of its
  // hover picture.
  MoveCursorAway();
  // Frame 10 is the restore picture; the next test checks that it becomes PicNormal while the
  // window is maximised.
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), bar_->Width() - 36, kTop, StripFrame(TsuiUIStyle::MacOS, 10), false));

  // The same button, clicked again, restores the window and brings back frame 7.
  ClickAt(*bar_, MaxCentre(*bar_));
  Pump();
  EXPECT_FALSE(Zoomed());
  MoveCursorAway();
  EXPECT_TRUE(ShowsFrame(Snapshot(*bar_), bar_->Width() - 36, kTop, StripFrame(TsuiUIStyle::MacOS, 7), false));
}

TEST_F(TitleBarWindowTest, AfterASizeChangeTheMaximiseButtonFollowsTheWindowState) {
  form_.SetWindowState(TWindowState::wsMaximized);
  Pump();
  // The pictures are refreshed by an explicit call after each change of window state, and each
  // check reads them only after that call.
  bar_->UpdateMaxButtonPictures();
  EXPECT_TRUE(SameFrame(bar_->Buttons().Item(2).PicNormal(), 10));
  EXPECT_TRUE(SameFrame(bar_->Buttons().Item(2).PicMouseDown(), 12));
  form_.SetWindowState(TWindowState::wsNormal);
  Pump();
  bar_->UpdateMaxButtonPictures();
  EXPECT_TRUE(SameFrame(bar_->Buttons().Item(2).PicNormal(), 7));
  // Once the bar is custom, maximising followed by a refresh leaves the normal-state picture,
  // frame 7, in place.
  bar_->SetCustom(true);
  form_.SetWindowState(TWindowState::wsMaximized);
  Pump();
  bar_->UpdateMaxButtonPictures();
  EXPECT_TRUE(SameFrame(bar_->Buttons().Item(2).PicNormal(), 7)) << "a custom title bar keeps its pictures";
}

struct CancelCase {
  const char* description;
  // Index into Buttons(): these tests use 2 for maximise and 3 for minimise.
  int button;
};

// Lets gtest print the parameter by its description and not as raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.description; }

class CancelTest : public TitleBarWindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, AHandlerThatDisallowsCancelsTheCommand) {
  // Both handlers refuse, so the same body covers whichever button the case clicks; Click() is
  // called directly, without any mouse messages.
  bar_->OnMaxClick = [](TComponent*, bool& allow) { allow = false; };
  bar_->OnMinClick = [](TComponent*, bool& allow) { allow = false; };
  const RECT before = WindowRect();
  bar_->Buttons().Item(GetParam().button).Click();
  Pump();
  EXPECT_FALSE(Zoomed());
  EXPECT_FALSE(IsIconic(form_.Handle()));
  const RECT after = WindowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_TRUE(SameFrame(bar_->Buttons().Item(2).PicNormal(), 7)) << "the maximise picture stays";
}

// The description becomes the test name, so each description must be letters only, as both are.
INSTANTIATE_TEST_SUITE_P(Buttons, CancelTest, ::testing::Values(CancelCase{"maximise", 2}, CancelCase{"minimise", 3}),
                         [](const auto& info) { return std::string(info.param.description); });

struct EventCase {
  const char* description;
  TsuiTitleBarBtnType type;
  // Whether the help event, or the custom event below, should fire exactly once with index 4.
  bool expect_help;
  bool expect_custom;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.description; }

class ButtonEventTest : public TitleBarWindowTest, public ::testing::WithParamInterface<EventCase> {};

// A fifth button stands left of the minimise button, at W - 72.
TEST_P(ButtonEventTest, HelpAndCustomButtonsReportTheirIndex) {
  const EventCase& c = GetParam();
  // Appended after the four buttons the tests index as 0 to 3, so it is index 4, and it is placed
  // at W - 72.
  TsuiTitleBarButton& extra = bar_->Buttons().Add();
  extra.SetUIStyle(TsuiUIStyle::MacOS);
  extra.SetButtonType(TsuiTitleBarBtnType::suiHelp);  // pictures of the help frames
  if (c.type != TsuiTitleBarBtnType::suiHelp) extra.SetButtonType(c.type);
  std::vector<int> help, custom;
  bar_->OnHelpBtnClick = [&](TComponent* sender, int index) { if (sender == bar_) help.push_back(index); };
  bar_->OnCustomBtnsClick = [&](TComponent* sender, int index) { if (sender == bar_) custom.push_back(index); };
  // Centre of the fifth button: W - 72 + 8 across and 4 + 8 down.
  ClickAt(*bar_, {bar_->Width() - 72 + 8, kTop + 8});
  Pump();
  EXPECT_EQ(help, c.expect_help ? std::vector<int>{4} : std::vector<int>{});
  EXPECT_EQ(custom, c.expect_custom ? std::vector<int>{4} : std::vector<int>{});
  // A help or custom button neither closes nor maximises the window.
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
  EXPECT_FALSE(Zoomed());
}

INSTANTIATE_TEST_SUITE_P(Types, ButtonEventTest, ::testing::Values(
    EventCase{"help", TsuiTitleBarBtnType::suiHelp, true, false},
    EventCase{"custom", TsuiTitleBarBtnType::suiCustom, false, true}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(TitleBarWindowTest, TheControlBoxOpensTheWindowMenuBelowTheTitleBar) {
  // The bar's bottom-left corner in screen coordinates, where the menu's top-left is expected.
  POINT corner{0, bar_->Height()};
  ClientToScreen(bar_->Handle(), &corner);
  // ClickAt returns only after WatchMenu's timer has read the menu and closed it.
  const SeenMenu seen = WatchMenu([&] { ClickAt(*bar_, kControlBoxCentre); });
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.menu, bar_->PopupMenu().Handle());
  EXPECT_EQ(seen.rect.left, corner.x);
  EXPECT_EQ(seen.rect.top, corner.y);
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
}

TEST_F(TitleBarWindowTest, AControlBoxWithAMenuOfItsOwnOpensThatOne) {
  TPopupMenu own(nullptr);
  auto* entry = new TMenuItem(&own);
  entry->SetCaption("Entry");
  own.Items().Add(entry);
  bar_->Buttons().Item(0).SetControlBoxMenu(&own);
  POINT corner{0, bar_->Height()};
  ClientToScreen(bar_->Handle(), &corner);
  const SeenMenu seen = WatchMenu([&] { ClickAt(*bar_, kControlBoxCentre); });
  // Reset before the assertions, so that an early return from a failed ASSERT still does not leave
  // the bar holding a pointer to this local menu.
  bar_->Buttons().Item(0).SetControlBoxMenu(nullptr);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.menu, own.Handle());
  EXPECT_EQ(seen.rect.left, corner.x);
  EXPECT_EQ(seen.rect.top, corner.y);
}

// ---- Double click and drag ----

TEST_F(TitleBarWindowTest, DoubleClickOnTheEmptyAreaMaximisesAndRestores) {
  // The first double click maximises and the second restores, so the expected state equals the
  // loop variable.
  for (const bool maximised : {true, false}) {
    HoverAt(*bar_, kEmptyArea);
    // The release that ends the double click, queued first: after a restore the press
    // starts a system move, which runs until the button goes up.
    PostMessageA(bar_->Handle(), WM_LBUTTONUP, 0, At(kEmptyArea));
    SendMessageA(bar_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(kEmptyArea));
    Pump();
    EXPECT_EQ(Zoomed(), maximised);
  }
}

TEST_F(TitleBarWindowTest, DoubleClickOnTheIconClosesTheWindow) {
  // A double click on the control box closes the window; it neither maximises nor opens the window
  // menu in a way that keeps the form visible.
  HoverAt(*bar_, kControlBoxCentre);
  SendMessageA(bar_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(kControlBoxCentre));
  Pump();
  EXPECT_FALSE(IsWindowVisible(form_.Handle()));
  EXPECT_FALSE(Zoomed());
}

TEST_F(TitleBarWindowTest, DoubleClickOnAnotherButtonDoesNothingMore) {
  // A double click on the minimise button neither minimises nor maximises the window.
  HoverAt(*bar_, MinCentre(*bar_));
  SendMessageA(bar_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(MinCentre(*bar_)));
  Pump();
  EXPECT_FALSE(Zoomed());
  EXPECT_FALSE(IsIconic(form_.Handle()));
  SendMessageA(bar_->Handle(), WM_LBUTTONUP, 0, At(kEmptyArea));
}

// Converts a screen pixel to the 0 .. 65535 absolute range SendInput expects; on a 1920-wide
// screen x 959 becomes MulDiv(959, 65535, 1919) = 32750. Each event also moves the cursor there
// first.
void SendMouse(DWORD flags, POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &input, sizeof input);
}

// Real input is used, not window messages, and the loop pumps up to 100 times until the window's
// left edge changes.
TEST_F(TitleBarWindowTest, DraggingTheEmptyAreaMovesTheWindow) {
  const RECT before = WindowRect();
  const POINT start = ScreenPoint(*bar_, kEmptyArea);
  const POINT end{start.x + 40, start.y + 30};
  SendMouse(0, start);
  SendMouse(MOUSEEVENTF_LEFTDOWN, start);
  SendMouse(0, end);
  SendMouse(MOUSEEVENTF_LEFTUP, end);
  RECT after = before;
  for (int i = 0; i < 100 && after.left == before.left; ++i) {
    Pump();
    after = WindowRect();
  }
  // The move is compared with where the cursor really landed, not with end, since the normalised
  // coordinates can round by a pixel.
  POINT landed;
  GetCursorPos(&landed);
  EXPECT_EQ(after.left - before.left, landed.x - start.x);
  EXPECT_EQ(after.top - before.top, landed.y - start.y);
  EXPECT_NE(after.left, before.left);
}

TEST_F(TitleBarWindowTest, AMaximisedWindowIsNotDragged) {
  // A press, a move 30 pixels off and a release on a maximised window must leave its position and
  // zoomed state unchanged.
  form_.SetWindowState(TWindowState::wsMaximized);
  Pump();
  const RECT before = WindowRect();
  HoverAt(*bar_, kEmptyArea);
  SendMessageA(bar_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(kEmptyArea));
  PostMessageA(bar_->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At({kEmptyArea.x + 30, kEmptyArea.y + 30}));
  SendMessageA(bar_->Handle(), WM_LBUTTONUP, 0, At(kEmptyArea));
  Pump();
  const RECT after = WindowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_TRUE(Zoomed());
}

// ---- The window menu ----

struct MenuStateCase {
  const char* description;
  bool maximised;
  // Whether the minimise, maximise and close buttons are visible; each decides whether its menu
  // entry is enabled.
  bool min_visible, max_visible, close_visible;
};

void PrintTo(const MenuStateCase& c, std::ostream* os) { *os << c.description; }

class WindowMenuStateTest : public TitleBarWindowTest, public ::testing::WithParamInterface<MenuStateCase> {};

// Buttons 3, 2 and 1 drive entries 0, 1 and 3; the separator at entry 2 stays enabled in every
// case.
TEST_P(WindowMenuStateTest, EntriesAreEnabledByTheVisibleButtons) {
  const MenuStateCase& c = GetParam();
  if (c.maximised) form_.SetWindowState(TWindowState::wsMaximized);
  bar_->Buttons().Item(3).SetVisible(c.min_visible);
  bar_->Buttons().Item(2).SetVisible(c.max_visible);
  bar_->Buttons().Item(1).SetVisible(c.close_visible);
  // The menu is opened directly, without a click, and WatchMenu reads the state of each entry
  // before closing it.
  const SeenMenu seen = WatchMenu([&] { bar_->PopupWindowMenu(); });
  ASSERT_TRUE(seen.found);
  ASSERT_EQ(seen.enabled.size(), 4u);
  EXPECT_EQ(seen.enabled[0], c.min_visible) << "Minimize";
  EXPECT_EQ(seen.enabled[1], c.max_visible) << "Maximize/Restore";
  EXPECT_TRUE(seen.enabled[2]) << "the separator keeps its state";
  EXPECT_EQ(seen.enabled[3], c.close_visible) << "Close";
  EXPECT_EQ(Zoomed(), c.maximised) << "opening the menu changes nothing";
}

INSTANTIATE_TEST_SUITE_P(States, WindowMenuStateTest, ::testing::Values(
    MenuStateCase{"normal_all_buttons", false, true, true, true},
    MenuStateCase{"maximised_all_buttons", true, true, true, true},
    MenuStateCase{"normal_without_minimise", false, false, true, true},
    MenuStateCase{"maximised_without_maximise", true, true, false, true},
    MenuStateCase{"without_close", false, true, true, false}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(TitleBarWindowTest, TheWindowMenuHasItsFourEntries) {
  // The & in each caption marks the entry's access key; AutoHotkeys is off, so the menu keeps
  // these captions as given.
  const TMenuItem& items = bar_->PopupMenu().Items();
  ASSERT_EQ(items.Count(), 4);
  EXPECT_EQ(items.Item(0)->Caption(), "Mi&nimize");
  EXPECT_EQ(items.Item(1)->Caption(), "Ma&ximize/Restore");
  EXPECT_TRUE(items.Item(2)->IsLine());
  EXPECT_EQ(items.Item(3)->Caption(), "&Close");
  EXPECT_FALSE(bar_->PopupMenu().AutoHotkeys());
  EXPECT_TRUE(items.Item(0)->OnDrawItem != nullptr) << "drawn by the skinned menu";
}

// The Maximize/Restore entry clicks every visible maximise button in turn: two buttons give two
// handler calls, which maximise and then restore; once the second is hidden, one call maximises.
TEST_F(TitleBarWindowTest, MaximizeRestoreClicksEveryVisibleMaximiseButton) {
  TsuiTitleBarButton& second = bar_->Buttons().Add();
  second.SetButtonType(TsuiTitleBarBtnType::suiMax);
  int asked = 0;
  bar_->OnMaxClick = [&](TComponent*, bool&) { ++asked; };
  bar_->PopupMenu().Items().Item(1)->Click();
  Pump();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Zoomed()) << "maximised by the first, restored by the second";
  second.SetVisible(false);
  bar_->PopupMenu().Items().Item(1)->Click();
  Pump();
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(Zoomed());
}

TEST_F(TitleBarWindowTest, MinimizeAndCloseEntriesActOnTheWindow) {
  // Entry 0 minimises the window; it is then restored to normal so that entry 3 can be seen hiding
  // it.
  bar_->PopupMenu().Items().Item(0)->Click();
  Pump();
  EXPECT_TRUE(IsIconic(form_.Handle()));
  form_.SetWindowState(TWindowState::wsNormal);
  Pump();
  bar_->PopupMenu().Items().Item(3)->Click();
  Pump();
  EXPECT_FALSE(IsWindowVisible(form_.Handle()));
}

}  // namespace
