// The menu bar of a skinned form, driven by real mouse and keyboard messages: buttons in
// menu order, drop-downs below their buttons, switching between them, accelerators, and
// the button faces in the MacOS and other styles.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/main_menu.h"
#include "frame/menu_bar.h"
#include "frame/title_bar_popup_menu.h"
#include "tests/frame/form_test_support.h"
#include "tests/toolkit/graphics/graphics_test_support.h"

namespace {

using graphics_test::CountColour;

// The pop-up menus that open while `open` runs, in order; each one is closed again, or
// handed to `react` (which may switch to another) while it is up.
struct SeenMenus {
  // Each distinct pop-up menu seen, in the order it appeared; rects holds that menu's screen
  // rectangle at the same index.
  std::vector<HMENU> menus;
  std::vector<RECT> rects;
};

// This state is shared between WatchMenus and the timer callback LookAtMenus, and WatchMenus
// resets all three before each watch.
SeenMenus g_seen;
// Counts timer ticks. Past 60 ticks, about 2.4 seconds at 40 ms each, the watch gives up and
// closes any menu.
int g_ticks = 0;
std::function<bool(int)> g_react;  // true: it did something, keep watching

// Finds the first visible top-level window of class #32768, the class Windows gives pop-up menu
// windows. Returns null when no menu is up.
HWND OpenMenuWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM out) -> BOOL {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        // Longer class names are cut off at 15 characters, so they never compare equal.
        if (std::string(name) != "#32768" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        // Returning FALSE stops EnumWindows at the first match.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs every 40 ms, but only while the code under test dispatches messages, including inside a
// menu's own modal loop.
void CALLBACK LookAtMenus(HWND, UINT, UINT_PTR id, DWORD) {
  if (++g_ticks > 60) {
    KillTimer(nullptr, id);
    // EndMenu on timeout ends a menu loop that react kept open or that never closed, so the test
    // cannot hang.
    EndMenu();
    return;
  }
  const HWND window = OpenMenuWindow();
  if (!window) return;
  const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  // The same menu is still up and was already recorded and handed to react. Nothing more happens
  // until a different menu replaces it.
  if (!g_seen.menus.empty() && g_seen.menus.back() == menu) return;
  g_seen.menus.push_back(menu);
  RECT rect;
  GetWindowRect(window, &rect);
  g_seen.rects.push_back(rect);
  // react gets the number of menus seen so far, 1 for the first. True leaves this menu open for
  // whatever react posted. False, or no react, closes it at once.
  if (g_react && g_react(static_cast<int>(g_seen.menus.size()))) return;
  EndMenu();
}

// Returns every menu that opened while open ran. open must itself run a message loop, such as a
// pressed button's menu loop or Pump, or no tick ever fires.
SeenMenus WatchMenus(const std::function<void()>& open, std::function<bool(int)> react = nullptr) {
  g_seen = SeenMenus{};
  g_ticks = 0;
  g_react = std::move(react);
  // This is a thread timer. With no window, SetTimer returns a new id, and that id is what
  // KillTimer must get.
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, LookAtMenus);
  open();
  KillTimer(nullptr, timer);
  // Cleared so that a react capturing this test's locals is never called by a later watch.
  g_react = nullptr;
  return g_seen;
}

class MenuBarTest : public SkinnedFormTest {
 protected:
  void SetUp() override {
    SkinnedFormTest::SetUp();
    menu_ = new TsuiMainMenu(&host_);
    // Each top-level item gets one sub item captioned without its leading ampersand, so "&File"
    // gives "File item". Its OnClick stores the top-level caption, so clicked_ names the menu
    // whose item was chosen.
    for (const char* caption : {"&File", "&Edit", "&View", "&Help"}) {
      auto* item = new TMenuItem(menu_);
      item->SetCaption(caption);
      auto* sub = new TMenuItem(menu_);
      sub->SetCaption(std::string(caption + 1) + " item");
      sub->OnClick = [this, caption](TComponent*) { clicked_ = caption; };
      item->Add(sub);
      menu_->Items().Add(item);
      items_.push_back(item);
    }
    menu_->HookAllItems();
    form_->SetMenu(menu_);
    form_->SetMenuBarHeight(20);
    SetCursorPos(1, 1);  // no mouse over the bar unless a test puts it there
    Pump();
    bar_ = form_->MenuBar();
  }
  void TearDown() override {
    SkinnedFormTest::TearDown();
    // This runs after the base TearDown has deleted form_. menu_ is null here after
    // FreeingTheMenuRemovesTheBar, and deleting null does nothing.
    delete menu_;  // and its items
    Pump();
  }
  // Returns the button's centre in the bar's client coordinates; a button spanning 10..50 by 0..20
  // gives (30, 10).
  POINT Centre(int index) {
    const RECT r = bar_->Button(index)->BoundsRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  POINT ScreenCentre(int index) {
    POINT p = Centre(index);
    ClientToScreen(bar_->Handle(), &p);
    return p;
  }
  void Press(int index) {
    const POINT p = Centre(index);
    // SendMessageA runs the bar's handler before returning, so when Press is the open step of
    // WatchMenus, any menu loop it starts runs inside the watch.
    SendMessageA(bar_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  // What the bar shows on the screen now.
  Bitmap BarShot() {
    // RDW_UPDATENOW paints before the copy below, so the shot shows a state set just before, such
    // as a new hot index.
    RedrawWindow(bar_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const RECT client{0, 0, bar_->Width(), bar_->Height()};
    Bitmap shot;
    shot.SetSize(client.right, client.bottom);
    const ClientDC dc(bar_->Handle());
    // This copies from the screen, so the bar must be visible and uncovered for the pixels to
    // match.
    BitBlt(shot.Canvas().Handle(), 0, 0, client.right, client.bottom, dc.Get(), 0, 0, SRCCOPY);
    return shot;
  }
  // The one-pixel-wide picture stretched to the height, as the bar stretches it.
  static Bitmap Stretched(const char* resource, int height) {
    Bitmap picture;
    // The picture is a resource of the test executable itself.
    picture.LoadFromResourceName(GetModuleHandleA(nullptr), resource);
    Bitmap stretched;
    stretched.SetSize(1, height);
    stretched.Canvas().StretchDraw({0, 0, 1, height}, picture);
    return stretched;
  }

  TsuiMainMenu* menu_ = nullptr;
  std::vector<TMenuItem*> items_;
  TsuiMenuBar* bar_ = nullptr;
  std::string clicked_;
};

TEST_F(MenuBarTest, ButtonsStandForTheTopLevelItemsInMenuOrder) {
  ASSERT_NE(bar_, nullptr);
  // Checked three times: as built in SetUp, after setting the same menu again, and after a
  // rebuild. Each time, four buttons must map to the items in order, with strictly increasing left
  // edges.
  const auto check = [&] {
    ASSERT_EQ(bar_->ButtonCount(), 4);
    int left = -1;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(bar_->Button(i)->MenuItem(), items_[i]);
      EXPECT_EQ(bar_->Button(i)->Caption(), items_[i]->Caption());
      EXPECT_GT(bar_->Button(i)->BoundsRect().left, left);
      left = bar_->Button(i)->BoundsRect().left;
    }
  };
  check();
  form_->SetMenu(menu_);
  check();
  form_->RebuildMenuBar();
  check();
  EXPECT_EQ(menu_->MenuForm(), form_);
  // The bar sits right below the title bar.
  EXPECT_EQ(bar_->Top(), form_->TitleBar()->Top() + form_->TitleBar()->Height());
  EXPECT_EQ(bar_->Height(), 20);
  EXPECT_EQ(form_->MenuBarHeight(), 20);
}

TEST_F(MenuBarTest, ClickDropsTheSubMenuBelowItsButton) {
  // Button 1 is Edit. With no react, the watcher closes the menu as soon as it is recorded.
  const SeenMenus seen = WatchMenus([&] { Press(1); });
  ASSERT_EQ(seen.menus.size(), 1u);
  EXPECT_EQ(seen.menus[0], items_[1]->SubMenuHandle());
  RECT button = bar_->Button(1)->BoundsRect();
  // Mapping two points converts the rect to screen coordinates, the same space GetWindowRect used
  // for the menu.
  MapWindowPoints(bar_->Handle(), nullptr, reinterpret_cast<POINT*>(&button), 2);
  EXPECT_EQ(seen.rects[0].left, button.left);
  EXPECT_EQ(seen.rects[0].top, button.bottom);
  // Closing with EndMenu chooses nothing, so no OnClick ran.
  EXPECT_EQ(clicked_, "");
}

TEST_F(MenuBarTest, MovingOntoAnotherButtonOpensItsMenu) {
  const SeenMenus seen = WatchMenus([&] { Press(0); },
                                    [&](int opened) {
                                      // Only the first menu reacts. The second menu seen gets
                                      // false and is closed, which ends the watch.
                                      if (opened != 1) return false;
                                      const POINT p = ScreenCentre(2);
                                      SetCursorPos(p.x, p.y);
                                      // The posted message carries 0,0 as its position, so only
                                      // the cursor moved just before puts button 2 under the
                                      // mouse.
                                      PostMessageA(bar_->Handle(), WM_MOUSEMOVE, 0, 0);
                                      return true;
                                    });
  ASSERT_EQ(seen.menus.size(), 2u);
  EXPECT_EQ(seen.menus[0], items_[0]->SubMenuHandle());
  EXPECT_EQ(seen.menus[1], items_[2]->SubMenuHandle());
}

TEST_F(MenuBarTest, LeftAndRightSwitchMenusWhileOneIsOpen) {
  const SeenMenus seen = WatchMenus([&] { Press(0); },
                                    [&](int opened) {
                                      const HWND menu_window = OpenMenuWindow();
                                      // Right from File gives Edit, Left from Edit gives File, and
                                      // Left from File gives Help. The fourth menu gets false and
                                      // is closed.
                                      if (opened == 1) PostMessageA(menu_window, WM_KEYDOWN, VK_RIGHT, 0);
                                      if (opened == 2) PostMessageA(menu_window, WM_KEYDOWN, VK_LEFT, 0);
                                      if (opened == 3) PostMessageA(menu_window, WM_KEYDOWN, VK_LEFT, 0);
                                      return opened < 4;
                                    });
  ASSERT_EQ(seen.menus.size(), 4u);
  EXPECT_EQ(seen.menus[1], items_[1]->SubMenuHandle());
  EXPECT_EQ(seen.menus[2], items_[0]->SubMenuHandle());
  EXPECT_EQ(seen.menus[3], items_[3]->SubMenuHandle()) << "Left from the first menu wraps to the last";
}

TEST_F(MenuBarTest, EscapeClosesTheMenuForGood) {
  const SeenMenus seen = WatchMenus([&] { Press(1); },
                                    [&](int) {
                                      // Returning true keeps the watcher from closing the menu, so
                                      // only the posted Escape can close it.
                                      PostMessageA(OpenMenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
                                      return true;
                                    });
  // Exactly one menu was seen, so Escape did not move on to another button's menu.
  ASSERT_EQ(seen.menus.size(), 1u);
  EXPECT_EQ(OpenMenuWindow(), nullptr);
  EXPECT_EQ(clicked_, "");
}

TEST_F(MenuBarTest, ChosenItemIsClicked) {
  WatchMenus([&] { Press(3); },
             [&](int) {
               const HWND menu_window = OpenMenuWindow();
               // Down selects the only sub item, "Help item", and Return chooses it.
               PostMessageA(menu_window, WM_KEYDOWN, VK_DOWN, 0);
               PostMessageA(menu_window, WM_KEYDOWN, VK_RETURN, 0);
               return true;
             });
  EXPECT_EQ(clicked_, "&Help");
}

TEST_F(MenuBarTest, AltAndTheAcceleratorDropTheMenu) {
  const SeenMenus seen = WatchMenus([&] {
    // KF_ALTDOWN shifted into the high word sets the bit that marks Alt as held. Lower-case 'v'
    // matches "&View", button 2.
    PostMessageA(host_.Handle(), WM_SYSCHAR, 'v', static_cast<LPARAM>(KF_ALTDOWN) << 16);
    Pump();
  });
  ASSERT_EQ(seen.menus.size(), 1u);
  EXPECT_EQ(seen.menus[0], items_[2]->SubMenuHandle());
}

TEST_F(MenuBarTest, AltSpaceOpensTheWindowMenuBelowTheTitleBar) {
  const SeenMenus seen = WatchMenus([&] {
    // Here the key goes to the bar itself. The expected menu is placed from the host window's
    // rectangle and the title bar height.
    PostMessageA(bar_->Handle(), WM_SYSCHAR, ' ', static_cast<LPARAM>(KF_ALTDOWN) << 16);
    Pump();
  });
  ASSERT_EQ(seen.menus.size(), 1u);
  EXPECT_EQ(GetMenuItemCount(seen.menus[0]), 4) << "Minimize, Maximize/Restore, a line and Close";
  RECT window;
  GetWindowRect(host_.Handle(), &window);
  EXPECT_EQ(seen.rects[0].left, window.left);
  EXPECT_EQ(seen.rects[0].top, window.top + form_->TitleBar()->Height());
}

TEST_F(MenuBarTest, AltSpaceInAnyWindowOpensTheMenuBelowTheMainWindowsTitleBar) {
  // Another window of the application is the main window; the key is typed in it.
  auto* main_window = new TForm(nullptr);
  main_window->SetBounds(40, 30, 200, 150);
  Application().AddForm(main_window);
  main_window->Show();
  Pump();
  const SeenMenus seen = WatchMenus([&] {
    PostMessageA(main_window->Handle(), WM_SYSCHAR, ' ', static_cast<LPARAM>(KF_ALTDOWN) << 16);
    Pump();
  });
  // The same key without Alt, as a plain WM_CHAR, must open nothing.
  const SeenMenus other_key = WatchMenus([&] {
    PostMessageA(main_window->Handle(), WM_CHAR, ' ', 0);
    Pump();
  });
  RECT main_bounds;
  GetWindowRect(main_window->Handle(), &main_bounds);
  // The bounds are taken and the window deleted before any assertion, so a failing ASSERT cannot
  // leave the window behind.
  delete main_window;
  Pump();
  ASSERT_EQ(seen.menus.size(), 1u);
  // The menu is the skinned form's own title-bar menu, though it is placed under the other window.
  EXPECT_EQ(seen.menus[0], form_->TitleBar()->PopupMenu().Handle());
  EXPECT_EQ(seen.rects[0].left, main_bounds.left);
  EXPECT_EQ(seen.rects[0].top, main_bounds.top + form_->TitleBar()->Height());
  EXPECT_TRUE(other_key.menus.empty()) << "a plain space opens nothing";
}

TEST_F(MenuBarTest, PlainLetterOpensAMenuOnlyWhileAButtonIsHot) {
  // -1 clears any hot button. BarShot repaints before the marks are read.
  bar_->SetHotIndex(-1);
  BarShot();
  EXPECT_FALSE(bar_->AnyButtonMarked());
  SeenMenus seen = WatchMenus([&] {
    // With nothing hot, the letter of "&Edit" opens nothing.
    PostMessageA(host_.Handle(), WM_CHAR, 'e', 0);
    Pump();
  });
  EXPECT_TRUE(seen.menus.empty());

  bar_->SetHotIndex(0);
  BarShot();
  // After the repaint, only the hot button carries kHotOrPressedMark.
  EXPECT_EQ(bar_->Button(0)->Tag(), TsuiMenuBar::kHotOrPressedMark);
  EXPECT_EQ(bar_->Button(1)->Tag(), 0);
  seen = WatchMenus([&] {
    PostMessageA(host_.Handle(), WM_CHAR, 'e', 0);
    Pump();
  });
  ASSERT_EQ(seen.menus.size(), 1u);
  // Button 0 is hot, yet 'e' opens Edit, button 1. The letter picks the button; a hot button only
  // makes the letter work.
  EXPECT_EQ(seen.menus[0], items_[1]->SubMenuHandle());
  bar_->SetHotIndex(-1);
  BarShot();
  EXPECT_FALSE(bar_->AnyButtonMarked());
}

TEST_F(MenuBarTest, MacOSStripAndHotButtonShowTheirPictures) {
  form_->SetMenuBarColor(0x0000FF);  // the MacOS strip is a picture whatever the colour says
  bar_->SetHotIndex(1);
  const Bitmap shot = BarShot();
  const int h = bar_->Height();
  const RECT hot = bar_->Button(1)->BoundsRect();
  const int bh = hot.bottom - hot.top;
  const Bitmap strip = Stretched("MACOS_MENU_BAR", h);
  const Bitmap select = Stretched("MACOS_MENU_SELECT", bh);
  // Five pixels right of the last button lies bare strip, which must match the stretched strip
  // picture row for row.
  const int free_x = bar_->Button(3)->BoundsRect().right + 5;
  ASSERT_LT(free_x, shot.Width());
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(shot.Pixel(free_x, y), strip.Pixel(0, y)) << "strip row " << y;
  }
  for (int y = hot.top; y < hot.bottom; ++y) {
    // Column hot.left + 1 lies inside the hot button, where the selection picture is drawn from
    // the button's top row down.
    EXPECT_EQ(shot.Pixel(hot.left + 1, y), select.Pixel(0, y - hot.top)) << "row " << y;
  }
  EXPECT_GT(CountColour(shot, hot, 0xFFFFFF), 4) << "white caption on the selection";
  const RECT other = bar_->Button(2)->BoundsRect();
  EXPECT_GT(CountColour(shot, other, 0x000000), 4) << "black caption on the strip";
  EXPECT_EQ(CountColour(shot, other, 0xFFFFFF), 0);
  bar_->SetHotIndex(-1);
}

TEST_F(MenuBarTest, OtherStylesFrameTheHotButtonInTheirSelectionColours) {
  menu_->SetUIStyle(TsuiUIStyle::WinXP);
  // The start and end colours are equal, so the strip is one flat colour and any pixel of it can
  // be checked exactly.
  form_->SetMenuBarColor(0x00E0E0E0);
  form_->SetMenuBarToColor(0x00E0E0E0);
  bar_->SetHotIndex(0);
  const Bitmap shot = BarShot();
  const RECT hot = bar_->Button(0)->BoundsRect();
  EXPECT_EQ(shot.Pixel(hot.left, (hot.top + hot.bottom) / 2), 0xC66931u);      // element 18, the frame
  EXPECT_EQ(shot.Pixel(hot.left + 2, hot.top + 2), 0xEFD3C6u);                  // element 19, the fill
  const RECT other = bar_->Button(3)->BoundsRect();
  EXPECT_EQ(shot.Pixel(other.left + 1, other.top + 1), 0x00E0E0E0u);           // the flat strip
  // Past the last button the strip shows the same flat colour.
  EXPECT_EQ(shot.Pixel(bar_->Button(3)->BoundsRect().right + 5, 3), 0x00E0E0E0u);
  bar_->SetHotIndex(-1);
}

TEST_F(MenuBarTest, DisabledItemGreysItsButtonAfterTheMenuChanges) {
  items_[2]->SetEnabled(false);
  // Disabling the item reaches the button at once, with no rebuild call.
  EXPECT_FALSE(bar_->Button(2)->Enabled());
  const Bitmap shot = BarShot();
  EXPECT_GT(CountColour(shot, bar_->Button(2)->BoundsRect(), 0x808080), 4);
  EXPECT_EQ(CountColour(shot, bar_->Button(2)->BoundsRect(), 0x000000), 0);
  // A caption change reaches the button the same way.
  items_[2]->SetCaption("&Look");
  EXPECT_EQ(bar_->Button(2)->Caption(), "&Look");
  // Pressing a disabled button returns without a menu loop, so the watch sees nothing.
  const SeenMenus seen = WatchMenus([&] { Press(2); });
  EXPECT_TRUE(seen.menus.empty()) << "a disabled button drops nothing";
}

TEST_F(MenuBarTest, MenuBarHeightResizesTheStripAndReadsZeroWithoutMenu) {
  // The buttons follow the strip height, so 26 gives buttons 26 high.
  form_->SetMenuBarHeight(26);
  EXPECT_EQ(bar_->Height(), 26);
  EXPECT_EQ(bar_->Button(0)->BoundsRect().bottom - bar_->Button(0)->BoundsRect().top, 26);
  form_->SetMenu(nullptr);
  EXPECT_EQ(form_->MenuBar(), nullptr);
  EXPECT_EQ(form_->MenuBarHeight(), 0);
  EXPECT_EQ(menu_->MenuForm(), nullptr);
  // Set while there is no menu, the height reads 0 now, but it is kept and reads 30 once the menu
  // is back.
  form_->SetMenuBarHeight(30);
  EXPECT_EQ(form_->MenuBarHeight(), 0);
  form_->SetMenu(menu_);
  EXPECT_EQ(form_->MenuBarHeight(), 30);
}

TEST_F(MenuBarTest, FreeingTheMenuRemovesTheBar) {
  // Deleting the menu detaches it from the form and removes the bar. menu_ is nulled so TearDown
  // does not delete it again.
  delete menu_;
  menu_ = nullptr;
  EXPECT_EQ(form_->Menu(), nullptr);
  EXPECT_EQ(form_->MenuBar(), nullptr);
}

TEST_F(MenuBarTest, ShortcutOfTheMenuFiresFromTheMessageLoop) {
  // Made on host_ and added under Edit. It is deleted at the end because host_ is shared by all
  // tests.
  auto* item = new TMenuItem(&host_);
  item->SetCaption("Refresh");
  item->SetShortCut(ShortCut(VK_F5, 0));
  bool fired = false;
  item->OnClick = [&](TComponent*) { fired = true; };
  items_[1]->Add(item);
  // The host must be foreground and the application active before the key is dispatched.
  SetForegroundWindow(host_.Handle());
  SetActiveWindow(host_.Handle());
  Application().SetActive(true);
  // F5 is posted to the title bar's window, not to the host. Pump's message loop must find the
  // shortcut among the menu's items.
  PostMessageA(form_->TitleBar()->Handle(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  EXPECT_TRUE(fired);
  delete item;
}

}  // namespace
