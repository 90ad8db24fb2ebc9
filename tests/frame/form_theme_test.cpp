// The skinned form with a file theme: the frame sizes taken from the theme's border
// pictures, and window regions cut out of pictures.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "skin/file_theme.h"
#include "tests/frame/form_test_support.h"
#include "tests/skin/skin_fixture.h"

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;  // 0x00RRGGBB for the writer; the same value as a colour

// Builds a w by h picture file of one colour, given as 0x00RRGGBB.
std::vector<std::uint8_t> Solid(int w, int h, std::uint32_t rgb) {
  return MakeBmpFile(w, h, [rgb](int, int) { return rgb; });
}

// Left border 6 wide, right 5 wide, bottom 7 high; the title picture's top-left 3 x 2
// pixels are transparent.
Bytes FrameSkin(bool title_needs_region) {
  // SKIN2_TRANSCOLOR names kMagenta as the transparent colour, which makes the title picture's 3
  // by 2 corner see-through.
  std::vector<SkinWriterEntry> entries = {
      BitmapEntry("SKIN2_TITLEBAR1", MakeBmpFile(30, 26, [](int x, int y) {
                    return x < 3 && y < 2 ? kMagenta : 0x2040A0u;
                  })),
      BitmapEntry("SKIN2_TITLEBAR2", Solid(10, 26, 0x3050B0)),
      BitmapEntry("SKIN2_TITLEBAR3", Solid(30, 26, 0x2040A0)),
      BitmapEntry("SKIN2_TITLEBUTTONS", Solid(18 * 12, 12, 0x808080)),
      BitmapEntry("SKIN2_FORMLEFTBORDER", Solid(6, 20, 0x102030)),
      BitmapEntry("SKIN2_FORMRIGHTBORDER", Solid(5, 20, 0x102030)),
      BitmapEntry("SKIN2_FORMBOTTOMBORDER1", Solid(9, 7, 0x405060)),
      IntegerEntry("SKIN2_TRANSCOLOR", static_cast<std::int32_t>(kMagenta)),
      IntegerEntry("SKIN2_FORMCOLOR", 0x00C0D0E0),
      IntegerEntry("SKIN2_MENUBARSTARTCOLOR", 0x00A0B0C0),
      IntegerEntry("SKIN2_MENUBARENDCOLOR", 0x00506070),
      IntegerEntry("SKIN2_TITLEBARREGIONMINY", -1),
      IntegerEntry("SKIN2_TITLEBARREGIONMAXY", 4),
      BooleanEntry("SKIN2_TITLEBARNEEDREGION", title_needs_region),
  };
  return MakeSkinFile(BuildSkinDataFile(entries), {});
}

class ThemeTest : public SkinnedFormTest {
 protected:
  // Writes the skin to a file in folder_, loads it and switches the form to it. title_needs_region
  // decides whether the title picture cuts the window region.
  void UseTheme(bool title_needs_region) {
    theme_ = new TsuiFileTheme(&host_);
    theme_->SetThemeFile(folder_.Write("frame.skn", FrameSkin(title_needs_region)));
    ASSERT_TRUE(theme_->Ready());
    form_->SetFileTheme(theme_);
    form_->SetUIStyle(TsuiUIStyle::FromThemeFile);
    Pump();
  }
  void TearDown() override {
    // The base TearDown deletes form_ first, then the theme it used. theme_ is null here after
    // LosingTheThemeFallsBackToDeepBlue.
    SkinnedFormTest::TearDown();
    delete theme_;
  }
  SkinFolder folder_;
  TsuiFileTheme* theme_ = nullptr;
};

TEST_F(ThemeTest, FrameSizesComeFromTheBorderPictures) {
  UseTheme(false);
  const RECT inset = ClientInset(host_.Handle());
  // Left 6, right 5 and bottom 7 are the border pictures' widths and height.
  EXPECT_EQ(inset.left, 6);
  EXPECT_EQ(inset.top, 3);
  EXPECT_EQ(inset.right, 5);
  EXPECT_EQ(inset.bottom, 7);
  EXPECT_EQ(SendMessageA(host_.Handle(), 0x26C3, 0, 0), 6);
  EXPECT_EQ(form_->Color(), 0x00C0D0E0u);
  EXPECT_EQ(form_->MenuBarColor(), 0x00A0B0C0u);
  EXPECT_EQ(form_->MenuBarToColor(), 0x00506070u);
  // The bottom border is the stretched bottom picture.
  const Bitmap frame = FramePicture(*form_);
  const SIZE size = WindowSize(host_.Handle());
  // The writer takes 0x00RRGGBB, and the frame reads back as TColor with red and blue swapped, so
  // 0x405060 becomes 0x00605040. Row size.cy - 3 lies in the 7-row bottom band.
  EXPECT_EQ(frame.Pixel(size.cx / 2, size.cy - 3), 0x00605040u);
  // Column 2 is in the 6-wide left border, where 0x102030 reads back as 0x00302010.
  EXPECT_EQ(frame.Pixel(2, size.cy / 2), 0x00302010u);
}

TEST_F(ThemeTest, EveryFramePixelComesFromTheThemesPictures) {
  UseTheme(false);
  const Bitmap frame = FramePicture(*form_);
  const SIZE size = WindowSize(host_.Handle());
  const int w = size.cx, h = size.cy;
  // The side pictures start at row t, the title bar height plus the 3-row top inset.
  const int t = form_->TitleBar()->Height() + 3;
  // Each colour is a FrameSkin picture colour with red and blue swapped.
  constexpr TColor kTitleCaps = 0x00A04020, kTitleMiddle = 0x00B05030, kSides = 0x00302010, kBottom = 0x00605040;
  // Rows 0-2 over the whole width: the title picture as the title bar composed it, its
  // caps at both ends (the left one with its see-through corner) and the middle between.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < w; ++x) {
      const TColor pixel = frame.Pixel(x, y);
      // x < 30 is the 30-wide left cap from TITLEBAR1, with its corner in kMagenta.
      if (x < 30) {
        ASSERT_EQ(pixel, x < 3 && y < 2 ? kMagenta : kTitleCaps) << x << "," << y;
      } else if (x >= w - 29) {
        ASSERT_EQ(pixel, kTitleCaps) << x << "," << y;
      } else {
        // Between the caps either colour may appear, but the centre check below pins the middle to
        // TITLEBAR2.
        ASSERT_TRUE(pixel == kTitleMiddle || pixel == kTitleCaps) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(frame.Pixel(w / 2, 1), kTitleMiddle);
  // Beside the title bar, the left picture's columns; below it the stretched side pictures,
  // 6 wide at the left and 5 at the right, down to the bottom picture, 7 high.
  for (int y = 3; y < 26; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(frame.Pixel(x, y), kTitleCaps) << x << "," << y;
  }
  for (int y = t; y < h - 7; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(frame.Pixel(x, y), kSides) << x << "," << y;
    for (int x = w - 5; x < w; ++x) ASSERT_EQ(frame.Pixel(x, y), kSides) << x << "," << y;
  }
  for (int y = h - 7; y < h; ++y) {
    for (int x = 0; x < w; ++x) ASSERT_EQ(frame.Pixel(x, y), kBottom) << x << "," << y;
  }
  EXPECT_EQ(frame.Pixel(w / 2, h / 2), kMarker) << "the client area is not touched";
}

TEST_F(ThemeTest, LosingTheThemeFallsBackToDeepBlue) {
  UseTheme(false);
  // Deleting the theme must also clear the form's reference to it.
  delete theme_;
  theme_ = nullptr;
  EXPECT_EQ(form_->FileTheme(), nullptr);
  EXPECT_EQ(form_->UIStyle(), TsuiUIStyle::DeepBlue);
  EXPECT_EQ(form_->Color(), 0xE8E8E8u);
  const RECT inset = ClientInset(host_.Handle());
  // DeepBlue's own frame gives a left inset of 3 and a bottom inset of 2.
  EXPECT_EQ(inset.left, 3);
  EXPECT_EQ(inset.bottom, 2);
}

TEST_F(ThemeTest, TitleRegionLeavesTheTransparentCornerOut) {
  UseTheme(true);
  const HWND window = host_.Handle();
  // The title picture as the frame shows it starts at the window's top-left corner.
  EXPECT_FALSE(InWindowRegion(window, 0, 0));
  EXPECT_FALSE(InWindowRegion(window, 2, 1));
  EXPECT_TRUE(InWindowRegion(window, 3, 0));
  EXPECT_TRUE(InWindowRegion(window, 0, 2));
  const SIZE size = WindowSize(window);
  EXPECT_TRUE(InWindowRegion(window, size.cx / 2, size.cy / 2));
  EXPECT_TRUE(InWindowRegion(window, 0, size.cy - 1));
}

// The usual case: a form description gives the theme before the window is first shown.
TEST(UnshownHostThemeTest, TitleRegionIsCutBeforeTheWindowIsFirstShown) {
  // This test uses a host of its own, kept hidden until the theme is set, unlike the shared
  // visible host.
  SkinFolder folder;
  TForm host(nullptr);
  host.SetBorderStyle(TFormBorderStyle::bsDialog);
  host.SetBounds(200, 160, 300, 200);
  auto* theme = new TsuiFileTheme(&host);
  theme->SetThemeFile(folder.Write("unshown.skn", FrameSkin(true)));
  ASSERT_TRUE(theme->Ready());
  auto* form = new TsuiForm(&host);
  form->SetFileTheme(theme);
  form->SetUIStyle(TsuiUIStyle::FromThemeFile);
  // The window must still be hidden here, so the checks below prove the region is cut from the
  // first show on.
  ASSERT_FALSE(IsWindowVisible(host.Handle()));
  host.Show();
  Pump();
  const HWND window = host.Handle();
  EXPECT_FALSE(InWindowRegion(window, 0, 0));
  EXPECT_FALSE(InWindowRegion(window, 2, 1));
  EXPECT_TRUE(InWindowRegion(window, 3, 0));
  EXPECT_TRUE(InWindowRegion(window, 150, 100));
  // The host is hidden, then form and theme are deleted. The host itself goes out of scope last.
  host.Hide();
  delete form;
  delete theme;
  Pump();
}

// A 6 x 5 picture whose transparent pixels are marked 'o'.
Bitmap PictureOf(const std::vector<std::string>& rows) {
  // The size comes from the strings: the first row's length is the width, and each string is a
  // row. 'o' becomes kMagenta and anything else a solid colour.
  Bitmap picture;
  picture.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.Canvas().SetPixel(x, y, rows[y][x] == 'o' ? kMagenta : 0x00204080);
    }
  }
  return picture;
}

struct RegionRowsCase {
  const char* description;
  // Passed as the first two of BuildRegionFromBitmaps' four limits.
  int min_row, max_row;
  std::vector<std::string> expected;  // the title part of the region: '#' in, '.' out
};

// Lets gtest print a case by its description.
std::ostream& operator<<(std::ostream& out, const RegionRowsCase& c) { return out << c.description; }

// Rows 0 to 4 of the title picture; row 4 is all transparent.
const std::vector<std::string> kTitleRows = {"oo##oo", "o####o", "######", "o#oo#o", "oooooo"};

// Read from the expected rows: -1 to 4 cuts rows 0 to 4, 2 to 3 cuts only row 3, -1 to 1 cuts rows
// 0 and 1, and 3 to 3 cuts rows 3 and 4.
const RegionRowsCase kRegionRowsCases[] = {
    {"AllRowsScanned", -1, 4, {"..##..", ".####.", "######", ".#..#.", "......"}},
    {"RowsAboveTheBandWhole", 2, 3, {"######", "######", "######", ".#..#.", "######"}},
    {"BandToTheEndWhenMinReachesMax", 3, 3, {"######", "######", "######", ".#..#.", "......"}},
    {"OnlyTheFirstRows", -1, 1, {"..##..", ".####.", "######", "######", "######"}},
};

class RegionRowsTest : public SkinnedFormTest, public ::testing::WithParamInterface<RegionRowsCase> {};

TEST_P(RegionRowsTest, ScannedRowsLoseTheirTransparentRuns) {
  const RegionRowsCase& c = GetParam();
  const Bitmap title = PictureOf(kTitleRows);
  const Bitmap bottom = PictureOf({"##oo##", "#oooo#"});
  const HWND window = host_.Handle();
  constexpr int kWidth = 6, kHeight = 12;
  // The title picture covers rows 0 to 4, and the 2-row bottom picture covers rows 10 and 11 of
  // the 12-row window.
  BuildRegionFromBitmaps(window, &title, &bottom, kWidth, kHeight, kMagenta, {c.min_row, c.max_row, -1, 1}, true,
                         true);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(InWindowRegion(window, x, y), c.expected[y][x] == '#') << x << "," << y;
    }
  }
  // Rows 5 to 9 belong to neither picture and stay whole.
  for (int y = 5; y < kHeight - 2; ++y) EXPECT_TRUE(InWindowRegion(window, 3, y)) << "middle row " << y;
  // Row 10 is "##oo##", so x 2 is out and x 1 is in. Row 11 is "#oooo#", so x 1 is out and x 0 is
  // in. Row 12 is past the window height.
  EXPECT_FALSE(InWindowRegion(window, 2, kHeight - 2));
  EXPECT_TRUE(InWindowRegion(window, 1, kHeight - 2));
  EXPECT_FALSE(InWindowRegion(window, 1, kHeight - 1));
  EXPECT_TRUE(InWindowRegion(window, 0, kHeight - 1));
  EXPECT_FALSE(InWindowRegion(window, 0, kHeight));
  // The host is shared by every test, so the hand-built region is followed by the form's own
  // UpdateRegion.
  form_->UpdateRegion();
}

// Each instance is named by its description.
INSTANTIATE_TEST_SUITE_P(Limits, RegionRowsTest, ::testing::ValuesIn(kRegionRowsCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(SkinnedFormTest, WithoutTheFlagsTheBandsAreWhole) {
  const Bitmap title = PictureOf(kTitleRows);
  const HWND window = host_.Handle();
  // With both flags false, no row loses its transparent runs, even with full bands, so all 12 rows
  // at x 0 stay in.
  BuildRegionFromBitmaps(window, &title, &title, 6, 12, kMagenta, {-1, 4, -1, 4}, false, false);
  for (int y = 0; y < 12; ++y) EXPECT_TRUE(InWindowRegion(window, 0, y)) << y;
  form_->UpdateRegion();
}

}  // namespace
