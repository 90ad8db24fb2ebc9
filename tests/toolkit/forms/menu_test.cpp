/*
 * Tests menus: shortcut text, owner-drawn popup items, shortcut dispatch, WM_MENUCHAR for
 * owner-drawn access keys, and rebuilding the menu handle on change. Items are made with the
 * fixture's owner_ and added under a menu's Items or under another item. The owner-drawn test runs
 * the popup's real menu loop, which blocks until a thread timer ends it, then checks what the
 * handlers recorded.
 */
#include "toolkit/forms/menu.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/forms/form.h"
#include "toolkit/windows/menu_owner_draw.h"

namespace {

struct ShortCutCase {
  const char* description;
  TShortCut shortcut;
  const char* text;
};

// Shows the description and the shortcut value when a case fails.
void PrintTo(const ShortCutCase& c, std::ostream* out) { *out << c.description << ": " << c.shortcut; }

class ShortCutTextTest : public ::testing::TestWithParam<ShortCutCase> {};

TEST_P(ShortCutTextTest, ReadsAsThePlatformWritesIt) {
  EXPECT_EQ(ShortCutToText(GetParam().shortcut), GetParam().text);
}

// Modifiers are written as Shift, Ctrl, Alt, in that order, whatever bits are set; a zero shortcut
// gives empty text.
const ShortCutCase kShortCuts[] = {
    {"ctrl_letter", ShortCut('S', scCtrl), "Ctrl+S"},
    {"shift_function_key", ShortCut(VK_F5, scShift), "Shift+F5"},
    {"alt_delete", ShortCut(VK_DELETE, scAlt), "Alt+Del"},
    {"all_modifiers_in_order", ShortCut('A', scCtrl | scShift | scAlt), "Shift+Ctrl+Alt+A"},
    {"plain_digit", ShortCut('7', 0), "7"},
    {"none", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ShortCutTextTest, ::testing::ValuesIn(kShortCuts),
                         [](const auto& info) { return std::string(info.param.description); });

class MenuTest : public ::testing::Test {
 protected:
  // Each item is owned by owner_ and attached to the given parent, a menu's Items or another item.
  TMenuItem* AddItem(TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(&owner_);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
  }
  TComponent owner_{nullptr};
};

// The captureless draw and measure handlers record into these globals; the test clears them first.
std::vector<RECT> g_drawn;
std::vector<std::string> g_measured;

// Popup blocks inside the menu loop until the menu closes. This timer, set with no window, removes
// itself by the id the system chose and ends the menu, so Popup returns.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

// Measuring gives every item width 120, and the separator height 12 rather than 20. The drawn
// rectangles must then stack with no gap, share left and right edges, and be at least 120 wide.
TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnInTheirOwnRectangles) {
  auto* popup = new TPopupMenu(&owner_);
  popup->SetOwnerDraw(true);
  std::vector<TMenuItem*> items = {AddItem(popup->Items(), "&Open"), AddItem(popup->Items(), "-"),
                                   AddItem(popup->Items(), "&Quit")};
  g_drawn.clear();
  g_measured.clear();
  for (TMenuItem* item : items) {
    item->OnMeasureItem = [](TComponent* sender, Canvas&, int& width, int& height) {
      auto* measured = static_cast<TMenuItem*>(sender);
      g_measured.push_back(measured->Caption());
      width = 120;
      height = measured->IsLine() ? 12 : 20;
    };
    item->OnDrawItem = [](TComponent*, Canvas& canvas, RECT rect, bool) {
      g_drawn.push_back(rect);
      canvas.Brush().SetColor(clWhite);
      canvas.FillRect(rect);
    };
  }
  // The timer is set before Popup because Popup does not return until the menu is ended.
  SetTimer(nullptr, 0, 300, EndMenuSoon);
  popup->Popup(100, 100);

  EXPECT_EQ(g_measured, (std::vector<std::string>{"&Open", "-", "&Quit"}));
  ASSERT_GE(g_drawn.size(), 3u);
  const int heights[] = {20, 12, 20};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_drawn[i].bottom - g_drawn[i].top, heights[i]) << "item " << i;
    EXPECT_GE(g_drawn[i].right - g_drawn[i].left, 120) << "item " << i;
    EXPECT_EQ(g_drawn[i].left, g_drawn[0].left) << "item " << i;
    EXPECT_EQ(g_drawn[i].right, g_drawn[0].right) << "item " << i;
  }
  EXPECT_EQ(g_drawn[1].top, g_drawn[0].bottom);
  EXPECT_EQ(g_drawn[2].top, g_drawn[1].bottom);
}

// Ctrl+Q clicks quit. A Q without Ctrl matches nothing. Ctrl+S matches the disabled save item, so
// it is refused and save is never clicked.
TEST_F(MenuTest, ShortCutsClickEnabledItemsOnly) {
  auto* menu = new TMainMenu(&owner_);
  TMenuItem* file = AddItem(menu->Items(), "&File");
  TMenuItem* quit = AddItem(*file, "&Quit");
  TMenuItem* save = AddItem(*file, "&Save");
  quit->SetShortCut(ShortCut('Q', scCtrl));
  save->SetShortCut(ShortCut('S', scCtrl));
  save->SetEnabled(false);
  int quits = 0, saves = 0;
  quit->OnClick = [&](TComponent*) { ++quits; };
  save->OnClick = [&](TComponent*) { ++saves; };
  EXPECT_TRUE(menu->DispatchShortCut('Q', MK_CONTROL, false));
  EXPECT_FALSE(menu->DispatchShortCut('Q', 0, false));
  EXPECT_FALSE(menu->DispatchShortCut('S', MK_CONTROL, false));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(saves, 0);
  // The command number of the built menu reaches the same item.
  ASSERT_NE(menu->Handle(), nullptr);
  EXPECT_EQ(menu->FindItem(quit->Command()), quit);
  EXPECT_TRUE(DispatchMenuCommand(quit->Command()));
  EXPECT_EQ(quits, 2);
}

// The 'q' of WM_MENUCHAR matches the ampersand-marked Q of the third item. The separator counts as
// position 1, so the low word of the result is 2 and the high word is MNC_EXECUTE. A 'z' matches
// no item and is left unhandled.
TEST_F(MenuTest, AccessKeysOfOwnerDrawnItemsAnswerMenuChar) {
  auto* popup = new TPopupMenu(&owner_);
  popup->SetOwnerDraw(true);
  AddItem(popup->Items(), "&Open");
  AddItem(popup->Items(), "-");
  AddItem(popup->Items(), "\xCD\xCB\xB3\xF6(&Q)");
  TMessage message{WM_MENUCHAR, MAKEWPARAM('q', MF_POPUP), reinterpret_cast<LPARAM>(popup->Handle()), 0};
  ASSERT_TRUE(HandleMenuChar(message));
  EXPECT_EQ(LOWORD(message.result), 2);
  EXPECT_EQ(HIWORD(message.result), MNC_EXECUTE);
  TMessage unknown{WM_MENUCHAR, MAKEWPARAM('z', MF_POPUP), reinterpret_cast<LPARAM>(popup->Handle()), 0};
  EXPECT_FALSE(HandleMenuChar(unknown));
}

// Adding an item raises OnChange, and the built handle then holds both items. A check mark reaches
// the built menu, and deleting an item removes it from the handle.
TEST_F(MenuTest, ChangesNotifyAndRebuildTheHandle) {
  auto* menu = new TMainMenu(&owner_);
  int changes = 0;
  menu->OnChange = [&](TComponent*, TMenuItem*, bool) { ++changes; };
  TMenuItem* item = AddItem(menu->Items(), "&Program");
  ASSERT_EQ(GetMenuItemCount(menu->Handle()), 1);
  const int before = changes;
  AddItem(menu->Items(), "&Help");
  EXPECT_GT(changes, before);
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 2);
  item->SetChecked(true);
  EXPECT_TRUE(GetMenuState(menu->Handle(), 0, MF_BYPOSITION) & MF_CHECKED);
  delete item;
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 1);
}

}  // namespace
