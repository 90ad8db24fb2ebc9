/*
 * Checks Bitmap against BMP files built by bmp_test::WriteBmp. Each LoadCase is loaded, its size
 * and pixel format are checked, and every pixel is compared with ExpectedColor through four read
 * paths; the same file is then saved and loaded again. The other tests pin down state rules: a
 * refused load leaves the bitmap or picture as it was, transparency comes from a corner pixel
 * unless a colour is fixed, copies are deep, and OnChange fires only on real changes. BitmapOf
 * fills pixels row by row from the top-left.
 */
#include "toolkit/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/graphics/bmp_test_writer.h"
#include "tests/toolkit/graphics/graphics_test_support.h"
#include "toolkit/graphics/picture.h"

namespace {

using bmp_test::BmpLayout;
using graphics_test::BitmapOf;
using graphics_test::Hex;

// One file layout and the pixel format the bitmap must report after loading it. The description
// also serves as the test name.
struct LoadCase {
  const char* description;
  BmpLayout layout;
  PixelFormat format;
};

// Sets only the fields the cases vary. The alpha mask, top_down, colors_used_field and
// gap_before_pixels keep BmpLayout's defaults. With a 40-byte header, WriteBmp writes the three
// masks into the file only when compression is kBitfields.
BmpLayout Layout(std::uint32_t header, int bits, int width, int height, std::uint32_t palette = 0,
                 std::uint32_t compression = bmp_test::kRgb, std::uint32_t r = 0, std::uint32_t g = 0, std::uint32_t b = 0) {
  BmpLayout layout;
  layout.header_size = header;
  layout.bits = bits;
  layout.width = width;
  layout.height = height;
  layout.palette_colors = palette;
  layout.compression = compression;
  layout.masks[0] = r;
  layout.masks[1] = g;
  layout.masks[2] = b;
  return layout;
}

// Each palette has 1 << bits entries, so IndexAt cycles through all of them. The 11-pixel 1-bit
// rows need 11 bits, which WriteBmp pads to (11 + 31) / 32 * 4 = 4 bytes. The 16-bit case puts its
// 5-6-5 masks in the file and must load as 24-bit. The 32-bit case uses kRgb, so its masks are
// never written; they only tell PackPixel to put red in the third byte, the byte order of a 32-bit
// file without masks.
const LoadCase kLoadCases[] = {
    {"one_bit", Layout(40, 1, 11, 3, 2), PixelFormat::pf8bit},
    {"four_bits", Layout(40, 4, 5, 4, 16), PixelFormat::pf8bit},
    {"eight_bits", Layout(40, 8, 7, 5, 256), PixelFormat::pf8bit},
    {"sixteen_bits_565", Layout(40, 16, 5, 3, 0, bmp_test::kBitfields, 0xF800, 0x07E0, 0x001F), PixelFormat::pf24bit},
    {"twenty_four_bits", Layout(40, 24, 5, 3), PixelFormat::pf24bit},
    {"thirty_two_bits", Layout(40, 32, 4, 3, 0, bmp_test::kRgb, 0xFF0000, 0xFF00, 0xFF), PixelFormat::pf32bit},
};

class BitmapLoading : public testing::TestWithParam<LoadCase> {};

// GDI itself reads the pixels back (GetPixel on the bitmap, and on a 24-bit copy drawn
// with BitBlt), so palette and row order are checked as the system sees them.
TEST_P(BitmapLoading, GdiSeesEveryPixelOfTheFile) {
  const LoadCase& c = GetParam();
  Bitmap bitmap;
  bitmap.LoadFromBmpBytes(bmp_test::WriteBmp(c.layout));
  ASSERT_EQ(bitmap.Width(), c.layout.width);
  ASSERT_EQ(bitmap.Height(), c.layout.height);
  EXPECT_EQ(bitmap.GetPixelFormat(), c.format);
  Bitmap drawn = graphics_test::WhiteSurface(c.layout.width, c.layout.height);
  drawn.Canvas().Draw(0, 0, bitmap);
  for (int y = 0; y < c.layout.height; ++y) {
    // RowColors is read once per row. It must hold exactly width entries before it is indexed by
    // x.
    const std::vector<TColor> row = bitmap.RowColors(y);
    ASSERT_EQ(row.size(), static_cast<std::size_t>(c.layout.width)) << c.description;
    for (int x = 0; x < c.layout.width; ++x) {
      const TColor expected = bmp_test::ExpectedColor(c.layout, x, y);
      // All four views must equal ExpectedColor: the bitmap's canvas, the copy drawn onto white,
      // Pixel read from memory, and the row vector. Here y counts from the top, while every case's
      // file stores its rows bottom-up, because top_down stays false.
      ASSERT_EQ(bitmap.Canvas().Pixel(x, y), expected) << c.description << " (" << x << ", " << y << ") expected " << Hex(expected);
      ASSERT_EQ(drawn.Canvas().Pixel(x, y), expected) << c.description << " drawn (" << x << ", " << y << ")";
      ASSERT_EQ(bitmap.Pixel(x, y), expected) << c.description << " memory (" << x << ", " << y << ")";
      ASSERT_EQ(row[static_cast<std::size_t>(x)], expected) << c.description << " row (" << x << ", " << y << ")";
    }
  }
}

// RowColors must show GDI drawing done just before it, in every format. FillRect {2, 1, 5, 2}
// covers x 2 to 4 of row 1 only, which gives white, white, blue, blue, blue, white. Row 3 of a
// bitmap 3 rows high is past the end and must throw.
TEST(BitmapRowColors, SeeWhatGdiHasJustDrawn) {
  for (const PixelFormat format : {PixelFormat::pf8bit, PixelFormat::pf24bit, PixelFormat::pf32bit}) {
    Bitmap bitmap;
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(6, 3);
    bitmap.Canvas().Brush().SetColor(clBlue);
    bitmap.Canvas().FillRect({2, 1, 5, 2});
    const std::vector<TColor> row = bitmap.RowColors(1);
    const std::vector<TColor> expected{clWhite, clWhite, clBlue, clBlue, clBlue, clWhite};
    EXPECT_EQ(row, expected) << static_cast<int>(format);
    EXPECT_THROW(bitmap.RowColors(3), std::out_of_range);
  }
}

TEST_P(BitmapLoading, SavingAndLoadingAgainKeepsFormatAndPixels) {
  const LoadCase& c = GetParam();
  Bitmap bitmap;
  bitmap.LoadFromBmpBytes(bmp_test::WriteBmp(c.layout));
  Bitmap again;
  // The second load reads the bitmap's own saved bytes, so SaveToBmpBytes must write what
  // LoadFromBmpBytes accepts, with the same format and pixels.
  again.LoadFromBmpBytes(bitmap.SaveToBmpBytes());
  EXPECT_EQ(again.GetPixelFormat(), bitmap.GetPixelFormat());
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) ASSERT_EQ(again.Canvas().Pixel(x, y), bitmap.Pixel(x, y)) << c.description << " " << x << ", " << y;
}

// The generated name is the description. Google Test requires these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BitmapLoading, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(BitmapLoading, BadBytesAreRefusedAndTheBitmapStaysAsItWas) {
  Bitmap bitmap = BitmapOf(2, 1, {clRed, clBlue});
  std::vector<std::uint8_t> bytes = bmp_test::WriteBmp(Layout(40, 24, 3, 3));
  // Three 24-bit pixels make 9 bytes, padded to 12 per row, so the header implies 36 bytes of
  // pixel data. Dropping 4 leaves 32, which cuts off the last stored row.
  bytes.resize(bytes.size() - 4);
  try {
    bitmap.LoadFromBmpBytes(bytes);
    FAIL() << "a cut file was taken";
  } catch (const BmpFormatError& error) {
    // Only this phrase of the message is required, so the wording around it can change.
    EXPECT_NE(std::string(error.what()).find("pixel data is cut short"), std::string::npos) << error.what();
  }
  // The earlier 2 x 1 image is checked again to show that the failed load replaced nothing.
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Height(), 1);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clBlue);
}

TEST(BitmapResource, LoadsANamedBitmapOfTheModule) {
  Bitmap bitmap;
  // GetModuleHandle(nullptr) names the test executable itself. The test needs a bitmap resource
  // called TEST_2X2 linked into it.
  bitmap.LoadFromResourceName(GetModuleHandle(nullptr), "TEST_2X2");
  ASSERT_EQ(bitmap.Width(), 2);
  ASSERT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clLime);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 1), clBlue);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), clWhite);
}

TEST(BitmapResource, AMissingNameIsReportedByName) {
  Bitmap bitmap = BitmapOf(1, 1, {clRed});
  try {
    bitmap.LoadFromResourceName(GetModuleHandle(nullptr), "NO_SUCH_BITMAP");
    FAIL() << "no error";
  } catch (const ResourceNotFoundError& error) {
    // The whole message is compared, so it must contain the missing name exactly as requested.
    EXPECT_STREQ(error.what(), "Resource NO_SUCH_BITMAP not found");
  }
  EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
}

TEST(BitmapSize, KeepsTheTopLeftAndPaintsNewPixelsWhite) {
  Bitmap bitmap = BitmapOf(2, 2, {clRed, clLime, clBlue, clBlack});
  // A height of 1 keeps only row 0, whose first two pixels stay red and lime. The new third column
  // is white.
  bitmap.SetSize(3, 1);
  ASSERT_EQ(bitmap.Width(), 3);
  ASSERT_EQ(bitmap.Height(), 1);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clLime);
  EXPECT_EQ(bitmap.Canvas().Pixel(2, 0), clWhite);
  // A zero side empties the bitmap even though the other side is 5. Pixel(0, 0) on the empty
  // bitmap then throws out_of_range.
  bitmap.SetSize(0, 5);
  EXPECT_TRUE(bitmap.Empty());
  // A side one past kBmpMaxSide and an 8192 x 8192 request must both be refused with length_error.
  EXPECT_THROW(bitmap.SetSize(kBmpMaxSide + 1, 1), std::length_error);
  EXPECT_THROW(bitmap.SetSize(8192, 8192), std::length_error);
  EXPECT_THROW(bitmap.Pixel(0, 0), std::out_of_range);
}

TEST(BitmapPixelFormat, ConversionsKeepTheColoursTheyCanHold) {
  Bitmap bitmap = BitmapOf(4, 1, {clRed, clLime, clBlue, clWhite});
  // The four pure colours must come through every conversion unchanged, including the step down to
  // 8 bits.
  bitmap.SetPixelFormat(PixelFormat::pf32bit);
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat::pf32bit);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clLime);
  bitmap.SetPixelFormat(PixelFormat::pf8bit);
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat::pf8bit);
  const TColor expected[] = {clRed, clLime, clBlue, clWhite};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Canvas().Pixel(x, 0), expected[x]) << x;
  bitmap.SetPixelFormat(PixelFormat::pf24bit);
  EXPECT_EQ(bitmap.Canvas().Pixel(2, 0), clBlue);
}

TEST(BitmapTransparency, TheColourComesFromItsSourcePixel) {
  Bitmap bitmap = BitmapOf(2, 2, {clRed, clLime, clBlue, clBlack});
  // With no mode set, TransparentColor reads the bottom-left pixel. Rows are filled from the top,
  // so entry 2, blue, sits at (0, 1).
  EXPECT_EQ(bitmap.TransparentColor(), clBlue) << "bottom-left";
  bitmap.SetTransparentMode(TransparentMode::tmTopLeft);
  EXPECT_EQ(bitmap.TransparentColor(), clRed);
  // Fixing a colour switches the mode to tmFixed. Transparent stays false until SetTransparent is
  // called.
  bitmap.SetTransparentColor(clFuchsia);
  EXPECT_EQ(bitmap.GetTransparentMode(), TransparentMode::tmFixed);
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
  EXPECT_FALSE(bitmap.Transparent()) << "a colour alone does not make the bitmap transparent";
}

TEST(BitmapCopy, IsDeepAndCarriesTransparency) {
  Bitmap original = BitmapOf(2, 1, {clRed, clBlue});
  original.SetTransparentColor(clBlue);
  original.SetTransparent(true);
  // Copy construction must duplicate the pixels, so drawing lime on the copy leaves the original
  // red.
  Bitmap copy = original;
  copy.Canvas().SetPixel(0, 0, clLime);
  EXPECT_EQ(original.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(copy.Canvas().Pixel(0, 0), clLime);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(copy.TransparentColor(), clBlue);
  Bitmap moved = std::move(copy);
  EXPECT_EQ(moved.Canvas().Pixel(0, 0), clLime);
  // The moved-from bitmap is required to be Empty, not merely in some valid state.
  EXPECT_TRUE(copy.Empty());
}

TEST(BitmapChange, OnChangeFollowsSizeAndTransparency) {
  Bitmap bitmap;
  int changes = 0;
  // The lambda captures changes by reference; it counts every OnChange call.
  bitmap.OnChange = [&] { ++changes; };
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 1);
  // Setting the size the bitmap already has must not fire OnChange.
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 1) << "the same size changes nothing";
  bitmap.SetTransparent(true);
  EXPECT_EQ(changes, 2);
}

TEST(PictureHolder, CopiesAndEmpties) {
  Picture picture;
  EXPECT_FALSE(picture.HasImage());
  EXPECT_EQ(picture.Graphic(), nullptr);
  // A 3 x 2 24-bit file, so pixel (0, 0) of the picture is TrueColorAt(0, 0).
  picture.LoadFromBmpBytes(bmp_test::WriteBmp(Layout(40, 24, 3, 2)));
  ASSERT_TRUE(picture.HasImage());
  EXPECT_EQ(picture.Width(), 3);
  // The copy must own its own bitmap, so drawing lime on it leaves the original's loaded colour.
  Picture copy = picture;
  copy.Bitmap().Canvas().SetPixel(0, 0, clLime);
  EXPECT_EQ(picture.Graphic()->Pixel(0, 0), bmp_test::TrueColorAt(0, 0));
  // The two bytes "BM" cannot hold a file header, so the load throws BmpFormatError.
  EXPECT_THROW(copy.LoadFromBmpBytes(std::vector<std::uint8_t>{'B', 'M'}), BmpFormatError);
  EXPECT_EQ(copy.Graphic()->Pixel(0, 0), clLime) << "a refused file leaves the holder as it was";
  copy.Clear();
  EXPECT_FALSE(copy.HasImage());
}

}  // namespace
