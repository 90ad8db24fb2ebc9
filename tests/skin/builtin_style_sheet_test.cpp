// The whole built-in style sheet, all 48 elements of all five styles, written out as the
// style sheet gives it and compared cell by cell with the table the program carries.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "skin/builtin_style_table.h"

namespace {

// One element: its number, its kind and the cells for MacOS, WinXP, DeepBlue, Protein and
// BlueGlass as the sheet writes them (a resource name, "0x..." colour, integer, true/false).
struct SheetRow {
  // One-based: the test requires row i to hold element i + 1.
  int element;
  // Decides how ExpectedValue reads the cells and whether a resource name is expected.
  BuiltInKind kind;
  // Indexed by style minus one, so style 1 reads the MacOS cell.
  std::array<const char*, 5> cells;
};

// Every element is listed, spares included, because the row count must equal kBuiltInElementCount.
// A spare bitmap's empty cell means the table entry must carry an empty resourceName.
const SheetRow kSheet[] = {
    // ButtonImage
    {1, BuiltInKind::Bitmap, {"MACOS_BUTTON", "WINXP_BUTTON", "DEEPBLUE_BUTTON", "PROTEIN_BUTTON", "BLUEGLASS_BUTTON"}},
    // ButtonTransparent
    {2, BuiltInKind::Boolean, {"true", "false", "false", "false", "true"}},
    // CheckBoxImage
    {3,
     BuiltInKind::Bitmap,
     {"MACOS_CHECKBOX", "WINXP_CHECKBOX", "DEEPBLUE_CHECKBOX", "PROTEIN_CHECKBOX", "BLUEGLASS_CHECKBOX"}},
    // RadioButtonImage
    {4,
     BuiltInKind::Bitmap,
     {"MACOS_RADIOBUTTON", "WINXP_RADIOBUTTON", "DEEPBLUE_RADIOBUTTON", "PROTEIN_RADIOBUTTON",
      "BLUEGLASS_RADIOBUTTON"}},
    // TitleButtonsImage
    {5,
     BuiltInKind::Bitmap,
     {"MACOS_TITLEBTN", "WINXP_TITLEBTN", "DEEPBLUE_TITLEBTN", "PROTEIN_TITLEBTN", "BLUEGLASS_TITLEBTN"}},
    // TitleButtonsTransparent
    {6, BuiltInKind::Boolean, {"false", "false", "false", "true", "true"}},
    // TitleLeftButtonOffsetX
    {7, BuiltInKind::Integer, {"3", "2", "0", "0", "4"}},
    // TitleRightButtonOffsetX
    {8, BuiltInKind::Integer, {"-2", "-2", "0", "0", "-3"}},
    // TitleButtonTop
    {9, BuiltInKind::Integer, {"4", "5", "2", "2", "6"}},
    // TitleLeftImage
    {10,
     BuiltInKind::Bitmap,
     {"MACOS_TITLE_LEFT", "WINXP_TITLE_LEFT", "DEEPBLUE_TITLE_LEFT", "PROTEIN_TITLE_LEFT", "BLUEGLASS_TITLE_LEFT"}},
    // TitleClientImage
    {11,
     BuiltInKind::Bitmap,
     {"MACOS_TITLE_CLIENT", "WINXP_TITLE_CLIENT", "DEEPBLUE_TITLE_CLIENT", "PROTEIN_TITLE_CLIENT",
      "BLUEGLASS_TITLE_CLIENT"}},
    // TitleRightImage
    {12,
     BuiltInKind::Bitmap,
     {"MACOS_TITLE_RIGHT", "WINXP_TITLE_RIGHT", "DEEPBLUE_TITLE_RIGHT", "PROTEIN_TITLE_RIGHT",
      "BLUEGLASS_TITLE_RIGHT"}},
    // FormMinWidth
    {13, BuiltInKind::Integer, {"130", "150", "130", "130", "270"}},
    // FormRoundCorner
    {14, BuiltInKind::Integer, {"0", "13", "0", "0", "11"}},
    // FormColor
    {15, BuiltInKind::Colour, {"0xE7E7E7", "0xDEEBEF", "0xE8E8E8", "0xFBFBFB", "0xE7E7E7"}},
    // FormBorderColor
    {16, BuiltInKind::Colour, {"0x7F7F7F", "0xC82C00", "0x000000", "0x000000", "0x000000"}},
    // FormBorderWidth
    {17, BuiltInKind::Integer, {"1", "3", "1", "1", "1"}},
    // MenuSelectedBorderColor
    {18, BuiltInKind::Colour, {"0xC47339", "0xC66931", "0xA04A44", "0xC4302D", "0xEC5E5E"}},
    // MenuSelectedColor
    {19, BuiltInKind::Colour, {"0xC47339", "0xEFD3C6", "0xA04A44", "0xC4302D", "0xEC5E5E"}},
    // MenuSelectedFontColor
    {20, BuiltInKind::Colour, {"0xFFFFFF", "0x000000", "0xFFFFFF", "0xFFFFFF", "0xFFFFFF"}},
    // MenuItemColor
    {21, BuiltInKind::Colour, {"0x000000", "0xFFFFFF", "0xFFFFFF", "0xFFFFFF", "0xE7E7E7"}},
    // MenuFontColor
    {22, BuiltInKind::Colour, {"0x000000", "0x000000", "0x000000", "0x000000", "0x000000"}},
    // MenuLeftBarColor
    {23, BuiltInKind::Colour, {"0x000000", "0xCED3D6", "0xCED3D6", "0xCED3D6", "0xCED3D6"}},
    // ProgressBarImage
    {24,
     BuiltInKind::Bitmap,
     {"MACOS_PROGRESSBAR", "WINXP_PROGRESSBAR", "DEEPBLUE_PROGRESSBAR", "PROTEIN_PROGRESSBAR",
      "BLUEGLASS_PROGRESSBAR"}},
    // ControlBorderColor
    {25, BuiltInKind::Colour, {"0x7F7F7F", "0x686868", "0x000000", "0x000000", "0x000000"}},
    // (spare colour)
    {26, BuiltInKind::Colour, {"0xE7E7E7", "0xDEEBEF", "0xE8E8E8", "0xFBFBFB", "0xE7E7E7"}},
    // (spare colour)
    {27, BuiltInKind::Colour, {"0x000000", "0xCF4602", "0x000000", "0x000000", "0x000000"}},
    // TrackBarImage
    {28,
     BuiltInKind::Bitmap,
     {"MACOS_TRACKBAR_BAR", "WINXP_TRACKBAR_BAR", "DEEPBLUE_TRACKBAR_BAR", "PROTEIN_TRACKBAR_BAR",
      "BLUEGLASS_TRACKBAR_BAR"}},
    // TrackBarSliderImage
    {29,
     BuiltInKind::Bitmap,
     {"MACOS_TRACKBAR_SLIDER", "WINXP_TRACKBAR_SLIDER", "DEEPBLUE_TRACKBAR_SLIDER", "PROTEIN_TRACKBAR_SLIDER",
      "BLUEGLASS_TRACKBAR_SLIDER"}},
    // TrackBarVSliderImage
    {30,
     BuiltInKind::Bitmap,
     {"MACOS_TRACKBAR_SLIDER_V", "WINXP_TRACKBAR_SLIDER_V", "DEEPBLUE_TRACKBAR_SLIDER_V", "PROTEIN_TRACKBAR_SLIDER_V",
      "BLUEGLASS_TRACKBAR_SLIDER_V"}},
    // (spare colour)
    {31, BuiltInKind::Colour, {"0xC9C9C9", "0xF9F9F9", "0xF5F5F5", "0xF5F5F5", "0xF4F4F4"}},
    // ScrollBarButtonImage
    {32,
     BuiltInKind::Bitmap,
     {"MACOS_SCROLLBAR_BUTTON", "WINXP_SCROLLBAR_BUTTON", "DEEPBLUE_SCROLLBAR_BUTTON", "PROTEIN_SCROLLBAR_BUTTON",
      "BLUEGLASS_SCROLLBAR_BUTTON"}},
    // ScrollBarTrackImage
    {33,
     BuiltInKind::Bitmap,
     {"MACOS_SCROLLBAR_TRACK", "WINXP_SCROLLBAR_TRACK", "DEEPBLUE_SCROLLBAR_TRACK", "PROTEIN_SCROLLBAR_TRACK",
      "BLUEGLASS_SCROLLBAR_TRACK"}},
    // CheckListImage
    {34,
     BuiltInKind::Bitmap,
     {"MACOS_CHECKLIST", "WINXP_CHECKLIST", "DEEPBLUE_CHECKLIST", "PROTEIN_CHECKLIST", "BLUEGLASS_CHECKLIST"}},
    // (spare colour)
    {35, BuiltInKind::Colour, {"0x474747", "0xC66931", "0x474747", "0x474747", "0x474747"}},
    // (spare colour)
    {36, BuiltInKind::Colour, {"0xEFEFEF", "0xEFD3C6", "0xEFEFEF", "0xEFEFEF", "0xEFEFEF"}},
    // (spare colour)
    {37, BuiltInKind::Colour, {"0xD8D8D8", "0xE1AC93", "0xD8D8D8", "0xD8D8D8", "0xD8D8D8"}},
    // ScrollButtonImage
    {38,
     BuiltInKind::Bitmap,
     {"MACOS_SCROLLBUTTON", "WINXP_SCROLLBUTTON", "MORE_SCROLLBUTTON", "MORE_SCROLLBUTTON", "MORE_SCROLLBUTTON"}},
    // TabImage
    {39, BuiltInKind::Bitmap, {"MACOS_TAB", "WINXP_TAB", "DEEPBLUE_TAB", "PROTEIN_TAB", "BLUEGLASS_TAB"}},
    // TabLineImage
    {40,
     BuiltInKind::Bitmap,
     {"MACOS_TAB_LINE", "WINXP_TAB_LINE", "DEEPBLUE_TAB_LINE", "PROTEIN_TAB_LINE", "BLUEGLASS_TAB_LINE"}},
    // SideChannelHandleImage
    {41,
     BuiltInKind::Bitmap,
     {"MACOS_SIDECHENNEL_HANDLE", "WINXP_SIDECHENNEL_HANDLE", "DEEPBLUE_SIDECHENNEL_HANDLE",
      "PROTEIN_SIDECHENNEL_HANDLE", "BLUEGLASS_SIDECHENNEL_HANDLE"}},
    // SideChannelBarImage
    {42,
     BuiltInKind::Bitmap,
     {"MACOS_SIDECHENNEL_BAR", "WINXP_SIDECHENNEL_BAR", "DEEPBLUE_SIDECHENNEL_BAR", "PROTEIN_SIDECHENNEL_BAR",
      "BLUEGLASS_SIDECHENNEL_BAR"}},
    // (spare bitmap)
    {43, BuiltInKind::Bitmap, {"", "", "", "", ""}},
    // (spare colour)
    {44, BuiltInKind::Colour, {"0x000000", "0xFFFFFF", "0xFFFFFF", "0xFFFFFF", "0xFFFFFF"}},
    // (spare bitmap)
    {45, BuiltInKind::Bitmap, {"", "", "", "", ""}},
    // (spare bitmap)
    {46, BuiltInKind::Bitmap, {"", "", "", "", ""}},
    // (spare integer)
    {47, BuiltInKind::Integer, {"0", "0", "0", "0", "0"}},
    // (spare colour)
    {48, BuiltInKind::Colour, {"0xE7E7E7", "0xDEEBEF", "0xE8E8E8", "0xFBFBFB", "0xE7E7E7"}},
};

// Turns a cell into the number the table's value field must hold for that kind.
std::int32_t ExpectedValue(BuiltInKind kind, const std::string& cell) {
  switch (kind) {
    // A bitmap is checked by its resource name instead, so its value must be zero.
    case BuiltInKind::Bitmap:
      return 0;
    case BuiltInKind::Boolean:
      // Only the exact text "true" gives 1; any other cell gives 0.
      return cell == "true" ? 1 : 0;
    case BuiltInKind::Colour:
      // Base 16 also accepts the "0x" prefix, so "0xC82C00" gives 13118464. Every colour cell is
      // at most 0xFFFFFF, so the cast keeps the value.
      return static_cast<std::int32_t>(std::stoul(cell, nullptr, 16));
    case BuiltInKind::Integer:
      // Signed, so "-2" gives -2.
      return std::stoi(cell);
  }
  // Reached only for a kind the switch does not list.
  return -1;
}

TEST(BuiltInStyleSheetTest, EveryCellOfEveryStyleMatchesTheSheet) {
  // The sheet and the table must hold the same number of elements before any cell is compared.
  ASSERT_EQ(std::size(kSheet), static_cast<std::size_t>(kBuiltInElementCount));
  int cells = 0;
  for (std::size_t row = 0; row < std::size(kSheet); ++row) {
    const SheetRow& sheet = kSheet[row];
    // Stops at the first row out of place, so no element is skipped or listed twice.
    ASSERT_EQ(sheet.element, static_cast<int>(row) + 1) << "the sheet lists every element in order";
    // Styles are one-based like elements, matching the cell order MacOS to BlueGlass.
    for (std::uint8_t style = 1; style <= 5; ++style) {
      const std::string cell = sheet.cells[style - 1];
      // Looked up by style and element number, both one-based.
      const BuiltInEntry entry = LookupBuiltInEntry(style, sheet.element);
      // Names the failing cell in every message below.
      const std::string where = "element " + std::to_string(sheet.element) + ", style " + std::to_string(style);
      EXPECT_EQ(entry.kind, sheet.kind) << where;
      EXPECT_EQ(entry.value, ExpectedValue(sheet.kind, cell)) << where;
      // Entries of any kind other than Bitmap must carry an empty resource name.
      EXPECT_EQ(std::string(entry.resourceName), sheet.kind == BuiltInKind::Bitmap ? cell : "") << where;
      ++cells;
    }
  }
  // 48 elements times 5 styles confirms that every cell was visited.
  EXPECT_EQ(cells, 240);
}

}  // namespace
