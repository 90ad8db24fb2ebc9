/*
 * Decodes BMP files and bare DIBs into BmpImage and encodes a BmpImage back into an uncompressed
 * BMP file. DecodeBmpFile checks the 14-byte file header and passes the rest to Decode, with the
 * pixel offset made relative to the DIB; DecodeDib passes 0, meaning the pixels follow the
 * palette. Decode validates the info header through ReadHeader, and every read of the input goes
 * through ByteReader, which throws BmpFormatError when a range runs past the end. Decode then
 * copies the palette and either widens each stored row with DecodeRow or walks run-length data
 * with RunReader and PixelCursor. EncodeBmpFile writes a 40-byte header, a full palette for 8 bits
 * and bottom-up rows padded to four bytes.
 */
#include "toolkit/graphics/bmp_file.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Values of the compression field at offset 16 of the info header.
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitfields = 3;
constexpr std::uint32_t kCompressionAlphaBitfields = 6;
constexpr int kMaxPaletteEntries = 256;

// Every validation failure in this file ends here, so all decode errors reach callers as
// BmpFormatError with this prefix.
[[noreturn]] void Fail(const std::string& what) { throw BmpFormatError("bad BMP data: " + what); }

// Every read of the untrusted bytes goes through here.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Size() const { return bytes_.size(); }
  // Compares length against the remaining size instead of adding offset and length, so a huge
  // length cannot wrap. An offset equal to the size with length 0 passes, which Decode relies on
  // for run-length data. Example: with 10 bytes, offset 8 and length 4 gives 4 > 2 and fails.
  void Require(std::uint64_t offset, std::uint64_t length, const char* what) const {
    if (offset > bytes_.size() || length > bytes_.size() - offset) Fail(std::string(what) + " is cut short");
  }
  std::uint8_t U8(std::size_t offset) const {
    Require(offset, 1, "header");
    return bytes_[offset];
  }
  std::uint16_t U16(std::size_t offset) const {
    Require(offset, 2, "header");
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    Require(offset, 4, "header");
    return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
  }
  // Unchecked; callers must Require the range first, as Decode does for the palette and the rows.
  const std::uint8_t* At(std::size_t offset) const { return bytes_.data() + offset; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One colour channel of a bit-field pixel.
struct Channel {
  unsigned shift = 0;
  unsigned bits = 0;

  // The shift is the count of trailing zeros and the width is the popcount. Any gap leaves set
  // bits above shift + bits. Example: 0x03E0 gives shift 5 and 5 bits with nothing above bit 10,
  // while 0b1011 gives 3 bits and leaves 1 above, so it fails. A zero mask yields a channel that
  // reads as 0.
  static Channel FromMask(std::uint32_t mask) {
    Channel channel;
    if (mask == 0) return channel;
    channel.shift = static_cast<unsigned>(std::countr_zero(mask));
    channel.bits = static_cast<unsigned>(std::popcount(mask));
    // When shift + bits is 32 the mask is full from shift to bit 31 and therefore contiguous;
    // skipping the test also avoids a 32-bit shift by 32.
    if (channel.shift + channel.bits != 32 && (mask >> (channel.shift + channel.bits)) != 0) {
      Fail("a colour mask whose bits are not contiguous");
    }
    return channel;
  }
  // Channels of 8 or more bits keep their top eight bits; narrower ones are scaled with rounding.
  // Example at 5 bits: 31 gives (7905 + 15) / 31 = 255 and 16 gives 132. The 64-bit arithmetic is
  // there because bits can be 32.
  std::uint8_t Extract(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t value = static_cast<std::uint32_t>((std::uint64_t{pixel} >> shift) & ((std::uint64_t{1} << bits) - 1));
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    const std::uint32_t max = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
  }
};

struct Header {
  std::uint32_t size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool top_down = false;
  int bits_per_pixel = 0;
  std::uint32_t compression = kCompressionRgb;
  std::uint32_t colors_used = 0;
  // 3 for the 12-byte core header, whose palette entries have no fourth byte.
  std::size_t palette_entry_size = 4;
  std::size_t mask_bytes = 0;  // masks stored after a 40-byte header
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool has_masks = false;
};

// Checks depth, size limits, compression and palette count, and fills in the colour masks.
Header ReadHeader(const ByteReader& dib) {
  Header header;
  header.size = dib.U32(0);
  // The core header has 16-bit unsigned sizes, no top-down flag and no compression or colour
  // count, so the palette defaults to full.
  if (header.size == kCoreHeaderSize) {
    header.width = dib.U16(4);
    header.height = dib.U16(6);
    header.bits_per_pixel = dib.U16(10);
    header.palette_entry_size = 3;
  } else if (header.size == 40 || header.size == 52 || header.size == 56 || header.size == 64 ||
             header.size == 108 || header.size == 124) {
    dib.Require(0, header.size, "header");
    header.width = static_cast<std::int32_t>(dib.U32(4));
    const std::int32_t height = static_cast<std::int32_t>(dib.U32(8));
    // Negating INT32_MIN would overflow.
    if (height == INT32_MIN) Fail("height out of range");
    header.top_down = height < 0;
    header.height = height < 0 ? -height : height;
    header.bits_per_pixel = dib.U16(14);
    header.compression = dib.U32(16);
    header.colors_used = dib.U32(32);
  } else {
    Fail("unknown info header size " + std::to_string(header.size));
  }
  // Also covers the core header, whose fields above were checked only one by one.
  dib.Require(0, header.size, "header");

  switch (header.bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Fail("unsupported bit depth " + std::to_string(header.bits_per_pixel));
  }
  if (header.width <= 0 || header.height <= 0) Fail("empty or negative size");
  if (header.width > kBmpMaxSide || header.height > kBmpMaxSide ||
      std::int64_t{header.width} * header.height > kBmpMaxPixels) {
    Fail("picture of " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels is too large");
  }

  switch (header.compression) {
    case kCompressionRgb: break;
    case kCompressionBitfields:
    case kCompressionAlphaBitfields: {
      if (header.bits_per_pixel != 16 && header.bits_per_pixel != 32) Fail("bit fields need 16 or 32 bits per pixel");
      // The OS/2 header of 64 bytes gives value 3 another meaning (Huffman coding).
      if (header.size == 64) Fail("OS/2 compression is not supported");
      const int mask_count = header.compression == kCompressionAlphaBitfields ? 4 : 3;
      // After a 40-byte header the masks follow as separate bytes, which moves the palette; larger
      // headers hold them from offset 40.
      if (header.size == kInfoHeaderSize) {
        header.mask_bytes = static_cast<std::size_t>(mask_count) * 4;
        for (int i = 0; i < mask_count; ++i) header.masks[i] = dib.U32(kInfoHeaderSize + 4 * i);
      } else {
        for (int i = 0; i < 3; ++i) header.masks[i] = dib.U32(40 + 4 * i);
        // Only headers of 56 bytes or more carry an alpha mask.
        if (header.size >= 56) header.masks[3] = dib.U32(52);
      }
      header.has_masks = true;
      break;
    }
    case kCompressionRle8:
    case kCompressionRle4:
      if (header.bits_per_pixel != (header.compression == kCompressionRle8 ? 8 : 4)) {
        Fail("run-length coding that does not fit the bit depth");
      }
      // The encoding runs from the bottom row up; a top-down picture cannot have one.
      if (header.top_down) Fail("a top-down run-length picture");
      break;
    default: Fail("unsupported compression " + std::to_string(header.compression));
  }
  // With no masks, 32 bits stays has_masks false and DecodeRow copies it as is.
  if (!header.has_masks && header.bits_per_pixel == 16) {
    header.masks[0] = 0x7C00;  // 5-5-5, the layout of an uncompressed 16-bit file
    header.masks[1] = 0x03E0;
    header.masks[2] = 0x001F;
    header.has_masks = true;
  }
  // Pictures of more than 8 bits are not limited here; Decode's palette Require bounds their
  // optional table by the data.
  if (header.bits_per_pixel <= 8 && header.colors_used > (1u << header.bits_per_pixel)) {
    Fail("palette of " + std::to_string(header.colors_used) + " colours for " +
         std::to_string(header.bits_per_pixel) + " bits per pixel");
  }
  return header;
}

std::uint64_t PaletteEntries(const Header& header) {
  // A count of 0 means the full table, so 4 bits with colors_used 0 gives 16 entries.
  if (header.bits_per_pixel <= 8) return header.colors_used ? header.colors_used : (1u << header.bits_per_pixel);
  return header.colors_used;  // an optional table that pictures of more bits may carry
}

std::uint64_t FileRowBytes(const Header& header) {
  // Rows are padded to 32 bits. Example: width 5 at 24 bits gives (120 + 31) / 32 = 4 words, so 16
  // bytes.
  return ((std::uint64_t{static_cast<std::uint32_t>(header.width)} * header.bits_per_pixel + 31) / 32) * 4;
}

// Masks are ordered red, green, blue, alpha, so channels[2] fills the first (blue) byte. 1- and
// 4-bit pixels are unpacked high bits first into one index per byte. The caller guarantees the
// source holds a whole file row.
void DecodeRow(const Header& header, const std::uint8_t* source, std::uint8_t* target, const Channel (&channels)[4]) {
  const std::int32_t width = header.width;
  switch (header.bits_per_pixel) {
    case 1:
      for (std::int32_t x = 0; x < width; ++x) target[x] = (source[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      for (std::int32_t x = 0; x < width; ++x) target[x] = (x % 2 == 0) ? (source[x / 2] >> 4) : (source[x / 2] & 0x0F);
      break;
    case 8:
      std::memcpy(target, source, static_cast<std::size_t>(width));
      break;
    case 16:
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t pixel = source[2 * x] | (source[2 * x + 1] << 8);
        target[3 * x] = channels[2].Extract(pixel);
        target[3 * x + 1] = channels[1].Extract(pixel);
        target[3 * x + 2] = channels[0].Extract(pixel);
      }
      break;
    case 24:
      std::memcpy(target, source, static_cast<std::size_t>(width) * 3);
      break;
    case 32:
      if (!header.has_masks) {
        std::memcpy(target, source, static_cast<std::size_t>(width) * 4);
        break;
      }
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* p = source + 4 * x;
        const std::uint32_t pixel = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        target[4 * x] = channels[2].Extract(pixel);
        target[4 * x + 1] = channels[1].Extract(pixel);
        target[4 * x + 2] = channels[0].Extract(pixel);
        target[4 * x + 3] = channels[3].Extract(pixel);
      }
      break;
  }
}

// A zero count marks an escape; the byte after it then chooses end of line (also 0), end of
// picture or jump, and any other value starts a literal stretch.
constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kJump = 2;

// Walks the encoded bytes; every read is checked against their end.
class RunReader {
 public:
  explicit RunReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::uint8_t Next() {
    // Truncated data therefore throws instead of leaving the remaining rows at index 0.
    if (at_ >= data_.size()) Fail("run-length data ends before the end of the picture");
    return data_[at_++];
  }
  // Literal stretches are padded to a whole number of 16-bit words.
  void AlignToWord() {
    if (at_ % 2 != 0) ++at_;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// Where the next pixel goes: x from the left, y from the bottom row.
class PixelCursor {
 public:
  explicit PixelCursor(BmpImage& image) : image_(image) {}
  void Put(std::uint8_t index) {
    // Pixels outside the picture are dropped but still advance x. The row index turns bottom-up y
    // into top-down storage, so with height 4, y 0 lands in row 3.
    if (x_ < image_.width && y_ < image_.height) image_.Row(image_.height - 1 - y_)[x_] = index;
    ++x_;
  }
  void NextLine() {
    x_ = 0;
    ++y_;
  }
  void Jump(int dx, int dy) {
    x_ += dx;
    y_ += dy;
  }
  // Decoding stops once the cursor has moved above the last row, even without an end-of-picture
  // code.
  bool PastTheTop() const { return y_ >= image_.height; }

 private:
  BmpImage& image_;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
};

// Writes the palette indices of 4- or 8-bit run-length data into an 8-bit image whose size is
// set; the encoded rows run bottom-up. Pixels the data never reaches keep index 0, and
// whatever would fall outside the picture is dropped.
void DecodeRunLength(std::span<const std::uint8_t> data, int bits_per_pixel, BmpImage& image) {
  const bool nibbles = bits_per_pixel == 4;
  RunReader reader(data);
  PixelCursor cursor(image);
  // Each turn consumes at least two bytes, so the data's length bounds the loop.
  while (!cursor.PastTheTop()) {
    const std::uint8_t count = reader.Next();
    const std::uint8_t value = reader.Next();
    if (count != kEscape) {
      // A run: one index, or two alternating ones at 4 bits.
      for (int i = 0; i < count; ++i) {
        // At 4 bits a run alternates the high and low nibble, so count 5 with value 0x12 gives 1,
        // 2, 1, 2, 1.
        cursor.Put(nibbles ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      }
      continue;
    }
    switch (value) {
      case kEndOfLine:
        cursor.NextLine();
        break;
      case kEndOfPicture:
        return;
      case kJump: {
        // dx moves right and dy moves up, by at most 255 each.
        const std::uint8_t dx = reader.Next();
        const std::uint8_t dy = reader.Next();
        cursor.Jump(dx, dy);
        break;
      }
      default: {
        // A literal stretch of `value` indices.
        std::uint8_t packed = 0;
        // At 4 bits a byte is read on each even index, so a stretch of 3 reads 2 bytes. At 8 bits
        // a stretch of 3 reads 3 bytes and leaves the position odd, and AlignToWord skips the pad
        // byte.
        for (int i = 0; i < value; ++i) {
          if (!nibbles) {
            cursor.Put(reader.Next());
          } else {
            if (i % 2 == 0) packed = reader.Next();
            cursor.Put(static_cast<std::uint8_t>(i % 2 == 0 ? packed >> 4 : packed & 0x0F));
          }
        }
        reader.AlignToWord();
        break;
      }
    }
  }
}

// `pixel_offset` is where the rows start within the DIB, or 0 for right after the palette.
BmpImage Decode(std::span<const std::uint8_t> bytes, std::uint64_t pixel_offset) {
  // Offsets below are relative to the start of the DIB span.
  const ByteReader dib(bytes);
  const Header header = ReadHeader(dib);
  // The palette follows the header and any separately stored masks.
  const std::uint64_t palette_offset = header.size + header.mask_bytes;
  const std::uint64_t palette_bytes = PaletteEntries(header) * header.palette_entry_size;
  dib.Require(palette_offset, palette_bytes, "palette");
  if (pixel_offset == 0) {
    pixel_offset = palette_offset + palette_bytes;
  } else if (pixel_offset < palette_offset + (header.bits_per_pixel <= 8 ? palette_bytes : 0)) {
    Fail("pixel data overlaps the header or palette");
  }
  const bool run_length = header.compression == kCompressionRle8 || header.compression == kCompressionRle4;
  const std::uint64_t row_bytes = FileRowBytes(header);
  if (run_length) {
    // The length of run-length data is not known in advance; only the start is checked here, and
    // RunReader bounds the rest.
    dib.Require(pixel_offset, 0, "pixel data");
  } else {
    dib.Require(pixel_offset, row_bytes * static_cast<std::uint64_t>(header.height), "pixel data");
  }

  BmpImage image;
  image.width = header.width;
  image.height = header.height;
  // 1- and 4-bit pixels widen to 8, 16-bit to 24; 32 stays 32.
  image.bits_per_pixel = header.bits_per_pixel <= 8 ? 8 : (header.bits_per_pixel == 32 ? 32 : 24);
  if (header.bits_per_pixel <= 8) {
    const std::uint64_t entries = PaletteEntries(header);
    // Entries are 3 or 4 bytes, and the first three are blue, green and red, matching
    // BmpPaletteEntry; the fourth byte is always written as 0.
    for (std::uint64_t i = 0; i < entries && i < kMaxPaletteEntries; ++i) {
      const std::uint8_t* entry = dib.At(static_cast<std::size_t>(palette_offset + i * header.palette_entry_size));
      image.palette[i] = {entry[0], entry[1], entry[2], 0};
    }
  }
  // Masks are built for every depth, and a non-contiguous mask fails here even though only 16 and
  // 32 bits use the channels.
  const Channel channels[4] = {Channel::FromMask(header.masks[0]), Channel::FromMask(header.masks[1]),
                               Channel::FromMask(header.masks[2]), Channel::FromMask(header.masks[3])};
  // Zero-filled, so pixels that run-length data never reaches keep index 0.
  image.pixels.resize(image.RowBytes() * static_cast<std::size_t>(image.height));
  if (run_length) {
    DecodeRunLength(bytes.subspan(static_cast<std::size_t>(pixel_offset)), header.bits_per_pixel, image);
    return image;
  }
  for (std::int32_t y = 0; y < header.height; ++y) {
    // A bottom-up file stores the picture's last row first.
    const std::int32_t target_row = header.top_down ? y : header.height - 1 - y;
    DecodeRow(header, dib.At(static_cast<std::size_t>(pixel_offset + row_bytes * static_cast<std::uint64_t>(y))),
              image.Row(target_row), channels);
  }
  return image;
}

// Little-endian, as every BMP field is.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::uint32_t BmpImage::ColorAt(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the picture");
  // Stored pixels are blue, green, red, so p[2] (red) goes to the low byte.
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits_per_pixel / 8);
  if (bits_per_pixel == 8) {
    const BmpPaletteEntry& entry = palette[*p];
    return entry.red | (entry.green << 8) | (static_cast<std::uint32_t>(entry.blue) << 16);
  }
  return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
}

BmpImage DecodeBmpFile(std::span<const std::uint8_t> file) {
  const ByteReader reader(file);
  reader.Require(0, kFileHeaderSize, "file header");
  if (file[0] != 'B' || file[1] != 'M') Fail("the file does not start with \"BM\"");
  // The offset in the file header counts from the start of the file; 14 is subtracted below to
  // make it relative to the DIB, and 0 keeps meaning right after the palette.
  const std::uint32_t pixel_offset = reader.U32(10);
  if (pixel_offset != 0 && pixel_offset < kFileHeaderSize) Fail("pixel data overlaps the file header");
  return Decode(file.subspan(kFileHeaderSize), pixel_offset == 0 ? 0 : pixel_offset - kFileHeaderSize);
}

BmpImage DecodeDib(std::span<const std::uint8_t> dib) { return Decode(dib, 0); }

std::vector<std::uint8_t> EncodeBmpFile(const BmpImage& image) {
  if (image.bits_per_pixel != 8 && image.bits_per_pixel != 24 && image.bits_per_pixel != 32) {
    throw std::invalid_argument("a picture of 8, 24 or 32 bits per pixel is needed");
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != image.RowBytes() * static_cast<std::size_t>(image.height)) {
    throw std::invalid_argument("the picture's size does not match its pixels");
  }
  // An 8-bit image always carries the whole 256-entry table, 1024 bytes.
  const std::uint32_t palette_bytes = image.bits_per_pixel == 8 ? kMaxPaletteEntries * 4 : 0;
  // Rows are padded to four bytes; width 5 at 24 bits gives 15 bytes padded to 16.
  const std::size_t row_bytes = (image.RowBytes() + 3) / 4 * 4;
  const std::uint32_t pixel_offset = static_cast<std::uint32_t>(kFileHeaderSize) + kInfoHeaderSize + palette_bytes;
  const std::size_t total = pixel_offset + row_bytes * static_cast<std::size_t>(image.height);

  std::vector<std::uint8_t> out;
  out.reserve(total);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<std::uint32_t>(total));
  // Two reserved 16-bit fields.
  PutU32(out, 0);
  PutU32(out, pixel_offset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(image.width));
  PutU32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up rows
  // One colour plane.
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(image.bits_per_pixel));
  PutU32(out, kCompressionRgb);
  // Size of the pixel data including row padding.
  PutU32(out, static_cast<std::uint32_t>(row_bytes * static_cast<std::size_t>(image.height)));
  PutU32(out, 2835);  // 72 dots per inch
  PutU32(out, 2835);
  PutU32(out, image.bits_per_pixel == 8 ? kMaxPaletteEntries : 0);
  // Important-colours count; 0 means all.
  PutU32(out, 0);
  if (image.bits_per_pixel == 8) {
    for (const BmpPaletteEntry& entry : image.palette) {
      out.push_back(entry.blue);
      out.push_back(entry.green);
      out.push_back(entry.red);
      out.push_back(0);
    }
  }
  // The positive height written above makes the rows bottom-up, so the last image row goes first.
  for (std::int32_t y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* row = image.Row(y);
    out.insert(out.end(), row, row + image.RowBytes());
    out.insert(out.end(), row_bytes - image.RowBytes(), 0);
  }
  return out;
}
