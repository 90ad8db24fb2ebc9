/*
 * Pins down the skin drawing helpers pixel by pixel: cutting a frame out of a strip, three-part
 * and nine-part stretching, gradients, the menu separator line, the fixed menu pictures, ellipsis
 * fitting and point-in-rectangle. Sources come from NumberedBitmap, so any target pixel can be
 * traced back to the source column and row it was copied from. Targets start filled with kMarker,
 * so a pixel that a call leaves undrawn still reads as the marker.
 */
#include <gtest/gtest.h>

#include "skin/fill_drawing.h"
#include "skin/strip_drawing.h"
#include "skin/text_fitting.h"
#include "toolkit/graphics/bitmap.h"

namespace {

// SourceColor always has blue 77 and kMarker has blue 3, so an undrawn pixel can never be mistaken
// for a drawn one.
constexpr TColor kMarker = RGBColor(1, 2, 3);
constexpr TColor kMagenta = 0xFF00FF;

// Every pixel has its own colour, so that each drawn pixel names its source.
TColor SourceColor(int x, int y) { return RGBColor(static_cast<std::uint8_t>(10 + x * 9), static_cast<std::uint8_t>(10 + y * 9), 77); }

Bitmap NumberedBitmap(int width, int height) {
  Bitmap bitmap;
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.Canvas().SetPixel(x, y, SourceColor(x, y));
  return bitmap;
}

// The starting target: every pixel that a draw call leaves alone keeps this colour.
Bitmap Filled(int width, int height, TColor color) {
  Bitmap bitmap;
  bitmap.SetSize(width, height);
  FillRectColor(bitmap.Canvas(), {0, 0, width, height}, color);
  return bitmap;
}

// One strip case: a strip of width columns is cut into count frames, and index picks a frame
// counting from 1.
struct StripCase {
  const char* description;
  int width, count, index;
  int first_column;  // of the source, for the frame's column 0
  int frame_width;
};

// Lets the test runner name a case by its description instead of its raw bytes.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.description; }

class ExtractStripFrameTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(ExtractStripFrameTest, CopiesTheFrameOneToOne) {
  const StripCase& c = GetParam();
  const Bitmap strip = NumberedBitmap(c.width, 3);
  Bitmap frame;
  // The frame width is width / count with the remainder dropped, and frame i starts at column (i -
  // 1) times that width, except that the last frame sits against the right edge. For 10 columns in
  // 3 frames, each frame is 3 wide, frame 2 starts at 3, and frame 3 starts at 10 - 3 = 7, not 6.
  ExtractStripFrame(strip, frame, c.count, c.index);
  ASSERT_EQ(frame.Width(), c.frame_width);
  ASSERT_EQ(frame.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < c.frame_width; ++x)
      EXPECT_EQ(frame.Pixel(x, y), SourceColor(c.first_column + x, y)) << "frame pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Strips, ExtractStripFrameTest, ::testing::Values(
    StripCase{"checkbox_52_of_4_first", 52, 4, 1, 0, 13},
    StripCase{"checkbox_52_of_4_third", 52, 4, 3, 26, 13},
    StripCase{"ten_of_3_first", 10, 3, 1, 0, 3},
    StripCase{"ten_of_3_second", 10, 3, 2, 3, 3},
    StripCase{"ten_of_3_last_takes_rightmost", 10, 3, 3, 7, 3},
    StripCase{"single_frame", 6, 1, 1, 0, 6}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(ExtractStripFrameTest, TheStripItselfCanTakeItsFrame) {
  Bitmap strip = NumberedBitmap(10, 3);
  // Source and destination are the same object, yet the result must be strip columns 3 to 5. The
  // frame therefore has to be read before the bitmap shrinks to 3 x 3.
  ExtractStripFrame(strip, strip, 3, 2);
  ASSERT_EQ(strip.Width(), 3);
  ASSERT_EQ(strip.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(strip.Pixel(x, y), SourceColor(3 + x, y)) << "frame pixel " << x << "," << y;
}

TEST(ExtractStripFrameTest, AnIndexOutsideTheStripEmptiesTheDestination) {
  const Bitmap strip = NumberedBitmap(12, 3);
  // Index 0, an index past the last frame, and a strip of zero frames each leave the destination
  // empty, even one that already held a 5 x 5 picture.
  for (const auto& [count, index] : {std::pair{3, 0}, std::pair{3, 4}, std::pair{0, 1}}) {
    Bitmap frame = Filled(5, 5, kMarker);
    ExtractStripFrame(strip, frame, count, index);
    EXPECT_TRUE(frame.Empty()) << count << " frames, index " << index;
  }
}

TEST(DrawThreePartBitmapTest, ANarrowRectangleShowsOnlyTheCutLeftCap) {
  const Bitmap source = NumberedBitmap(30, 4);  // caps of 10 columns
  Bitmap target = Filled(40, 8, kMarker);
  // The rectangle is only 6 columns wide, less than the two 10-column caps together. So the first
  // 6 columns of the left cap land at target columns 2 to 7, and nothing of the middle or the
  // right cap is drawn.
  DrawThreePartBitmap(source, target.Canvas(), {2, 1, 8, 8}, kMagenta, false);
  for (int x = 0; x < 40; ++x) {
    const bool drawn = x >= 2 && x < 8;
    EXPECT_EQ(target.Pixel(x, 2), drawn ? SourceColor(x - 2, 1) : kMarker) << "column " << x;
  }
  EXPECT_EQ(target.Pixel(4, 5), kMarker) << "only the bitmap's own height is drawn";
}

TEST(DrawThreePartBitmapTest, CapsAtTheEndsAndTheMiddleStretchedBetween) {
  const Bitmap source = NumberedBitmap(30, 4);
  Bitmap target = Filled(60, 6, kMarker);
  // With 50 columns, each cap takes 10 at its end. The middle's source columns 10 to 19 are
  // stretched over target columns 10 to 39, and the right cap's 20 to 29 fill 40 to 49.
  DrawThreePartBitmap(source, target.Canvas(), {0, 0, 50, 6}, kMagenta, false);
  EXPECT_EQ(target.Pixel(0, 0), SourceColor(0, 0));
  EXPECT_EQ(target.Pixel(9, 3), SourceColor(9, 3));
  EXPECT_EQ(target.Pixel(10, 0), SourceColor(10, 0)) << "the middle starts with its first column";
  EXPECT_EQ(target.Pixel(39, 0), SourceColor(19, 0)) << "and ends with its last";
  EXPECT_EQ(target.Pixel(40, 0), SourceColor(20, 0));
  EXPECT_EQ(target.Pixel(49, 3), SourceColor(29, 3));
  EXPECT_EQ(target.Pixel(50, 0), kMarker);
  // Row 4 lies below the source's 4 rows, so it stays undrawn although the rectangle is 6 rows
  // high.
  EXPECT_EQ(target.Pixel(20, 4), kMarker);
}

TEST(DrawThreePartBitmapTest, TheMaskColourIsLeftOutWhenAsked) {
  Bitmap source = NumberedBitmap(30, 4);
  // One pixel of the left cap is set to the mask colour; the loop draws once without and once with
  // masking.
  source.Canvas().SetPixel(1, 1, kMagenta);
  for (const bool masked : {false, true}) {
    Bitmap target = Filled(30, 4, kMarker);
    DrawThreePartBitmap(source, target.Canvas(), {0, 0, 30, 4}, kMagenta, masked);
    EXPECT_EQ(target.Pixel(1, 1), masked ? kMarker : kMagenta) << (masked ? "masked" : "opaque");
    EXPECT_EQ(target.Pixel(2, 1), SourceColor(2, 1));
  }
}

// A target pixel and the source pixel it is expected to copy.
struct NinePartPixel {
  int x, y;
  int source_x, source_y;  // -1: not drawn
};

// Checks every listed pixel and reports each failure by its target position, so one list can cover
// corners, edges and centre together.
void ExpectPixels(const Bitmap& target, const std::vector<NinePartPixel>& pixels) {
  for (const NinePartPixel& p : pixels) {
    const TColor expected = p.source_x < 0 ? kMarker : SourceColor(p.source_x, p.source_y);
    EXPECT_EQ(target.Pixel(p.x, p.y), expected) << "target " << p.x << "," << p.y;
  }
}

TEST(DrawNinePartBitmapTest, LargerThanTheBitmapStretchesEdgesAndCentre) {
  // 7 x 7: half 3, corners 3 x 3 at the left and top, 2 x 2 at the right and bottom.
  const Bitmap source = NumberedBitmap(7, 7);
  Bitmap target = Filled(20, 20, kMarker);
  // A 7 x 7 source on a 20 x 20 target: the right corner's source columns 5 and 6 land at target
  // columns 18 and 19. Between the corners, the edges and centre come from single source rows or
  // columns stretched over the rest.
  DrawNinePartBitmap(source, target.Canvas(), {0, 0, 20, 20}, false);
  ExpectPixels(target, {
      {0, 0, 0, 0}, {2, 2, 2, 2},        // top-left corner
      {18, 0, 5, 0}, {19, 2, 6, 2},      // top-right corner, its right columns
      {0, 18, 0, 5}, {1, 19, 1, 6},      // bottom-left corner, its bottom rows
      {18, 18, 5, 5}, {19, 19, 6, 6},    // bottom-right corner
      {1, 3, 1, 3}, {1, 17, 1, 3},       // left edge samples row 3
      {19, 2 + 1, 6, 4}, {18, 17, 5, 4}, // right edge samples row 4
      {3, 0, 3, 0}, {17, 2, 4, 2},       // top edge: columns 3 and 4 stretched
      {3, 3, 3, 3}, {17, 16, 4, 3},      // centre: row 3, up to one row above the bottom corners
      {2, 19, 3, 6}, {17, 17, 4, 4},     // bottom edge from one column left and one row up
  });
}

TEST(DrawNinePartBitmapTest, SmallerThanTheBitmapCutsCornersOnTheirInnerSide) {
  const Bitmap source = NumberedBitmap(21, 21);
  Bitmap target = Filled(10, 10, kMarker);
  // The target is smaller than the source, so each corner is cut on the side facing the centre.
  // The top-left corner keeps source rows and columns 0 to 4, while the right corners draw source
  // columns 17 to 20 at target columns 6 to 9.
  DrawNinePartBitmap(source, target.Canvas(), {0, 0, 10, 10}, false);
  ExpectPixels(target, {
      {0, 0, 0, 0}, {4, 4, 4, 4},      // top-left keeps its top-left 5 x 5
      {6, 0, 17, 0}, {9, 4, 20, 4},    // top-right keeps its right-most 4 columns
      {0, 6, 0, 17}, {3, 9, 3, 20},    // bottom-left keeps its bottom 4 rows
      {4, 9, 10, 20},                  // where the bottom edge, one column further left, covers it
      {6, 6, 17, 17}, {9, 9, 20, 20},  // bottom-right
      {5, 0, 10, 0},                   // top edge, cut to its top rows
  });
}

TEST(DrawNinePartBitmapTest, MagentaIsLeftOutOfCornersOnlyWhenTransparent) {
  Bitmap source = NumberedBitmap(7, 7);
  source.Canvas().SetPixel(0, 0, kMagenta);  // a corner pixel
  source.Canvas().SetPixel(3, 3, kMagenta);  // the centre
  for (const bool transparent : {false, true}) {
    Bitmap target = Filled(20, 20, kMarker);
    // transparent decides only for the corners; at the centre pixel magenta is left out in both
    // passes.
    DrawNinePartBitmap(source, target.Canvas(), {0, 0, 20, 20}, transparent);
    EXPECT_EQ(target.Pixel(0, 0), transparent ? kMarker : kMagenta);
    EXPECT_EQ(target.Pixel(3, 3), kMarker) << "edges and centre always leave magenta out";
  }
}

// One gradient case: a fill in one direction over size lines, with from and to chosen so that only
// red and blue change.
struct GradientCase {
  const char* description;
  bool vertical;
  int size;
  std::vector<int> reds;  // of each row (vertical) or column, from 0 to 250
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.description; }

class GradientTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientTest, InterpolatesEachLine) {
  const GradientCase& c = GetParam();
  Bitmap target = Filled(8, 8, kMarker);
  // The rectangle starts at 1 and spans size lines along the gradient and 6 lines across it. It
  // fits inside the 8 x 8 target, so the line just past it can still be checked for the marker.
  const RECT rect = c.vertical ? RECT{1, 1, 7, 1 + c.size} : RECT{1, 1, 1 + c.size, 7};
  const TColor from = RGBColor(0, 40, 200), to = RGBColor(250, 40, 0);
  if (c.vertical)
    FillGradientVertical(target.Canvas(), rect, from, to);
  else
    FillGradientHorizontal(target.Canvas(), rect, from, to);
  for (int i = 0; i < c.size; ++i) {
    const TColor pixel = c.vertical ? target.Pixel(3, 1 + i) : target.Pixel(1 + i, 3);
    EXPECT_EQ(RedOf(pixel), c.reds[i]) << "line " << i;
    EXPECT_EQ(GreenOf(pixel), 40) << "line " << i;
    // Blue falls as red rises: a red of 50 expects a blue of 200 - 50 * 200 / 250 = 160.
    EXPECT_EQ(BlueOf(pixel), 200 - c.reds[i] * 200 / 250) << "line " << i;
  }
  EXPECT_EQ(c.vertical ? target.Pixel(3, 1 + c.size) : target.Pixel(1 + c.size, 3), kMarker);
}

// The last line always has the end colour, and a single line has only that. With 5 lines, the
// vertical fill repeats the start colour on row 1, while the horizontal one already steps to 50 at
// column 1.
INSTANTIATE_TEST_SUITE_P(Lines, GradientTest, ::testing::Values(
    GradientCase{"vertical_one_pixel_is_the_end_colour", true, 1, {250}},
    GradientCase{"vertical_two_pixels", true, 2, {0, 250}},
    GradientCase{"vertical_first_interior_row_repeats_the_start", true, 5, {0, 0, 50, 100, 250}},
    GradientCase{"horizontal_one_pixel", false, 1, {250}},
    GradientCase{"horizontal_two_pixels", false, 2, {0, 250}},
    GradientCase{"horizontal_first_interior_column_steps", false, 5, {0, 50, 100, 150, 250}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(GradientTest, AnEmptyRectangleDrawsNothing) {
  Bitmap target = Filled(4, 4, kMarker);
  // The vertical fill gets zero height and the horizontal one zero width; all 16 pixels must stay
  // the marker.
  FillGradientVertical(target.Canvas(), {0, 2, 4, 2}, clBlack, clWhite);
  FillGradientHorizontal(target.Canvas(), {2, 0, 2, 4}, clBlack, clWhite);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Pixel(x, y), kMarker);
}

TEST(MenuSeparatorLineTest, LeavesTheBarFreeOnItsSide) {
  for (const bool ltr : {true, false}) {
    Bitmap target = Filled(60, 10, kMarker);
    // The bar is 10 pixels wide. Left to right the line covers 14 to 57, right to left 2 to 45,
    // which is the same run mirrored by x becoming 59 - x.
    DrawMenuSeparatorLine(target.Canvas(), {0, 3, 60, 10}, clBlack, ltr, 10);
    const int first = ltr ? 14 : 2, last = ltr ? 57 : 45;  // the end pixel is not drawn
    for (int x = 0; x < 60; ++x)
      EXPECT_EQ(target.Pixel(x, 5), x >= first && x <= last ? clBlack : kMarker) << (ltr ? "ltr " : "rtl ") << x;
  }
}

// Each case names a draw routine, the resource holding the picture it is compared with, and how
// many rows are drawn.
struct MacMenuCase {
  const char* description;
  void (*draw)(Canvas&, const RECT&);
  const char* resource;
  int rows;  // the top rows of the 22 or 21 that are kept
};

void PrintTo(const MacMenuCase& c, std::ostream* os) { *os << c.description; }

class MacMenuPictureTest : public ::testing::TestWithParam<MacMenuCase> {};

// Drawn as high as the rows kept, every row is the picture's own row: the bottom rows are
// cut off, not squeezed in.
TEST_P(MacMenuPictureTest, KeepsOnlyTheTopRows) {
  const MacMenuCase& c = GetParam();
  Bitmap picture;
  // The picture comes from the test program's own resources, and it must be taller than the rows
  // drawn so that some rows are really cut off.
  picture.LoadFromResourceName(GetModuleHandleA(nullptr), c.resource);
  ASSERT_GT(picture.Height(), c.rows);
  const RECT rect{0, 0, 3, c.rows};
  Bitmap drawn = Filled(3, c.rows, kMarker);
  c.draw(drawn.Canvas(), rect);
  for (int y = 0; y < c.rows; ++y) {
    // Every drawn column is compared with column 0 of the same picture row.
    for (int x = 0; x < 3; ++x) ASSERT_EQ(drawn.Pixel(x, y), picture.Pixel(0, y)) << x << "," << y;
  }
  // The whole picture squeezed into the same rows would look otherwise, so the check above
  // can tell the two apart.
  Bitmap squeezed = Filled(3, c.rows, kMarker);
  // StretchDraw scales all of the picture's rows into rect, giving the squeezed image to set
  // against the picture.
  squeezed.Canvas().StretchDraw(rect, picture);
  bool differs = false;
  for (int y = 0; y < c.rows; ++y) differs = differs || squeezed.Pixel(0, y) != picture.Pixel(0, y);
  EXPECT_TRUE(differs);
}

INSTANTIATE_TEST_SUITE_P(Routines, MacMenuPictureTest, ::testing::Values(
    MacMenuCase{"item", StretchMacMenuItem, "MACOS_MENU_BAR", 20},
    MacMenuCase{"separator", StretchMacMenuSeparator, "MACOS_MENU_BAR", 12},
    MacMenuCase{"select", StretchMacMenuSelect, "MACOS_MENU_SELECT", 20}),
    [](const auto& info) { return std::string(info.param.description); });

class FitTextTest : public ::testing::Test {
 protected:
  // The surface exists only to provide a canvas whose font, Tahoma at height -11, decides every
  // text width below.
  FitTextTest() {
    surface_.SetSize(10, 10);
    surface_.Canvas().Font().SetName("Tahoma");
    surface_.Canvas().Font().SetHeight(-11);
  }
  Canvas& canvas() { return surface_.Canvas(); }
  Bitmap surface_;
};

TEST_F(FitTextTest, TextThatFitsIsUnchanged) {
  const std::string caption = "Tarnwick";
  // A limit exactly equal to the text's own width returns the text with no ellipsis.
  EXPECT_EQ(FitTextWithEllipsis(canvas(), caption, canvas().TextWidth(caption)), caption);
}

TEST_F(FitTextTest, ALongTextGetsTheShortestPrefixThatReachesTheLimit) {
  const std::string caption = "Tarnwick dynamic DNS client";
  // The limit is the width of a sample shortened caption. The exact prefix depends on the font's
  // widths, so the checks below hold for whatever prefix comes out.
  const int limit = canvas().TextWidth("Tarnwick dyn...");
  const std::string fitted = FitTextWithEllipsis(canvas(), caption, limit);
  ASSERT_GE(fitted.size(), 4u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  const std::string prefix = fitted.substr(0, fitted.size() - 3);
  EXPECT_EQ(caption.rfind(prefix, 0), 0u) << fitted;
  // The result may be wider than the limit: it is the shortest prefix whose width with the
  // ellipsis reaches the limit, so one character fewer must fall short.
  EXPECT_GE(canvas().TextWidth(fitted), limit);
  EXPECT_LT(canvas().TextWidth(prefix.substr(0, prefix.size() - 1) + "..."), limit);
}

TEST_F(FitTextTest, ATinyLimitStillKeepsTheFirstCharacter) {
  // Even when the ellipsis alone exceeds the limit, one character is kept before it.
  EXPECT_EQ(FitTextWithEllipsis(canvas(), "Tarnwick", 1), "T...");
  // "动态域名" in GBK: the first character is two bytes and stays whole.
  EXPECT_EQ(FitTextWithEllipsis(canvas(), "\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb", 1), "\xb6\xaf...");
}

TEST(PointInRectTest, AllFourEdgesCountAsInside) {
  const RECT r{10, 20, 30, 40};
  // The right column 30 and the bottom row 40 count as inside; only points beyond them are
  // outside.
  EXPECT_TRUE(PointInRect({10, 20}, r));
  EXPECT_TRUE(PointInRect({30, 40}, r));
  EXPECT_TRUE(PointInRect({30, 25}, r));
  EXPECT_FALSE(PointInRect({31, 25}, r));
  EXPECT_FALSE(PointInRect({15, 19}, r));
}

}  // namespace
