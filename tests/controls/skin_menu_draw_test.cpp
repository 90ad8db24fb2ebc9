/*
 * Checks DrawSkinMenuItem pixel by pixel. Each test draws one item into a picture prefilled with
 * kUntouched, using the distinct-colour style, then counts colours in regions to prove what was
 * painted where. The fixture owns a copy of the style that tests may change before drawing, and a
 * one-cell user image list in a colour of its own. Draw passes that list only when asked, but
 * always passes the check-mark images. Expected positions are given for a 200 by 21 item with a
 * 26-pixel bar, mirrored for right-to-left drawing, and a parameterised suite covers separators in
 * both directions.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/popup_menu.h"
#include "controls/skin_menu_item.h"
#include "tests/controls/menu_pictures.h"
#include "toolkit/graphics/image_list.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 21;
// Must match bar_width in DistinctStyle, since every bar region below is computed from it.
constexpr int kBar = 26;
// A colour the style never uses, so any pixel of it came from the user image.
constexpr TColor kImageColor = RGBColor(0, 200, 200);

class DrawSkinMenuItemTest : public ::testing::Test {
 protected:
  // Builds one solid 16 x 16 image at index 0, so a drawn image can be counted exactly. Any index
  // above 0 lies outside the list.
  DrawSkinMenuItemTest() {
    Bitmap cell;
    cell.SetSize(16, 16);
    FillRectColor(cell.Canvas(), {0, 0, 16, 16}, kImageColor);
    user_images_.Add(cell);
  }
  // Each call draws into a fresh picture, so two draws can be compared. When with_images is false,
  // a null user list is passed, which leaves only the check mark to draw.
  ItemPicture Draw(const TMenuItem& item, bool selected, bool left_to_right = true, bool with_images = false,
                   int height = kHeight) {
    ItemPicture picture(kWidth, height);
    DrawInto(picture, style_, {with_images ? &user_images_ : nullptr, &CheckMarkImages()}, item, selected,
             left_to_right);
    return picture;
  }

  // A per-test copy: a test changes it before Draw, and the change affects only the later draws of
  // that test.
  SkinMenuStyle style_ = DistinctStyle();
  ImageList user_images_{16, 16};
};

TEST_F(DrawSkinMenuItemTest, UnselectedItemIsBarThenItemColourAndNothingElse) {
  const auto item = MakeItem("");
  const ItemPicture picture = Draw(*item, false);
  // An empty caption leaves only the two fills: 26 x 21 bar pixels and 174 x 21 item pixels, which
  // together cover the whole picture.
  EXPECT_EQ(picture.Count(style_.bar_color, 0, 0, kBar, kHeight), kBar * kHeight);
  EXPECT_EQ(picture.Count(style_.color, kBar, 0, kWidth, kHeight), (kWidth - kBar) * kHeight);
}

TEST_F(DrawSkinMenuItemTest, SelectedItemIsAFramedBoxOverTheBarToo) {
  const auto item = MakeItem("");
  const ItemPicture picture = Draw(*item, true);
  // A one-pixel frame round the whole 200 x 21 item: two full rows of 200 plus two columns of 19
  // between them, 438 pixels.
  const int frame = 2 * kWidth + 2 * (kHeight - 2);
  EXPECT_EQ(picture.Count(style_.selected_border_color, 0, 0, kWidth, kHeight), frame);
  for (const int x : {0, kWidth - 1}) EXPECT_EQ(picture.At(x, 10), style_.selected_border_color) << x;
  for (const int y : {0, kHeight - 1}) EXPECT_EQ(picture.At(5, y), style_.selected_border_color) << y;
  // The inside, 198 x 19, is all selected colour, so the selection covers the bar as well.
  EXPECT_EQ(picture.Count(style_.selected_color, 1, 1, kWidth - 1, kHeight - 1), (kWidth - 2) * (kHeight - 2));
}

TEST_F(DrawSkinMenuItemTest, SelectedTextTakesTheSelectedFontColour) {
  const auto item = MakeItem("Open");
  // The text colour follows the selection, and a plain draw must not use the selected font colour
  // anywhere.
  EXPECT_GT(Draw(*item, true).Count(style_.selected_font_color, 0, 0, kWidth, kHeight), 0);
  const ItemPicture plain = Draw(*item, false);
  EXPECT_GT(plain.Count(style_.font_color, 0, 0, kWidth, kHeight), 0);
  EXPECT_EQ(plain.Count(style_.selected_font_color, 0, 0, kWidth, kHeight), 0);
}

TEST_F(DrawSkinMenuItemTest, SelectedDisabledItemLooksUnselectedWithGreyText) {
  const auto item = MakeItem("Open");
  item->SetEnabled(false);
  const ItemPicture selected = Draw(*item, true);
  const ItemPicture unselected = Draw(*item, false);
  // Selection must change nothing, pixel for pixel, when the item is disabled.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(selected.At(x, y), unselected.At(x, y)) << x << "," << y;
  EXPECT_EQ(selected.Count(style_.selected_color, 0, 0, kWidth, kHeight), 0);
  // Disabled text is drawn in clGray and is searched for only to the right of the bar.
  EXPECT_GT(selected.Count(clGray, kBar, 0, kWidth, kHeight), 0);
  EXPECT_EQ(selected.Count(style_.font_color, 0, 0, kWidth, kHeight), 0);
  EXPECT_EQ(selected.Count(style_.selected_font_color, 0, 0, kWidth, kHeight), 0);
}

TEST_F(DrawSkinMenuItemTest, EqualBarColoursGiveAFlatBar) {
  const auto item = MakeItem("");
  // Equal start and end colours must give exactly one colour, with no rounding from a blend.
  style_.bar_color = style_.bar_to_color = RGBColor(10, 120, 30);
  const ItemPicture picture = Draw(*item, false);
  EXPECT_EQ(picture.Count(RGBColor(10, 120, 30), 0, 0, kBar, kHeight), kBar * kHeight);
}

TEST_F(DrawSkinMenuItemTest, DifferentBarColoursGiveALeftToRightGradientAcrossTheBar) {
  const auto item = MakeItem("");
  style_.bar_color = RGBColor(0, 0, 0);
  style_.bar_to_color = RGBColor(250, 0, 0);
  const ItemPicture picture = Draw(*item, false);
  EXPECT_EQ(picture.At(0, 10), RGBColor(0, 0, 0));
  EXPECT_EQ(picture.At(kBar - 1, 10), RGBColor(250, 0, 0));
  // Each bar column is sampled at row 0 and must fill its whole height. Red never falls from left
  // to right, and green stays 0.
  int previous = -1;
  for (int x = 0; x < kBar; ++x) {
    const TColor column = picture.At(x, 0);
    EXPECT_EQ(picture.Count(column, x, 0, x + 1, kHeight), kHeight) << "column " << x << " is one colour";
    EXPECT_EQ(GreenOf(column), 0);
    EXPECT_GE(RedOf(column), previous) << "column " << x;
    previous = RedOf(column);
  }
  // The middle column lies strictly between the two end colours, so the bar is a blend and not a
  // step.
  EXPECT_GT(RedOf(picture.At(kBar / 2, 10)), 0);
  EXPECT_LT(RedOf(picture.At(kBar / 2, 10)), 250);
  // The gradient stops at the bar: the first column after it is item colour.
  EXPECT_EQ(picture.At(kBar, 10), style_.color);
}

// One row of the separator table: which columns belong to the bar and which carry the line, for
// one direction.
struct SeparatorCase {
  const char* description;
  bool left_to_right;
  int bar_left, bar_right;    // columns of the bar, [left, right)
  int line_left, line_right;  // columns of the line on row 2, [left, right)
};

// Lets gtest name a case by its description in failure output.
void PrintTo(const SeparatorCase& c, std::ostream* out) { *out << c.description; }

class SeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorTest, BarItemColourAndOneLineTwoRowsDown) {
  const SeparatorCase& c = GetParam();
  const SkinMenuStyle style = DistinctStyle();
  const auto line = MakeItem("-");
  line->SetChecked(true);  // a separator shows nothing but its line
  ItemPicture picture(kWidth, 5);
  // Drawn as selected as well. The expected picture holds no selection colours, so a separator
  // ignores selection.
  DrawInto(picture, style, {nullptr, &CheckMarkImages()}, *line, true, c.left_to_right);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool bar = x >= c.bar_left && x < c.bar_right;
      const bool on_line = y == 2 && x >= c.line_left && x < c.line_right;
      // Every pixel must be one of three colours, and the line lies only on row 2, the middle row
      // of the 5-pixel separator.
      const TColor expected = bar ? style.bar_color : on_line ? style.separator_color : style.color;
      ASSERT_EQ(picture.At(x, y), expected) << x << "," << y;
    }
  }
}

// Left to right, the bar covers columns 0..25 and the line runs 30..197, four pixels after the bar
// and two short of the edge. Right to left mirrors this: the bar covers 174..199 and the line runs
// 2..169.
INSTANTIATE_TEST_SUITE_P(Table, SeparatorTest,
                         ::testing::Values(SeparatorCase{"left_to_right", true, 0, kBar, kBar + 4, kWidth - 2},
                                           SeparatorCase{"right_to_left", false, kWidth - kBar, kWidth, 2,
                                                         kWidth - kBar - 4}),
                         [](const auto& info) { return std::string(info.param.description); });

// MacOS fills items from its own pictures. Nothing may stay untouched, and neither the style's bar
// colour nor its selected colour may appear, at the MacOS heights of 20 and 12.
TEST_F(DrawSkinMenuItemTest, MacOSDrawsItsPicturesInsteadOfBarAndColours) {
  style_.ui_style = TsuiUIStyle::MacOS;
  const auto item = MakeItem("");
  const ItemPicture plain = Draw(*item, false, true, false, 20);
  const ItemPicture selected = Draw(*item, true, true, false, 20);
  const auto line = MakeItem("-");
  const ItemPicture separator = Draw(*line, false, true, false, 12);
  for (const ItemPicture* picture : {&plain, &selected, &separator}) {
    EXPECT_EQ(picture->Count(kUntouched, 0, 0, kWidth, picture->Height()), 0);
    EXPECT_EQ(picture->Count(style_.bar_color, 0, 0, kWidth, picture->Height()), 0);
    EXPECT_EQ(picture->Count(style_.selected_color, 0, 0, kWidth, picture->Height()), 0);
  }
  int differing = 0;
  // Column 100 is compared between the plain and selected draws to show that the selection uses a
  // different picture.
  for (int y = 0; y < 20; ++y) differing += plain.At(100, y) != selected.At(100, y) ? 1 : 0;
  EXPECT_GT(differing, 0) << "the selection picture differs from the item picture";
}

TEST_F(DrawSkinMenuItemTest, CheckedItemWithoutImageShowsTheMarkThreePixelsDown) {
  const auto item = MakeItem("");
  item->SetChecked(true);
  const ItemPicture picture = Draw(*item, false);
  // Ink is counted in the 16 x 16 cell at (4, 3), that is columns 4..19 and rows 3..18, and means
  // anything that is not bar colour.
  const int mark = picture.Ink(style_.bar_color, 4, 3, 20, 19);
  EXPECT_GT(picture.Count(clBlack, 4, 3, 20, 19), 0);
  // Everything outside the 16 x 16 cell at (4, 3) is background.
  EXPECT_EQ(picture.Ink(style_.bar_color, 0, 0, kBar, kHeight), mark);
  EXPECT_EQ(picture.Count(style_.color, kBar, 0, kWidth, kHeight), (kWidth - kBar) * kHeight);
  // (2, 1) is where an image box's frame would be, as the boxed-image test shows.
  EXPECT_EQ(picture.At(2, 1), style_.bar_color) << "no image box";
}

TEST_F(DrawSkinMenuItemTest, DisabledCheckedItemShowsAGreyedMark) {
  const auto item = MakeItem("");
  item->SetChecked(true);
  item->SetEnabled(false);
  const ItemPicture picture = Draw(*item, false);
  EXPECT_GT(picture.Ink(style_.bar_color, 4, 3, 20, 19), 0);
  // The greyed mark leaves ink in the cell but no pure black anywhere.
  EXPECT_EQ(picture.Count(clBlack, 0, 0, kWidth, kHeight), 0);
}

TEST_F(DrawSkinMenuItemTest, CheckedItemWithImageShowsTheImageOnAFramedSelectedColourBox) {
  const auto item = MakeItem("");
  item->SetChecked(true);
  item->SetImageIndex(0);
  // Being checked and having an image gives the boxed drawing, whose frame is clBlack.
  const ItemPicture picture = Draw(*item, false, true, true);
  // Frame (2, 1)-(21, 20) exclusive, box (3, 2)-(20, 19), image (4, 3)-(20, 19).
  for (const int y : {1, 10, 19}) {
    EXPECT_EQ(picture.At(2, y), clBlack) << y;
    EXPECT_EQ(picture.At(20, y), clBlack) << y;
  }
  for (const int x : {2, 10, 20}) {
    EXPECT_EQ(picture.At(x, 1), clBlack) << x;
    EXPECT_EQ(picture.At(x, 19), clBlack) << x;
  }
  // Each strip is 17 pixels long: column 3 over rows 2..18, and row 2 over columns 3..19.
  EXPECT_EQ(picture.Count(style_.selected_color, 3, 2, 4, 19), 17) << "box column left of the image";
  EXPECT_EQ(picture.Count(style_.selected_color, 3, 2, 20, 3), 17) << "box row above the image";
  EXPECT_EQ(picture.Count(kImageColor, 4, 3, 20, 19), 16 * 16);
  // Just outside the frame on the left, right and bottom, the bar shows through.
  EXPECT_EQ(picture.At(1, 10), style_.bar_color);
  EXPECT_EQ(picture.At(21, 10), style_.bar_color);
  EXPECT_EQ(picture.At(10, 20), style_.bar_color);
}

TEST_F(DrawSkinMenuItemTest, UncheckedImageHasNoBoxAndDisabledImageIsGreyed) {
  const auto item = MakeItem("");
  item->SetImageIndex(0);
  const ItemPicture picture = Draw(*item, false, true, true);
  // Without a check, the image is drawn alone, and the frame and box positions keep the bar
  // colour.
  EXPECT_EQ(picture.Count(kImageColor, 4, 3, 20, 19), 16 * 16);
  EXPECT_EQ(picture.At(2, 10), style_.bar_color);
  EXPECT_EQ(picture.At(3, 2), style_.bar_color);
  item->SetEnabled(false);
  const ItemPicture greyed = Draw(*item, false, true, true);
  EXPECT_EQ(greyed.Count(kImageColor, 0, 0, kWidth, kHeight), 0);
  // Greyed, all 256 cell pixels differ from the bar, yet none keeps the image colour.
  EXPECT_EQ(greyed.Ink(style_.bar_color, 4, 3, 20, 19), 16 * 16);
}

TEST_F(DrawSkinMenuItemTest, ImageIndexBeyondTheListFallsBackToTheCheckMark) {
  const auto item = MakeItem("");
  item->SetChecked(true);
  // Index 5 is past the one-image list, so the item draws as if it had no image: the mark appears,
  // but no box and no selected colour.
  item->SetImageIndex(5);
  const ItemPicture picture = Draw(*item, false, true, true);
  EXPECT_GT(picture.Count(clBlack, 4, 3, 20, 19), 0);
  EXPECT_EQ(picture.At(2, 1), style_.bar_color);
  EXPECT_EQ(picture.Count(style_.selected_color, 0, 0, kWidth, kHeight), 0);
}

TEST_F(DrawSkinMenuItemTest, LeftToRightPlacesCaptionAfterTheBarAndShortcutAtTheRight) {
  const auto item = MakeItem("Open");
  const ItemPicture caption = Draw(*item, false);
  // The caption starts 4 to 8 pixels after the bar and ends in the left half.
  const int first = caption.FirstInkColumn(style_.color, kBar, kWidth);
  EXPECT_GE(first, kBar + 4);
  EXPECT_LE(first, kBar + 8);
  EXPECT_LT(caption.LastInkColumn(style_.color, kBar, kWidth), kWidth / 2);

  const auto shortcut_only = MakeItem("");
  shortcut_only->SetShortCut(ShortCut('S', scCtrl));
  const ItemPicture shortcut = Draw(*shortcut_only, false);
  const int last = shortcut.LastInkColumn(style_.color, kBar, kWidth);
  // The shortcut text ends within 4 pixels before a 16-pixel right margin and lies wholly in the
  // right half.
  EXPECT_LT(last, kWidth - 16);
  EXPECT_GE(last, kWidth - 16 - 4);
  EXPECT_GT(shortcut.FirstInkColumn(style_.color, kBar, kWidth), kWidth / 2);
}

TEST_F(DrawSkinMenuItemTest, RightToLeftMirrorsBarCaptionAndMark) {
  const auto item = MakeItem("Open");
  item->SetChecked(true);
  const ItemPicture picture = Draw(*item, false, false);
  // Nothing to the left of the mirrored bar at 174 is bar colour.
  EXPECT_EQ(picture.Count(style_.bar_color, 0, 0, kWidth - kBar, kHeight), 0);
  // The mark sits in the bar at Right - 20, alone; the caption ends four pixels left of
  // the bar.
  EXPECT_GT(picture.Count(clBlack, kWidth - 20, 3, kWidth - 4, 19), 0);
  EXPECT_EQ(picture.Ink(style_.bar_color, kWidth - kBar, 0, kWidth, kHeight),
            picture.Ink(style_.bar_color, kWidth - 20, 3, kWidth - 4, 19));
  // The caption's last ink column must be 166..169, ending before the gap left of column 174, and
  // its first ink must lie in the right half.
  const int last = picture.LastInkColumn(style_.color, 0, kWidth - kBar);
  EXPECT_LT(last, kWidth - kBar - 4);
  EXPECT_GE(last, kWidth - kBar - 8);
  EXPECT_GT(picture.FirstInkColumn(style_.color, 0, kWidth - kBar), kWidth / 2);
}

TEST_F(DrawSkinMenuItemTest, RightToLeftShortcutStartsAfterTheBarWidth) {
  const auto shortcut_only = MakeItem("");
  shortcut_only->SetShortCut(ShortCut('S', scCtrl));
  const ItemPicture shortcut = Draw(*shortcut_only, false, false);
  // Mirrored, the shortcut starts at columns 30..34, counted from the left edge, and stays in the
  // left half.
  const int first = shortcut.FirstInkColumn(style_.color, 0, kWidth - kBar);
  EXPECT_GE(first, kBar + 4);
  EXPECT_LE(first, kBar + 8);
  EXPECT_LT(shortcut.LastInkColumn(style_.color, 0, kWidth - kBar), kWidth / 2);
}

TEST_F(DrawSkinMenuItemTest, DefaultItemIsBold) {
  const auto item = MakeItem("Open file");
  const ItemPicture normal = Draw(*item, false);
  item->SetDefault(true);
  const ItemPicture bold = Draw(*item, false);
  // Bold glyphs add ink and widen the caption, so both the ink count and the last ink column must
  // grow.
  EXPECT_GT(bold.Ink(style_.color, kBar, 0, kWidth, kHeight), normal.Ink(style_.color, kBar, 0, kWidth, kHeight));
  EXPECT_GT(bold.LastInkColumn(style_.color, kBar, kWidth), normal.LastInkColumn(style_.color, kBar, kWidth));
}

TEST_F(DrawSkinMenuItemTest, OwnFontIsUsedWhenTheSystemFontIsOff) {
  const auto item = MakeItem("Open");
  // With use_system_font off, font_name and font_size decide the font, so the larger size must
  // push the caption's end further right.
  style_.use_system_font = false;
  style_.font_name = "Arial";
  style_.font_size = 8;
  const ItemPicture small = Draw(*item, false);
  style_.font_size = 14;
  const ItemPicture large = Draw(*item, false);
  EXPECT_GT(large.LastInkColumn(style_.color, kBar, kWidth), small.LastInkColumn(style_.color, kBar, kWidth));
}

}  // namespace
