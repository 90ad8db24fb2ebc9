// The skinned form's non-client frame: the client area the window-procedure hook leaves
// over the host's dialog frame, and every pixel of the MacOS frame round it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frame/menu_bar.h"
#include "skin/builtin_bitmaps.h"
#include "tests/frame/form_test_support.h"

namespace {

using FrameTest = SkinnedFormTest;

struct InsetCase {
  const char* description;
  TsuiUIStyle style;
  RECT inset;  // left, top, right, bottom
};

// Gives gtest the case's name when it prints a failing parameter.
std::ostream& operator<<(std::ostream& out, const InsetCase& c) { return out << c.description; }

// Over the host's 3-pixel dialog frame: one-pixel borders leave 2 pixels at the bottom,
// WinXP's 3-pixel border the full 3.
const InsetCase kInsetCases[] = {
    {"MacOS", TsuiUIStyle::MacOS, {3, 3, 3, 2}},         {"WinXP", TsuiUIStyle::WinXP, {3, 3, 3, 3}},
    {"DeepBlue", TsuiUIStyle::DeepBlue, {3, 3, 3, 2}},   {"Protein", TsuiUIStyle::Protein, {3, 3, 3, 2}},
    {"BlueGlass", TsuiUIStyle::BlueGlass, {3, 3, 3, 2}},
};

// The fixture's host_ and form_ with one inset case as its parameter.
class FrameInsetTest : public SkinnedFormTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(FrameInsetTest, ClientAreaIsInsetByTheThinFrame) {
  form_->SetUIStyle(GetParam().style);
  // ClientInset gives the client area's distance from each window edge, checked side by side.
  const RECT inset = ClientInset(host_.Handle());
  EXPECT_EQ(inset.left, GetParam().inset.left);
  EXPECT_EQ(inset.top, GetParam().inset.top);
  EXPECT_EQ(inset.right, GetParam().inset.right);
  EXPECT_EQ(inset.bottom, GetParam().inset.bottom);
  // The system caption is gone, and the skinned form covers the whole client area.
  EXPECT_EQ(GetWindowLongA(host_.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  RECT client;
  GetClientRect(host_.Handle(), &client);
  // GetClientRect puts left and top at zero, so right and bottom are the client width and height.
  EXPECT_EQ(form_->Width(), client.right);
  EXPECT_EQ(form_->Height(), client.bottom);
  // The title bar hears the frame thickness less one.
  EXPECT_EQ(SendMessageA(host_.Handle(), 0x26C3, 0, 0), 2);
}

// Names each instance after its case, as in
// Styles/FrameInsetTest.ClientAreaIsInsetByTheThinFrame/WinXP.
INSTANTIATE_TEST_SUITE_P(Styles, FrameInsetTest, ::testing::ValuesIn(kInsetCases),
                         [](const auto& info) { return std::string(info.param.description); });

// What one window pixel of the MacOS frame is expected to be.
struct MacFrame {
  // Window width and height, the first row below the title bar, and the menu bar's height, all
  // filled in by SetUp.
  int w, h, t, mb;
  Bitmap left, right;
  TColor border = 0x7F7F7F;
  TColor color = 0xE7E7E7;
  // Set as the menu bar colour in SetUp, and unlike the other two, so the band beside the menu bar
  // can be told apart from the rest of the frame.
  TColor menu_fill = 0x3050A0;
};

// SkinnedFormTest with a two-item main menu on the form, so the frame also has a menu bar beside
// it.
class MacFrameTest : public SkinnedFormTest {
 protected:
  void SetUp() override {
    SkinnedFormTest::SetUp();
    // Owned by host_, and deleted in TearDown after the base teardown.
    menu_ = new TMainMenu(&host_);
    for (const char* caption : {"&File", "&Help"}) {
      auto* item = new TMenuItem(menu_);
      item->SetCaption(caption);
      menu_->Items().Add(item);
    }
    form_->SetMenu(menu_);
    form_->SetMenuBarColor(frame_.menu_fill);
    // Both colours the same, so every row beside the bar is expected in that one colour.
    form_->SetMenuBarToColor(frame_.menu_fill);
    Pump();
    const SIZE size = WindowSize(host_.Handle());
    frame_.w = size.cx;
    frame_.h = size.cy;
    // The three frame rows above the title bar plus its height give the first row below it; with a
    // 20-pixel title bar that is row 23.
    frame_.t = form_->TitleBar()->Height() + 3;
    frame_.mb = form_->MenuBar()->Height();
    // The style's title pictures, whose edge columns the frame continues down the sides.
    LoadBuiltInBitmap(TsuiUIStyle::MacOS, kTitleLeftImage, &frame_.left);
    LoadBuiltInBitmap(TsuiUIStyle::MacOS, kTitleRightImage, &frame_.right);
  }
  void TearDown() override {
    SkinnedFormTest::TearDown();
    delete menu_;
    Pump();
  }
  TMainMenu* menu_ = nullptr;
  MacFrame frame_;
};

TEST_F(MacFrameTest, BordersAndBandsTakeTheirColours) {
  const MacFrame& f = frame_;
  ASSERT_GT(f.mb, 0);
  const Bitmap picture = FramePicture(*form_);
  // Every seventh row and column is sampled for the outer border; the inner columns are checked
  // row by row.
  for (int y = 0; y < f.h; y += 7) {
    EXPECT_EQ(picture.Pixel(0, y), f.border) << "left border, row " << y;
    EXPECT_EQ(picture.Pixel(f.w - 1, y), f.border) << "right border, row " << y;
  }
  for (int x = 0; x < f.w; x += 7) EXPECT_EQ(picture.Pixel(x, f.h - 1), f.border) << "bottom border, column " << x;
  for (int x = 1; x < f.w - 1; x += 7) EXPECT_EQ(picture.Pixel(x, f.h - 2), f.color) << "row above it, column " << x;
  // The two band columns on each side, inside the one-pixel border and within the host's 3-pixel
  // frame. With t = 23 and a 20-pixel menu bar, rows 23 to 42 take the menu fill and rows from 43
  // down take the form colour.
  for (const int x : {1, 2, f.w - 3, f.w - 2}) {
    for (int y = f.t + f.mb; y < f.h - 1; ++y) {
      ASSERT_EQ(picture.Pixel(x, y), f.color) << "inner column " << x << ", row " << y;
    }
    for (int y = f.t; y < f.t + f.mb; ++y) {
      ASSERT_EQ(picture.Pixel(x, y), f.menu_fill) << "beside the menu bar, column " << x << ", row " << y;
    }
  }
  // Nothing of the client area is touched.
  EXPECT_EQ(picture.Pixel(f.w / 2, f.h / 2), kMarker);
}

TEST_F(MacFrameTest, TitlePicturesContinueIntoTheFrame) {
  const MacFrame& f = frame_;
  const Bitmap picture = FramePicture(*form_);
  const int rw = f.right.Width();
  for (int y = 0; y < f.left.Height(); ++y) {
    ASSERT_EQ(picture.Pixel(1, y), f.left.Pixel(0, y)) << "column 1, row " << y;
    // Column 2 takes the picture's column 2 in the top three rows and its column 1 below them.
    ASSERT_EQ(picture.Pixel(2, y), f.left.Pixel(y < 3 ? 2 : 1, y)) << "column 2, row " << y;
    // The right picture's last two columns continue down columns W-3 and W-2.
    ASSERT_EQ(picture.Pixel(f.w - 3, y), f.right.Pixel(rw - 2, y)) << "column W-3, row " << y;
    ASSERT_EQ(picture.Pixel(f.w - 2, y), f.right.Pixel(rw - 1, y)) << "column W-2, row " << y;
  }
  for (int y = 0; y < 3; ++y) {
    for (int x = 3; x < f.left.Width(); ++x) {
      ASSERT_EQ(picture.Pixel(x, y), f.left.Pixel(x, y)) << "top rows over the left picture, " << x << "," << y;
    }
    // The right picture ends at the window's right edge: with rw = 10 and w = 200, columns 190 to
    // 196 take its columns 0 to 6.
    for (int x = f.w - rw; x < f.w - 3; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), f.right.Pixel(x - (f.w - rw), y)) << "top rows over the right picture, " << x
                                                                        << "," << y;
    }
  }
}

TEST_F(MacFrameTest, WindowShowsTheFrameAndFollowsBorderChangesAtOnce) {
  // RDW_FRAME repaints the frame as well as the client area before the first shot.
  RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const int mid = frame_.h / 2;
  EXPECT_EQ(WindowShot(host_.Handle()).Pixel(0, mid), frame_.border);
  EXPECT_EQ(WindowShot(host_.Handle()).Pixel(1, mid), frame_.color);
  // No Pump between a change and its shot: the frame must show the change at once.
  form_->SetBorderColor(0x0000C0);
  EXPECT_EQ(WindowShot(host_.Handle()).Pixel(0, mid), 0x0000C0u);
  // With a width of 2, column 1 turns to the border colour and the band starts at column 2.
  form_->SetBorderWidth(2);
  const Bitmap shot = WindowShot(host_.Handle());
  EXPECT_EQ(shot.Pixel(1, mid), 0x0000C0u);
  EXPECT_EQ(shot.Pixel(2, mid), frame_.color);
}

// Every built-in style over the host's 3-pixel dialog frame, without a menu bar.
struct StyleFrameCase {
  const char* description;
  TsuiUIStyle style;
  int border_width;
  TColor border, color;
  // BlueGlass traces 11-pixel corners, so those columns are left out of the top-row check.
  int arc;  // the rounded corners traced in the border colour, 0 for none
};

std::ostream& operator<<(std::ostream& out, const StyleFrameCase& c) { return out << c.description; }

const StyleFrameCase kStyleFrameCases[] = {
    {"MacOS", TsuiUIStyle::MacOS, 1, 0x7F7F7F, 0xE7E7E7, 0},
    {"WinXP", TsuiUIStyle::WinXP, 3, 0xC82C00, 0xDEEBEF, 0},
    {"DeepBlue", TsuiUIStyle::DeepBlue, 1, 0x000000, 0xE8E8E8, 0},
    {"Protein", TsuiUIStyle::Protein, 1, 0x000000, 0xFBFBFB, 0},
    {"BlueGlass", TsuiUIStyle::BlueGlass, 1, 0x000000, 0xE7E7E7, 11},
};

// Whether any pixel of row y has the colour; used where the stretched client picture gives no
// fixed column mapping.
bool RowHolds(const Bitmap& picture, int y, TColor color) {
  for (int x = 0; x < picture.Width(); ++x) {
    if (picture.Pixel(x, y) == color) return true;
  }
  return false;
}

class StyleFrameTest : public SkinnedFormTest, public ::testing::WithParamInterface<StyleFrameCase> {};

TEST_P(StyleFrameTest, EveryFramePixelIsPainted) {
  const StyleFrameCase& c = GetParam();
  form_->SetUIStyle(c.style);
  Pump();
  const Bitmap picture = FramePicture(*form_);
  const SIZE size = WindowSize(host_.Handle());
  // For WinXP, bw = 3 fills columns 0 to 2 and the last three rows with the border and leaves the
  // band loops empty; for a one-pixel border the bands are columns 1, 2, w-3 and w-2 and row h-2.
  const int w = size.cx, h = size.cy, bw = c.border_width;
  const int t = form_->TitleBar()->Height() + 3;
  Bitmap left, right, client;
  LoadBuiltInBitmap(c.style, kTitleLeftImage, &left);
  LoadBuiltInBitmap(c.style, kTitleRightImage, &right);
  LoadBuiltInBitmap(c.style, kTitleClientImage, &client);
  // RowHolds reads the client picture's rows 0 to 2, so it must be at least 3 rows high.
  ASSERT_GE(client.Height(), 3);

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < bw; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), c.border) << "left border " << x << "," << y;
      ASSERT_EQ(picture.Pixel(w - 1 - x, y), c.border) << "right border " << w - 1 - x << "," << y;
    }
  }
  for (int y = h - bw; y < h; ++y) {
    for (int x = 0; x < w; ++x) ASSERT_EQ(picture.Pixel(x, y), c.border) << "bottom border " << x << "," << y;
  }
  // The bands between a thin border and the client area, below the title bar.
  for (int y = t; y < h - bw; ++y) {
    for (int x = bw; x < 3; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), c.color) << "left band " << x << "," << y;
      ASSERT_EQ(picture.Pixel(w - 1 - x, y), c.color) << "right band " << w - 1 - x << "," << y;
    }
  }
  for (int y = h - 2; y < h - bw; ++y) {
    for (int x = bw; x < w - bw; ++x) ASSERT_EQ(picture.Pixel(x, y), c.color) << "bottom band " << x << "," << y;
  }
  // The three rows above the title bar continue its pictures: the left one from the window's
  // left edge, the right one up to its right edge, the client picture stretched between.
  for (int y = 0; y < 3; ++y) {
    for (int x = 3; x < w - 3; ++x) {
      // Columns within arc of either side hold the rounded corner and are skipped.
      if (c.arc && (x < c.arc || x >= w - c.arc)) continue;
      const TColor pixel = picture.Pixel(x, y);
      if (x < left.Width()) {
        ASSERT_EQ(pixel, left.Pixel(x, y)) << "over the left picture " << x << "," << y;
      } else if (x >= w - right.Width()) {
        ASSERT_EQ(pixel, right.Pixel(x - (w - right.Width()), y)) << "over the right picture " << x << "," << y;
      } else {
        // Stretching changes which column lands where, so only the colour's presence in the same
        // row is checked.
        ASSERT_TRUE(RowHolds(client, y, pixel)) << "over the client picture " << x << "," << y;
      }
    }
  }
  // The client area is not touched.
  EXPECT_EQ(picture.Pixel(w / 2, h / 2), kMarker);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleFrameTest, ::testing::ValuesIn(kStyleFrameCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(FrameTest, HiddenTitleBarLeavesABorderLineAndTheFormColourOnTop) {
  form_->SetTitleBarVisible(false);
  // With no round corner, row 0 is a straight border line right through the corners.
  EXPECT_EQ(form_->RoundCorner(), 0);
  const Bitmap picture = FramePicture(*form_);
  const SIZE size = WindowSize(host_.Handle());
  for (int x = 0; x < size.cx; x += 9) EXPECT_EQ(picture.Pixel(x, 0), 0x7F7F7Fu) << "column " << x;
  for (const int y : {1, 2}) {
    for (int x = 1; x < size.cx - 1; x += 9) EXPECT_EQ(picture.Pixel(x, y), 0xE7E7E7u) << x << "," << y;
  }
  form_->SetTitleBarVisible(true);
}

TEST_F(FrameTest, ClientAreaShowsTheStyleTileOrItsColour) {
  // Paints the form's client area into a picture of the form's size through PaintTo.
  const auto client_picture = [&] {
    Bitmap shot;
    shot.SetSize(form_->Width(), form_->Height());
    form_->PaintTo(shot.Canvas().Handle());
    return shot;
  };
  Bitmap tile;
  // The tile is loaded by name from the test program's own resources.
  tile.LoadFromResourceName(GetModuleHandleA(nullptr), "MACOS_FORM_BACKGROUND");
  const Bitmap mac = client_picture();
  for (int y = 0; y < tile.Height(); ++y) {
    for (int x = 0; x < tile.Width(); ++x) {
      // Checks the copy one tile right and one tile down, which shows that the tile repeats rather
      // than being drawn once.
      ASSERT_EQ(mac.Pixel(x + tile.Width(), y + tile.Height()), tile.Pixel(x, y)) << x << "," << y;
    }
  }
  form_->SetUIStyle(TsuiUIStyle::WinXP);
  // WinXP has no tile here and fills with its colour, the same 0xDEEBEF as its frame band.
  EXPECT_EQ(client_picture().Pixel(5, 60), 0xDEEBEFu);
}

}  // namespace
