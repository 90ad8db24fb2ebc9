/*
 * Pops up a real skinned popup menu through the system and checks, from inside each item's draw
 * handler, what the system asked for and what the skinned drawing put on screen. A one-shot timer
 * closes the menu after 300 ms so that Popup, which blocks while the menu is open, returns to the
 * test. The wrapped handlers write into file-level globals. Each test clears those globals before
 * Popup and reads them after it returns, so the checks depend on the drawing happening while Popup
 * is still running.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/popup_menu.h"
#include "skin/builtin_style_table.h"
#include "toolkit/components/component.h"

namespace {

// One record per draw call: the caption, the rectangle the system handed the handler, and a pixel
// read back at (left + 3, top + 2), which lies inside the left bar.
struct Drawn {
  std::string caption;
  RECT rect;
  TColor bar_pixel;
};

// Filled in paint order by the wrapped handlers. The system may repaint, so the test asks only for
// at least three entries and checks the first three.
std::vector<Drawn> g_drawn;

// Kills its own timer first so it fires once, then cancels the open menu, which lets Popup return.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

TEST(TsuiPopupMenuSystemTest, TheSystemMeasuresAndDrawsItemsThroughTheSkinnedHandlers) {
  TComponent owner(nullptr);
  auto* popup = new TsuiPopupMenu(&owner);
  popup->SetUIStyle(TsuiUIStyle::WinXP);
  // Bar start and end are the same, so the bar is flat and one sampled pixel must be exactly this
  // blue.
  popup->SetBarColor(RGBColor(0, 0, 200));
  popup->SetBarToColor(RGBColor(0, 0, 200));
  // The "-" caption is why the expected heights run item, separator, item.
  for (const char* caption : {"&Minimize", "-", "&Close"}) {
    auto* item = new TMenuItem(&owner);
    item->SetCaption(caption);
    popup->Items().Add(item);
  }
  g_drawn.clear();
  // Watch each drawing through the item's own handler, after it has run.
  for (int i = 0; i < popup->Items().Count(); ++i) {
    TMenuItem* item = popup->Items().Item(i);
    ASSERT_TRUE(item->OnDrawItem);
    // The skinned handler is captured by value and called before sampling, so the recorded pixel
    // shows what the skin drew.
    item->OnDrawItem = [item, skinned = item->OnDrawItem](TComponent* sender, Canvas& canvas, RECT rect,
                                                          bool selected) {
      skinned(sender, canvas, rect, selected);
      g_drawn.push_back({item->Caption(), rect, canvas.Pixel(rect.left + 3, rect.top + 2)});
    };
  }
  // With no window, the id argument is ignored and the system picks one, which the callback
  // receives. The timer must be set before Popup because Popup does not return until the menu
  // closes.
  SetTimer(nullptr, 0, 300, EndMenuSoon);
  popup->Popup(100, 100);

  ASSERT_GE(g_drawn.size(), 3u);
  const int heights[] = {21, 5, 21};  // WinXP item and separator heights
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(g_drawn[i].caption);
    EXPECT_EQ(g_drawn[i].rect.bottom - g_drawn[i].rect.top, heights[i]);
    EXPECT_EQ(g_drawn[i].bar_pixel, RGBColor(0, 0, 200));
  }
  // Consecutive rectangles must touch: each item starts where the one before it ended.
  EXPECT_EQ(g_drawn[1].rect.top, g_drawn[0].rect.bottom);
  EXPECT_EQ(g_drawn[2].rect.top, g_drawn[1].rect.bottom);
  // The widest item decides the width: "&Minimize" in the menu font, bar and margin.
  EXPECT_GE(g_drawn[0].rect.right - g_drawn[0].rect.left, 26 + 40);
}

// Screen pixels read from the popup window's edges. CLR_INVALID marks a value that was never read.
struct FramePixels {
  bool window_found = false;
  TColor left_column = CLR_INVALID;
  TColor top_line = CLR_INVALID;
  TColor bottom_line = CLR_INVALID;
};

FramePixels g_frame;

TEST(TsuiPopupMenuSystemTest, FlatMenuFramesThePopupWindowInTheFormColour) {
  TComponent owner(nullptr);
  auto* popup = new TsuiPopupMenu(&owner);
  popup->SetUIStyle(TsuiUIStyle::WinXP);
  popup->SetFlatMenu(true);
  auto* item = new TMenuItem(&owner);
  item->SetCaption("&Restore");
  popup->Items().Add(item);
  g_frame = {};
  // The window comes from the device context the system hands the handler. If none is found, the
  // frame stays unread and the test fails on window_found.
  item->OnDrawItem = [skinned = item->OnDrawItem](TComponent* sender, Canvas& canvas, RECT rect, bool selected) {
    skinned(sender, canvas, rect, selected);
    const HWND window = WindowFromDC(canvas.Handle());
    RECT r;
    if (!window || !GetWindowRect(window, &r)) return;
    g_frame.window_found = true;
    const HDC screen = GetDC(nullptr);
    // These are read from the screen DC because the frame lies outside the item rectangle. The
    // 5-pixel offset keeps the samples away from the corners.
    g_frame.left_column = GetPixel(screen, r.left, r.top + 5);
    g_frame.top_line = GetPixel(screen, r.left + 5, r.top);
    g_frame.bottom_line = GetPixel(screen, r.left + 5, r.bottom - 1);
    ReleaseDC(nullptr, screen);
  };
  SetTimer(nullptr, 0, 300, EndMenuSoon);
  popup->Popup(120, 120);

  ASSERT_TRUE(g_frame.window_found);
  const TColor form_color = GetBuiltInColor(TsuiUIStyle::WinXP, kFormColor);
  // With FlatMenu set, the left column stays black while the top and bottom lines take the WinXP
  // form colour.
  EXPECT_EQ(g_frame.left_column, clBlack);
  EXPECT_EQ(g_frame.top_line, form_color);
  EXPECT_EQ(g_frame.bottom_line, form_color);
}

}  // namespace
