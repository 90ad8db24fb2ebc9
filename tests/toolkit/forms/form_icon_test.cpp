// A form's icon and its close event, as a stored description gives them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/components/description_reader.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/icon_file.h"
#include "toolkit/graphics/bitmap.h"

namespace {

// TColor keeps red in its low byte and blue in its high byte, as the shifts in IcoFile show, so
// these two constants come out as pure red and pure blue pixels.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Stores the value little-endian, low byte first, as the icon and bitmap headers store their
// numbers: 0x0116 becomes 16 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Two little-endian words, low half first, so 40 is written as 28 00 00 00.
void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutWord(out, static_cast<std::uint16_t>(value));
  PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// An .ico file of one side x side image, 32 bits, every pixel opaque in the colour.
std::vector<std::uint8_t> IcoFile(TColor color, int side) {
  // The image starts with a 40-byte bitmap header: size 40, width, doubled height, one plane, 32
  // bits, then six zero dwords for compression, image size, two resolutions and two colour counts.
  std::vector<std::uint8_t> image;
  PutDword(image, 40);
  PutDword(image, side);
  PutDword(image, 2 * side);  // colour rows and mask rows
  PutWord(image, 1);
  PutWord(image, 32);
  for (int i = 0; i < 6; ++i) PutDword(image, 0);
  // Each pixel is stored as blue, green, red, alpha, with alpha 0xFF. Every row is the same
  // colour, so the bottom-up row order of bitmaps does not matter here.
  for (int pixel = 0; pixel < side * side; ++pixel) {
    image.push_back(static_cast<std::uint8_t>(color >> 16));  // blue
    image.push_back(static_cast<std::uint8_t>(color >> 8));   // green
    image.push_back(static_cast<std::uint8_t>(color));        // red
    image.push_back(0xFF);
  }
  // The mask has one bit per pixel and its rows are padded to 4 bytes. For side 2 that is (2 + 31)
  // / 32 * 4 = 4 bytes a row and 8 in all, so the image is 40 + 16 + 8 = 64 bytes. The bits are
  // all zero, so no pixel is masked out.
  const int mask_row = ((side + 31) / 32) * 4;
  image.insert(image.end(), static_cast<std::size_t>(mask_row * side), 0);

  // The directory holds reserved 0, type 1 and count 1, then one 16-byte entry: width, height, a
  // zero word for colour count and reserved, planes 1, 32 bits, the image's byte count, and offset
  // 22 (6 + 16). For side 2 the whole file is 22 + 64 = 86 bytes.
  std::vector<std::uint8_t> file;
  PutWord(file, 0);
  PutWord(file, 1);
  PutWord(file, 1);
  file.push_back(static_cast<std::uint8_t>(side));
  file.push_back(static_cast<std::uint8_t>(side));
  PutWord(file, 0);
  PutWord(file, 1);
  PutWord(file, 32);
  PutDword(file, static_cast<std::uint32_t>(image.size()));
  PutDword(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

// Writes upper-case hex pairs with no separators, the form a braced binary value takes in the
// description. digits holds two digits and the terminator.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
  }
  return text;
}

// Wraps the property lines in a one-object description of a TForm. Each property line must end in
// a newline, because "end\n" follows it directly.
void ReadForm(TForm& form, const std::string& properties, const HandlerTable& handlers = {}) {
  ReadDescription(form, "object Form1: TForm\n" + properties + "end\n", "form1.dfm", handlers);
}

// Draws the icon at the origin of a fresh 4 x 4 bitmap and reads pixel (1, 1), which lies inside
// even a 2 x 2 icon. A white result means nothing was drawn there.
TColor IconPixel(const Icon& icon) {
  Bitmap surface;
  surface.SetSize(4, 4);  // white
  icon.Draw(surface.Canvas(), 0, 0);
  return surface.Pixel(1, 1);
}

// Bytes given in braces are decoded as an .ico file. Once the window exists, the big icon it
// reports is the form's own icon handle.
TEST(FormIconTest, EmbeddedIcoBytesBecomeTheWindowsIcon) {
  TForm form(nullptr);
  ReadForm(form, "  Icon = {" + Hex(IcoFile(kRed, 2)) + "}\n");
  ASSERT_FALSE(form.Icon().Empty());
  EXPECT_EQ(form.Icon().Width(), 2);
  EXPECT_EQ(IconPixel(form.Icon()), kRed);
  // The window exists only after Show, so WM_GETICON can be checked only from here on.
  form.Show();
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0)), form.Icon().Handle());
  // A second icon given to a window that exists reaches it at once.
  form.SetIconFromFile(IcoFile(kBlue, 2));
  EXPECT_EQ(IconPixel(form.Icon()), kBlue);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_SMALL, 0)), form.Icon().Handle());
}

// A quoted name loads an icon resource. The test program must therefore carry a resource of this
// name whose pixel (1, 1) draws as kBlue.
TEST(FormIconTest, AResourceNameLoadsTheProgramsIcon) {
  TForm form(nullptr);
  ReadForm(form, "  Icon = \"FORM_TEST_ICON\"\n");
  ASSERT_FALSE(form.Icon().Empty());
  EXPECT_EQ(IconPixel(form.Icon()), kBlue);
}

// The red icon set before the read must survive a failed lookup. The DescriptionError raised must
// name the missing resource.
TEST(FormIconTest, AnUnknownResourceIsAClearErrorAndKeepsTheIcon) {
  TForm form(nullptr);
  form.SetIconFromFile(IcoFile(kRed, 2));
  try {
    ReadForm(form, "  Icon = \"NO_SUCH_ICON\"\n");
    FAIL() << "no error";
  } catch (const DescriptionError& error) {
    EXPECT_NE(std::string(error.what()).find("NO_SUCH_ICON"), std::string::npos) << error.what();
  }
  EXPECT_EQ(IconPixel(form.Icon()), kRed);
}

// Each case patches the 86-byte, 2 x 2 file from IcoFile. bytes is written starting at offset at,
// and the file is then cut to keep bytes.
struct BadIcoCase {
  const char* description;
  std::size_t at;  // offset of the field changed, -1 to cut the file instead
  std::vector<std::uint8_t> bytes;
  std::size_t keep;  // bytes kept of the file (all when 0)
};

// GoogleTest calls this to print a parameter, so a failing case is reported by its description.
void PrintTo(const BadIcoCase& c, std::ostream* out) { *out << c.description; }

// Example: "image_size_wraps_around" writes FF FF FF FF into the entry's byte count at 14, and
// "file_cut_inside_the_image" keeps 50 of the 86 bytes, which ends inside the 64-byte image that
// starts at 22.
std::vector<std::uint8_t> Spoiled(const BadIcoCase& c) {
  std::vector<std::uint8_t> file = IcoFile(kRed, 2);
  for (std::size_t i = 0; i < c.bytes.size(); ++i) file[c.at + i] = c.bytes[i];
  if (c.keep != 0) file.resize(c.keep);
  return file;
}

class BadIcoBytesTest : public ::testing::TestWithParam<BadIcoCase> {};

// Each bad file is checked twice. ChooseIconImage on its own must give no image. Reading the file
// through a description must throw a DescriptionError mentioning "icon" and leave the blue icon
// set just before.
TEST_P(BadIcoBytesTest, AreRefusedWithAClearErrorAndTheIconStays) {
  const std::vector<std::uint8_t> file = Spoiled(GetParam());
  EXPECT_FALSE(ChooseIconImage(file, 32, 32).has_value());
  TForm form(nullptr);
  form.SetIconFromFile(IcoFile(kBlue, 2));
  try {
    ReadForm(form, "  Icon = {" + Hex(file) + "}\n");
    FAIL() << "no error";
  } catch (const DescriptionError& error) {
    EXPECT_NE(std::string(error.what()).find("icon"), std::string::npos) << error.what();
  }
  EXPECT_EQ(IconPixel(form.Icon()), kBlue);
}

// The file: 6-byte header, one 16-byte entry (size at 14, offset at 18), the image at 22
// (its header: width at 26, height at 30, bits at 36).
const BadIcoCase kBadIcos[] = {
    {"empty", 0, {}, 1},
    {"header_only", 0, {}, 6},
    {"cursor_not_icon", 2, {2, 0}, 0},
    {"no_images", 4, {0, 0}, 0},
    {"more_entries_than_bytes", 4, {0xFF, 0}, 0},
    {"image_past_the_end", 18, {0xF0, 0xFF, 0, 0}, 0},
    {"image_size_wraps_around", 14, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
    {"file_cut_inside_the_image", 0, {}, 50},
    {"bitmap_wider_than_its_bytes", 26, {0, 1, 0, 0}, 0},
    {"negative_height", 30, {0xFC, 0xFF, 0xFF, 0xFF}, 0},
    {"unknown_colour_depth", 36, {7, 0}, 0},
    {"header_size_past_the_image", 22, {0xFF, 0, 0, 0}, 0},
};

// Worked values: a count of 255 entries needs 6 + 255 * 16 = 4086 bytes; offset F0 FF is 65520;
// width 00 01 is 256; height FC FF FF FF is -4; a header size of 255 is past the 64-byte image.
// Each description becomes a test name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Table, BadIcoBytesTest, ::testing::ValuesIn(kBadIcos),
                         [](const auto& info) { return std::string(info.param.description); });

// Builds a two-image file by hand. Bytes 6 to 22 of each single file are its entry, and everything
// from 22 on is its image. Both entries' offsets are then patched, at 18 and at 34 (22 + 12).
TEST(IconFileTest, ChoosesTheImageNearestTheWantedSize) {
  // Two images: 2 x 2 then 4 x 4, the second placed after the first.
  std::vector<std::uint8_t> small = IcoFile(kRed, 2);
  std::vector<std::uint8_t> large = IcoFile(kBlue, 4);
  std::vector<std::uint8_t> file;
  PutWord(file, 0);
  PutWord(file, 1);
  PutWord(file, 2);
  const std::size_t small_image = small.size() - 22;
  const std::size_t large_image = large.size() - 22;
  file.insert(file.end(), small.begin() + 6, small.begin() + 22);
  file.insert(file.end(), large.begin() + 6, large.begin() + 22);
  // The first image follows the 6-byte header and both 16-byte entries, at 38. The second follows
  // the 64-byte small image, at 102.
  const std::uint32_t first = 6 + 2 * 16;
  const std::uint32_t second = first + static_cast<std::uint32_t>(small_image);
  for (int i = 0; i < 4; ++i) file[18 + i] = static_cast<std::uint8_t>(first >> (8 * i));
  for (int i = 0; i < 4; ++i) file[34 + i] = static_cast<std::uint8_t>(second >> (8 * i));
  file.insert(file.end(), small.begin() + 22, small.end());
  file.insert(file.end(), large.begin() + 22, large.end());

  const auto near_small = ChooseIconImage(file, 2, 2);
  ASSERT_TRUE(near_small.has_value());
  EXPECT_EQ(near_small->offset, first);
  EXPECT_EQ(near_small->size, small_image);
  // Neither image is 32 x 32, so the 4 x 4 one is expected, being the nearer of the two to the
  // requested size.
  const auto near_large = ChooseIconImage(file, 32, 32);
  ASSERT_TRUE(near_large.has_value());
  EXPECT_EQ(near_large->offset, second);
  EXPECT_EQ(near_large->size, large_image);
  EXPECT_EQ(near_large->width, 4);
}

// OnClose is bound by name through the handler table. Closing a shown form runs it once and hides
// the window.
TEST(FormCloseEventTest, OnCloseIsBoundFromTheDescriptionAndRunsOnClose) {
  int closed = 0;
  HandlerTable handlers;
  handlers.Add<TNotifyEvent>("FormClose", [&](TComponent*) { ++closed; });
  TForm form(nullptr);
  ReadForm(form, "  OnClose = FormClose\n", handlers);
  form.Show();
  form.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  // A close that OnCloseQuery refuses does not reach OnClose.
  form.OnCloseQuery = [](TComponent*, bool& can_close) { can_close = false; };
  form.Show();
  form.Close();
  EXPECT_EQ(closed, 1);
}

}  // namespace
