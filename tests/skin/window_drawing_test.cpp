/*
 * Tests three drawing helpers against real windows. DrawControlBorder frames a panel through its
 * window device context, and DrawParentBackground has a parent paint into a bitmap, shifted and
 * clipped for a child. DrawMenuShadowFrame draws around a borderless form, and the result is read
 * back from the screen. Tests that read window or screen pixels first show their form and pump
 * messages so its own painting is done. The parent-background test reads only its target bitmap.
 */
#include "skin/window_drawing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "skin/fill_drawing.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/panel.h"

namespace {

// Painted first, so any pixel that still has this colour was not drawn.
constexpr TColor kMarker = RGBColor(1, 2, 3);
constexpr TColor kPanelColor = RGBColor(10, 200, 30);
constexpr TColor kBorder = RGBColor(200, 20, 40);
constexpr TColor kInner = RGBColor(30, 60, 220);

// Five rounds of message processing with 10 ms sleeps let pending paint messages finish before
// pixels are read.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    Application().ProcessMessages();
    Sleep(10);
  }
}

struct BorderCase {
  const char* description;
  bool draw_inner;
  TColor expected_inner_ring;
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.description; }

class DrawControlBorderTest : public ::testing::TestWithParam<BorderCase> {
 protected:
  void SetUp() override {
    form_->SetBounds(40, 40, 200, 150);
    panel_->SetParent(form_);
    // With no outer bevel the panel face reaches the edge, so ring pixels can only come from
    // DrawControlBorder.
    panel_->SetBevelOuter(TBevelCut::bvNone);
    panel_->SetColor(kPanelColor);
    panel_->SetBounds(20, 20, 60, 30);
    form_->Show();
    Pump();
  }
  void TearDown() override { delete form_; }

  TForm* form_ = new TForm(nullptr);
  TPanel* panel_ = new TPanel(form_);
};

TEST_P(DrawControlBorderTest, FramesTheWholeWindowOnItsWindowDeviceContext) {
  const BorderCase& c = GetParam();
  DrawControlBorder(*panel_, kBorder, kInner, c.draw_inner);
  const WindowDC dc(panel_->Handle());
  const auto pixel = [&](int x, int y) { return static_cast<TColor>(GetPixel(dc.Get(), x, y)); };
  // For the 60x30 panel the outer ring covers x 0 and 59 and y 0 and 29. The points are its
  // corners and edge midpoints.
  for (const POINT p : {POINT{0, 0}, POINT{59, 0}, POINT{0, 29}, POINT{59, 29}, POINT{30, 0}, POINT{0, 15}, POINT{30, 29}})
    EXPECT_EQ(pixel(p.x, p.y), kBorder) << "outer ring at " << p.x << "," << p.y;
  // The inner ring is one pixel in. Without draw_inner it keeps the panel colour.
  for (const POINT p : {POINT{1, 1}, POINT{58, 1}, POINT{1, 28}, POINT{58, 28}, POINT{30, 1}})
    EXPECT_EQ(pixel(p.x, p.y), c.expected_inner_ring) << "inner ring at " << p.x << "," << p.y;
  EXPECT_EQ(pixel(2, 2), kPanelColor) << "inside the rings the face stays";
  EXPECT_EQ(pixel(30, 15), kPanelColor);
}

INSTANTIATE_TEST_SUITE_P(Rings, DrawControlBorderTest, ::testing::Values(
    BorderCase{"border_and_inner_ring", true, kInner},
    BorderCase{"border_only", false, kPanelColor}),
    [](const auto& info) { return std::string(info.param.description); });

// Paints a pattern in which every pixel names its own position, into whatever device
// context its paint messages carry, and logs the order of those messages.
class PatternParent : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // Within the 60x40 parent, x*4 stays at or below 236 and y*6 at or below 234, so each position
  // has its own colour. For example, (5,2) gives RGB(20,12,99).
  static TColor PatternAt(int x, int y) {
    return RGBColor(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6), 99);
  }
  std::string log;

 protected:
  // Only messages whose wParam carries a device context are intercepted; everything else,
  // including ordinary paints, goes to the base class.
  void WndProc(TMessage& message) override {
    const HDC dc = reinterpret_cast<HDC>(message.wParam);
    if (message.msg == WM_ERASEBKGND && dc) {
      log += "erase;";
      // A nonzero result reports the background as erased.
      message.result = 1;
      return;
    }
    if (message.msg == WM_PAINT && dc) {
      log += "paint;";
      // Far beyond the client area: the clip decides what arrives.
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) SetPixelV(dc, x, y, PatternAt(x, y));
      return;
    }
    TWinControl::WndProc(message);
  }
};

struct ParentBackgroundCase {
  const char* description;
  int left, top;
};

void PrintTo(const ParentBackgroundCase& c, std::ostream* os) { *os << c.description; }

class DrawParentBackgroundTest : public ::testing::TestWithParam<ParentBackgroundCase> {
 protected:
  void SetUp() override {
    form_->SetBounds(40, 40, 200, 150);
    parent_->SetParent(form_);
    parent_->SetBounds(5, 5, 60, 40);
  }
  void TearDown() override { delete form_; }

  TForm* form_ = new TForm(nullptr);
  PatternParent* parent_ = new PatternParent(form_);
};

TEST_P(DrawParentBackgroundTest, TheParentPaintsShiftedAndClippedToItsClientArea) {
  const ParentBackgroundCase& c = GetParam();
  // The child is owned by the form, so TearDown frees it with the form.
  auto* child = new TPanel(form_);
  child->SetParent(parent_);
  child->SetBounds(c.left, c.top, 16, 16);
  Bitmap target;
  target.SetSize(16, 16);
  FillRectColor(target.Canvas(), {0, 0, 16, 16}, kMarker);
  // Clearing the log leaves only the messages caused by the call under test.
  parent_->log.clear();

  DrawParentBackground(target.Canvas(), *child);

  // Erase must come before paint.
  EXPECT_EQ(parent_->log, "erase;paint;");
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int px = c.left + x, py = c.top + y;
      // Target pixel (x,y) lies at (left+x, top+y) in the parent. In the shifted case, (3,4) must
      // show PatternAt(23,14). In the edge case, any x or y of 10 or more falls outside the 60x40
      // parent and keeps the marker.
      const bool inside_parent = px < 60 && py < 40;
      ASSERT_EQ(target.Pixel(x, y), inside_parent ? PatternParent::PatternAt(px, py) : kMarker)
          << "target pixel " << x << "," << y;
    }
  }
  // -1 marks a call that did not fill origin.
  POINT origin{-1, -1};
  GetViewportOrgEx(target.Canvas().Handle(), &origin);
  EXPECT_EQ(origin.x, 0) << "the canvas's origin comes back";
  EXPECT_EQ(origin.y, 0);
  // In the at_the_origin case, pixel (15,15) held the pattern. It becomes the marker only if no
  // clip is left on the canvas.
  FillRectColor(target.Canvas(), {0, 0, 16, 16}, kMarker);
  EXPECT_EQ(target.Pixel(15, 15), kMarker) << "and so does its clip";
}

INSTANTIATE_TEST_SUITE_P(Positions, DrawParentBackgroundTest, ::testing::Values(
    ParentBackgroundCase{"at_the_origin", 0, 0},
    ParentBackgroundCase{"shifted", 20, 10},
    ParentBackgroundCase{"across_the_right_and_bottom_edge", 50, 30}),
    [](const auto& info) { return std::string(info.param.description); });

// A control without a parent has no background to copy, so the target stays untouched.
TEST(DrawParentBackgroundWithoutParentTest, DrawsNothing) {
  TPanel orphan(nullptr);
  orphan.SetBounds(3, 3, 10, 10);
  Bitmap target;
  target.SetSize(4, 4);
  FillRectColor(target.Canvas(), {0, 0, 4, 4}, kMarker);
  DrawParentBackground(target.Canvas(), orphan);
  EXPECT_EQ(target.Pixel(1, 1), kMarker);
}


TEST(DrawMenuShadowFrameTest, DrawsTheFrameTheWhiteRingAndTheLinesOnTheScreen) {
  constexpr TColor kFrame = RGBColor(0, 0, 0);
  constexpr TColor kLine = RGBColor(200, 0, 0);
  TForm menu_like(nullptr);
  menu_like.SetBorderStyle(TFormBorderStyle::bsNone);
  menu_like.SetColor(kPanelColor);
  menu_like.SetBounds(300, 200, 60, 40);
  menu_like.Show();
  Pump();
  RECT r;
  // The window rectangle in screen coordinates, which the screen DC below reads in.
  ASSERT_TRUE(GetWindowRect(menu_like.Handle(), &r));
  DrawMenuShadowFrame(menu_like.Handle(), kFrame, kLine);
  const ClientDC screen(nullptr);
  struct Expected {
    const char* where;
    int x, y;
    TColor color;
  };
  // From the window edge inward: kLine on the outermost top row, bottom row and right column, then
  // the black frame (which starts at the left column itself), then a white ring, with the form's
  // face further in.
  for (const Expected& e : {Expected{"frame, left column", r.left, r.top + 5, kFrame},
                            Expected{"frame, top row one down", r.left + 5, r.top + 1, kFrame},
                            Expected{"frame, right column one in", r.right - 2, r.top + 5, kFrame},
                            Expected{"frame, bottom row one up", r.left + 5, r.bottom - 2, kFrame},
                            Expected{"white ring", r.left + 1, r.top + 5, clWhite},
                            Expected{"white ring, top", r.left + 5, r.top + 2, clWhite},
                            Expected{"line along the bottom", r.left + 5, r.bottom - 1, kLine},
                            Expected{"line down the right", r.right - 1, r.top + 5, kLine},
                            Expected{"line along the top", r.left + 5, r.top, kLine},
                            Expected{"the menu's face", r.left + 5, r.top + 5, kPanelColor}}) {
    EXPECT_EQ(static_cast<TColor>(GetPixel(screen.Get(), e.x, e.y)), e.color) << e.where;
  }
}

}  // namespace
