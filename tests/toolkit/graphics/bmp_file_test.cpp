/*
 * Checks the BMP decoder and encoder against files that bmp_test::WriteBmp builds from BmpLayout
 * values. A table of valid layouts is decoded pixel by pixel and round-tripped through
 * EncodeBmpFile, and run-length files and the header-less DIB form are decoded as well. Each file
 * in a table of broken files must raise BmpFormatError with a given message. Layouts start from
 * Layout and are changed by small helpers that each return an altered copy, so table rows can
 * combine them. A last sweep damages header bytes and truncates files: each result must be either
 * a consistent picture or the error, and the encoder must refuse pixels that do not fill their
 * rows.
 */
#include "toolkit/graphics/bmp_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/toolkit/graphics/bmp_test_writer.h"

namespace {

using bmp_test::BmpLayout;

using bmp_test::ExpectedColor;

// decoded_bits is the depth the decoder is expected to report: the table expects 8 for indexed
// files of 1, 4 and 8 bits, 24 for 16 and 24 bits, and 32 for 32.
struct ValidCase {
  const char* description;
  BmpLayout layout;
  int decoded_bits;
};

// header is the info header size written into the file, and the table uses 12, 40, 108 and 124;
// palette_colors stays 0 for direct-colour layouts.
BmpLayout Layout(std::uint32_t header, int bits, int width, int height, std::uint32_t palette = 0) {
  BmpLayout layout;
  layout.header_size = header;
  layout.bits = bits;
  layout.width = width;
  layout.height = height;
  layout.palette_colors = palette;
  return layout;
}

// Compression, then masks in red, green, blue and alpha order; alpha defaults to 0.
BmpLayout WithMasks(BmpLayout layout, std::uint32_t compression, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                    std::uint32_t a = 0) {
  layout.compression = compression;
  layout.masks[0] = r;
  layout.masks[1] = g;
  layout.masks[2] = b;
  layout.masks[3] = a;
  return layout;
}

BmpLayout TopDown(BmpLayout layout) {
  layout.top_down = true;
  return layout;
}

// Sets the colours-used field and the written palette together, so the file holds exactly that
// many entries, such as 3 where 4 bits would allow 16.
BmpLayout ColorsUsed(BmpLayout layout, std::uint32_t used) {
  layout.colors_used_field = used;
  layout.palette_colors = used;
  return layout;
}

// Puts extra bytes between the palette and the pixels, which the decoder is expected to step over
// by following the pixel offset.
BmpLayout Gap(BmpLayout layout, std::uint32_t gap) {
  layout.gap_before_pixels = gap;
  return layout;
}

const ValidCase kValidCases[] = {
    {"one_bit_odd_width", Layout(40, 1, 9, 3, 2), 8},
    {"four_bits_full_palette", Layout(40, 4, 5, 4, 16), 8},
    {"four_bits_short_palette", ColorsUsed(Layout(40, 4, 5, 2), 3), 8},
    {"eight_bits", Layout(40, 8, 7, 5, 256), 8},
    {"eight_bits_top_down", TopDown(Layout(40, 8, 6, 3, 256)), 8},
    {"eight_bits_core_header", Layout(12, 8, 6, 4, 256), 8},
    {"one_bit_core_header", Layout(12, 1, 17, 2, 2), 8},
    {"sixteen_bits_555", WithMasks(Layout(40, 16, 5, 3), bmp_test::kRgb, 0x7C00, 0x03E0, 0x001F), 24},
    {"sixteen_bits_565_bitfields", WithMasks(Layout(40, 16, 5, 3), bmp_test::kBitfields, 0xF800, 0x07E0, 0x001F), 24},
    {"twenty_four_bits_padded_rows", Layout(40, 24, 5, 3), 24},
    {"twenty_four_bits_top_down", TopDown(Layout(40, 24, 3, 4)), 24},
    {"twenty_four_bits_gap_before_pixels", Gap(Layout(40, 24, 4, 2), 10), 24},
    {"twenty_four_bits_v5_header", Layout(124, 24, 3, 3), 24},
    {"thirty_two_bits_plain", WithMasks(Layout(40, 32, 4, 3), bmp_test::kRgb, 0xFF0000, 0xFF00, 0xFF), 32},
    {"thirty_two_bits_v4_rgba_masks",
     WithMasks(Layout(108, 32, 4, 3), bmp_test::kBitfields, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF), 32},
    {"thirty_two_bits_bitfields_after_header",
     WithMasks(Layout(40, 32, 3, 2), bmp_test::kBitfields, 0x00FF0000, 0x0000FF00, 0x000000FF), 32},
};

class BmpDecodeValid : public testing::TestWithParam<ValidCase> {};

TEST_P(BmpDecodeValid, EveryPixelMatchesTheWrittenPicture) {
  const ValidCase& c = GetParam();
  const std::vector<std::uint8_t> file = bmp_test::WriteBmp(c.layout);
  const BmpImage image = DecodeBmpFile(file);
  ASSERT_EQ(image.width, c.layout.width);
  ASSERT_EQ(image.height, c.layout.height);
  ASSERT_EQ(image.bits_per_pixel, c.decoded_bits);
  // The pixel buffer must hold exactly height rows of RowBytes each, whatever row padding the file
  // itself used.
  ASSERT_EQ(image.pixels.size(), image.RowBytes() * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.ColorAt(x, y), ExpectedColor(c.layout, x, y)) << c.description << " at (" << x << ", " << y << ")";
      // For indexed files the stored index is checked too, not only the colour it maps to.
      if (c.layout.bits <= 8) {
        ASSERT_EQ(image.Row(y)[x], bmp_test::IndexAt(x, y, c.layout.palette_colors)) << c.description << " index at (" << x << ", " << y << ")";
      }
    }
  }
  if (c.layout.bits <= 8) {
    // Entries past the file's palette must be black; four_bits_short_palette has 3 entries, so
    // entries 3 through 255 are checked.
    for (std::uint32_t i = c.layout.palette_colors; i < 256; ++i) {
      const BmpPaletteEntry& entry = image.palette[i];
      ASSERT_EQ(entry.red | entry.green | entry.blue, 0) << c.description << ": entry " << i << " past the file's palette";
    }
  }
}

TEST_P(BmpDecodeValid, EncodingAndDecodingAgainKeepsEveryPixel) {
  const ValidCase& c = GetParam();
  const BmpImage image = DecodeBmpFile(bmp_test::WriteBmp(c.layout));
  // Decoded, encoded and decoded again; the second decode must equal the first.
  const BmpImage again = DecodeBmpFile(EncodeBmpFile(image));
  ASSERT_EQ(again.width, image.width);
  ASSERT_EQ(again.height, image.height);
  ASSERT_EQ(again.bits_per_pixel, image.bits_per_pixel);
  EXPECT_EQ(again.pixels, image.pixels) << c.description;
  // The palette is compared only for 8-bit images, all 256 entries of it.
  if (image.bits_per_pixel == 8) {
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(again.palette[i].red, image.palette[i].red) << c.description << " entry " << i;
      EXPECT_EQ(again.palette[i].green, image.palette[i].green) << c.description << " entry " << i;
      EXPECT_EQ(again.palette[i].blue, image.palette[i].blue) << c.description << " entry " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpDecodeValid, testing::ValuesIn(kValidCases),
                         [](const auto& info) { return std::string(info.param.description); });

// The DIB form, as bitmap resources hold it: the same bytes without the file header.
TEST(BmpDecodeDib, ReadsTheResourceFormWithPixelsRightAfterThePalette) {
  const BmpLayout layout = Layout(40, 8, 5, 3, 256);
  const std::vector<std::uint8_t> file = bmp_test::WriteBmp(layout);
  // The BMP file header is 14 bytes; skipping it leaves the info header, the palette and the
  // pixels.
  const BmpImage image = DecodeDib(std::span(file).subspan(14));
  for (int y = 0; y < layout.height; ++y)
    for (int x = 0; x < layout.width; ++x) ASSERT_EQ(image.ColorAt(x, y), ExpectedColor(layout, x, y)) << x << ", " << y;
}

// data points at the encoded stream and indices at the first element of a two-dimensional table,
// read row by row.
struct RunLengthCase {
  const char* description;
  int bits;
  const std::vector<std::uint8_t>* data;
  const std::uint8_t* indices;  // width x height, top row first
  int width, height;
};

class BmpDecodeRunLength : public testing::TestWithParam<RunLengthCase> {};

TEST_P(BmpDecodeRunLength, EveryPixelTakesItsIndex) {
  const RunLengthCase& c = GetParam();
  const BmpImage image = DecodeBmpFile(bmp_test::WriteRunLengthBmp(c.bits, c.width, c.height, *c.data));
  ASSERT_EQ(image.width, c.width);
  ASSERT_EQ(image.height, c.height);
  // Both codings are expected to decode to 8-bit indexed images.
  ASSERT_EQ(image.bits_per_pixel, 8);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const std::uint8_t index = c.indices[y * c.width + x];
      EXPECT_EQ(image.Row(y)[x], index) << x << ", " << y;
      EXPECT_EQ(image.ColorAt(x, y), bmp_test::PaletteColor(index)) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, BmpDecodeRunLength,
                         testing::Values(RunLengthCase{"eight_bits", 8, &bmp_test::kRunLength8,
                                                       &bmp_test::kRunLength8Indices[0][0], 5, 3},
                                         RunLengthCase{"four_bits", 4, &bmp_test::kRunLength4,
                                                       &bmp_test::kRunLength4Indices[0][0], 5, 2}),
                         [](const auto& info) { return std::string(info.param.description); });

// expected_message need only appear somewhere in the error text.
struct InvalidCase {
  const char* description;
  std::vector<std::uint8_t> bytes;
  const char* expected_message;
};

// Writes a valid file for the layout, then lets change damage its bytes in place.
std::vector<std::uint8_t> Mutated(BmpLayout layout, const std::function<void(std::vector<std::uint8_t>&)>& change) {
  std::vector<std::uint8_t> file = bmp_test::WriteBmp(layout);
  change(file);
  return file;
}

std::vector<InvalidCase> InvalidCases() {
  // Fields are poked at their standard offsets: 10 pixel offset, 14 info header size, 18 width, 22
  // height, 28 bit count, 30 compression and 46 colours used.
  const BmpLayout rgb = Layout(40, 24, 4, 3);
  // The 8-bit layout carries a 256-entry palette, which the palette and offset cases need.
  const BmpLayout indexed = Layout(40, 8, 4, 3, 256);
  using File = std::vector<std::uint8_t>;
  // header_longer_than_the_file claims a 40-byte header in a 20-byte file. height_most_negative is
  // 0x80000000, the one height whose negation does not fit an int. palette_cut_short keeps only
  // 100 bytes after the headers, and pixel_offset_inside_the_palette points 8 bytes into the
  // palette.
  return {
      {"shorter_than_the_file_header", File{'B', 'M', 0, 0}, "file header is cut short"},
      {"wrong_magic", Mutated(rgb, [](File& f) { f[0] = 'P'; }), "does not start with \"BM\""},
      {"unknown_header_size", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 14, 20); }), "unknown info header size 20"},
      {"header_longer_than_the_file", File{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 1, 0}, "header is cut short"},
      {"bit_depth_three", Mutated(rgb, [](File& f) { bmp_test::Poke16(f, 28, 3); }), "unsupported bit depth 3"},
      {"width_zero", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 18, 0); }), "empty or negative size"},
      {"width_negative", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 18, static_cast<std::uint32_t>(-5)); }), "empty or negative size"},
      {"height_zero", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 22, 0); }), "empty or negative size"},
      {"height_most_negative", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 22, 0x80000000u); }), "height out of range"},
      {"side_too_long", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 18, 20000); }), "too large"},
      {"too_many_pixels", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 18, 8192); bmp_test::Poke32(f, 22, 8192); }), "too large"},
      {"run_length_8_on_four_bits", Mutated(indexed, [](File& f) { bmp_test::Poke16(f, 28, 4); bmp_test::Poke32(f, 30, bmp_test::kRle8); }), "does not fit the bit depth"},
      {"run_length_top_down", bmp_test::WriteRunLengthBmp(8, 5, -3, bmp_test::kRunLength8), "top-down run-length"},
      {"run_length_without_its_end",
       bmp_test::WriteRunLengthBmp(8, 5, 3, File(bmp_test::kRunLength8.begin(), bmp_test::kRunLength8.end() - 2)),
       "run-length data ends"},
      {"run_length_cut_in_a_literal", bmp_test::WriteRunLengthBmp(8, 5, 3, {3, 1, 0, 5, 4, 5}), "run-length data ends"},
      {"jpeg_compression", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 30, bmp_test::kJpeg); }), "unsupported compression 4"},
      {"bit_fields_on_24_bits", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 30, bmp_test::kBitfields); }), "bit fields need 16 or 32"},
      {"mask_not_contiguous",
       bmp_test::WriteBmp(WithMasks(Layout(40, 16, 2, 2), bmp_test::kBitfields, 0xA800, 0x07E0, 0x001F)), "not contiguous"},
      {"palette_larger_than_the_depth", Mutated(indexed, [](File& f) { bmp_test::Poke32(f, 46, 300); }), "palette of 300 colours"},
      {"palette_cut_short", Mutated(indexed, [](File& f) { f.resize(14 + 40 + 100); }), "palette is cut short"},
      {"pixels_cut_short", Mutated(rgb, [](File& f) { f.pop_back(); }), "pixel data is cut short"},
      {"pixel_offset_inside_the_file_header", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 10, 5); }), "overlaps the file header"},
      {"pixel_offset_inside_the_palette", Mutated(indexed, [](File& f) { bmp_test::Poke32(f, 10, 14 + 40 + 8); }), "overlaps the header or palette"},
      {"pixel_offset_past_the_end", Mutated(rgb, [](File& f) { bmp_test::Poke32(f, 10, 0x7FFFFFF0); }), "pixel data is cut short"},
  };
}

class BmpDecodeInvalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(BmpDecodeInvalid, IsRefusedWithItsReason) {
  const InvalidCase& c = GetParam();
  // A return counts as failure, and only BmpFormatError is caught, so any other exception fails
  // the test too.
  try {
    DecodeBmpFile(c.bytes);
    FAIL() << c.description << ": decoded without complaint";
  } catch (const BmpFormatError& error) {
    EXPECT_NE(std::string(error.what()).find(c.expected_message), std::string::npos)
        << c.description << ": message was \"" << error.what() << "\"";
    // rfind from position 0 can match only at the start, so every message must begin with the
    // common prefix.
    EXPECT_EQ(std::string(error.what()).rfind("bad BMP data: ", 0), 0u) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpDecodeInvalid, testing::ValuesIn(InvalidCases()),
                         [](const auto& info) { return std::string(info.param.description); });

// Any byte of the headers changed to any of a few telling values, and any truncation, must
// end in a picture whose pixels fill its rows exactly or in BmpFormatError; under the
// sanitizers this also proves that no read leaves the buffer.
TEST(BmpDecodeDamaged, NeverReadsOutsideOrReturnsAnInconsistentPicture) {
  const BmpLayout layouts[] = {Layout(40, 8, 5, 3, 256), Layout(40, 4, 7, 2, 16), Layout(12, 1, 9, 2, 2),
                               WithMasks(Layout(108, 32, 3, 2), bmp_test::kBitfields, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                               WithMasks(Layout(40, 16, 3, 2), bmp_test::kBitfields, 0xF800, 0x07E0, 0x001F)};
  // Zero, one, both sides of the sign bit, and all ones.
  const std::uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  for (const BmpLayout& layout : layouts) {
    const std::vector<std::uint8_t> original = bmp_test::WriteBmp(layout);
    // Covers the file header, the info header and the 16 bytes after it, capped at the file's
    // size.
    const std::size_t header_end = std::min<std::size_t>(original.size(), 14 + layout.header_size + 16);
    for (std::size_t position = 0; position < header_end; ++position) {
      for (std::uint8_t value : values) {
        std::vector<std::uint8_t> damaged = original;
        damaged[position] = value;
        try {
          const BmpImage image = DecodeBmpFile(damaged);
          // A damaged file may still decode, but then its rows must be filled exactly.
          ASSERT_EQ(image.pixels.size(), image.RowBytes() * static_cast<std::size_t>(image.height))
              << "byte " << position << " = " << int(value);
        } catch (const BmpFormatError&) {
        }
      }
    }
    // Every proper prefix, the empty one included, must be refused.
    for (std::size_t length = 0; length < original.size(); ++length) {
      const std::vector<std::uint8_t> cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_THROW(DecodeBmpFile(cut), BmpFormatError) << "cut to " << length << " of " << original.size() << " bytes";
    }
  }
}

// The test expects rows of 3 × 3 = 9 bytes with no padding, so two rows need 18: 17 is refused and
// 18 accepted. At 16 bits the same 18 bytes are refused.
TEST(BmpEncode, RefusesAPictureWhosePixelsDoNotFillItsRows) {
  BmpImage image;
  image.width = 3;
  image.height = 2;
  image.bits_per_pixel = 24;
  image.pixels.resize(17);
  EXPECT_THROW(EncodeBmpFile(image), std::invalid_argument);
  image.pixels.resize(18);
  EXPECT_NO_THROW(EncodeBmpFile(image));
  image.bits_per_pixel = 16;
  EXPECT_THROW(EncodeBmpFile(image), std::invalid_argument);
}

}  // namespace
