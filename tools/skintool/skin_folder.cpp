/*
 * Packs a skin folder into a skin archive, and lists or unpacks one. Pack takes the top-level .bmp
 * files in sorted path order and then the lines of entries.txt, builds the member with
 * BuildSkinDataFile, raw-deflates it, and hands both forms and the password to BuildSkinArchive.
 * List and extract both open the file through LoadReader, then walk bitmaps, integers, booleans
 * and strings in that order. Names and string values are escaped on the way out and unescaped on
 * the way in, so an extracted folder packs back into the same entries. Each public function
 * returns 0 on success, or 1 after a message on standard error.
 */
#include "tools/skintool/skin_folder.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "skin/skin_file_reader.h"
#include "skin/skin_file_writer.h"
#include "tools/skintool/entry_text.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
// Reserved name inside the folder: pack reads it after the bitmaps, and extract writes it after
// them.
constexpr const char* kEntriesFile = "entries.txt";

// Reads the whole file in binary mode. Only a file that cannot be opened, or a hard stream error
// (badbit), counts as failure.
bool ReadFile(const fs::path& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Creates or truncates the file in binary mode. The result is judged after the flush, so a failed
// open and a short write both give false.
bool WriteFile(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

// Negative windowBits makes a raw deflate stream with no zlib header or checksum, the form a ZIP
// member stores; memLevel 9 is the largest.
bool RawDeflate(const Bytes& data, Bytes& out) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // deflateBound is the worst case for these settings, so a single Z_FINISH call has room to
  // finish; the output is shrunk to total_out afterwards.
  out.resize(deflateBound(&z, data.size()) + 16);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // With room enough, one call must reach Z_STREAM_END; any other result is treated as failure.
  const bool finished = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(z.total_out);
  deflateEnd(&z);
  return finished;
}

// Takes an optional '-', then decimal or 0x/0X hex, and keeps anything from INT32_MIN up to
// 0xFFFFFFFF. "-5" gives -5, "0xFFFFFFFF" gives -1, and decimal "4294967295" also gives -1,
// because the range check does not depend on the base.
bool ParseInteger(std::string_view text, std::int32_t& value) {
  int base = 10;
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // The size must be over 2, so a bare "0x" stays base 10; from_chars then stops at 'x' and the
  // end check rejects it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Rejects partial parses such as "12abc", values beyond int64, and empty text.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  // Hex up to 0xFFFFFFFF is taken as the bit pattern, so colours can be written as such.
  if (signed_value < INT32_MIN || signed_value > static_cast<std::int64_t>(UINT32_MAX)) return false;
  // Going through uint32 wraps values above INT32_MAX to their bit pattern: 0xFF000000 is
  // 4278190080, which stores as -16777216.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(signed_value));
  return true;
}

// Appends one entry per line. The first bad line is reported with its 1-based number and aborts
// with false; entries appended before it stay in the vector. A file that cannot be opened reads as
// zero lines and gives true.
bool ParseEntriesFile(const fs::path& path, std::vector<SkinWriterEntry>& entries) {
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops a trailing CR, so files with CRLF line ends read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, escaped_name;
    // Kind and name are whitespace-separated tokens, so a space inside a name has to be written as
    // \x20.
    fields >> kind >> escaped_name;
    std::string rest;
    // std::ws skips only the separator. Trailing spaces stay in rest, so "int a 5 " fails to
    // parse, and a string keeps them.
    std::getline(fields >> std::ws, rest);
    // Both texts are unescaped up front. Int and bool values are tested on the raw rest; only
    // strings use the unescaped form.
    const std::optional<std::string> name = UnescapeEntryText(escaped_name);
    // The length limit applies after unescaping, so "\x41" counts as one byte.
    const bool name_ok = name && !name->empty() && name->size() <= skin_data::kNameSize;
    const std::optional<std::string> text = UnescapeEntryText(rest);
    std::int32_t value = 0;
    if (kind == "int" && name_ok && ParseInteger(rest, value)) {
      entries.push_back(IntegerEntry(*name, value));
    } else if (kind == "bool" && name_ok && (rest == "1" || rest == "0" || rest == "true" || rest == "false")) {
      entries.push_back(BooleanEntry(*name, rest == "1" || rest == "true"));
    } else if (kind == "string" && name_ok && text) {
      entries.push_back(StringEntry(*name, *text));
    } else {
      std::fprintf(stderr, "skintool: %s:%d: cannot read \"%s\"\n", path.string().c_str(), number, line.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

// Bitmap entries come first, in sorted path order, followed by the entries.txt entries in file
// order. The search covers only top-level regular files whose extension is .bmp in any case. Each
// name is the file's stem, so "Face.BMP" gives "Face".
int PackSkinFolder(const std::string& folder, const std::string& output, const std::string& password) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path report "not a folder" instead of
  // throwing.
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "skintool: %s is not a folder\n", folder.c_str());
    return 1;
  }
  std::vector<fs::path> bitmaps;
  // Without an error_code, a failing iteration throws filesystem_error, which main reports as a
  // std::exception.
  for (const auto& item : fs::directory_iterator(folder)) {
    std::string extension = item.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (item.is_regular_file() && extension == ".bmp") bitmaps.push_back(item.path());
  }
  // Directory order is unspecified; sorting gives the same folder the same entry order every time.
  std::sort(bitmaps.begin(), bitmaps.end());

  std::vector<SkinWriterEntry> entries;
  for (const fs::path& path : bitmaps) {
    Bytes bmp;
    const std::string name = path.stem().string();
    if (!ReadFile(path, bmp) || !ValidateBmpFile(bmp) || name.size() > skin_data::kNameSize) {
      std::fprintf(stderr, "skintool: %s is not a usable BMP file\n", path.string().c_str());
      return 1;
    }
    entries.push_back(BitmapEntry(name, std::move(bmp)));
  }
  const fs::path entries_file = fs::path(folder) / kEntriesFile;
  // An error while checking counts as the file being absent, and the pack goes on with bitmaps
  // only.
  if (fs::exists(entries_file, error) && !ParseEntriesFile(entries_file, entries)) return 1;

  const Bytes member = BuildSkinDataFile(entries);
  Bytes compressed;
  if (!RawDeflate(member, compressed)) {
    std::fprintf(stderr, "skintool: compression failed\n");
    return 1;
  }
  SkinArchiveOptions options;
  options.password = password;
  const Bytes file = BuildSkinArchive(member, compressed, options);
  if (!WriteFile(output, file.data(), file.size())) {
    std::fprintf(stderr, "skintool: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}

namespace {

// Loads through the program's reader; prints why not on failure.
bool LoadReader(const std::string& file, const std::string& password, std::unique_ptr<Tsk2SkinFileReader>& reader) {
  // The reader reports some failures by throwing SkinFileError and others by constructing
  // unloaded; both are handled here. Any other exception goes on to main.
  try {
    reader = std::make_unique<Tsk2SkinFileReader>(file, password);
  } catch (const SkinFileError& error) {
    std::fprintf(stderr, "skintool: %s: %s\n", file.c_str(), error.what());
    return false;
  }
  // A wrong password shows up here: the reader constructs but does not load.
  if (!reader->IsLoaded()) {
    std::fprintf(stderr, "skintool: %s: not loaded (wrong password, or damaged)\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Prints one tab-separated line per entry: the escaped name, the kind, then details.
int ListSkinFile(const std::string& file, const std::string& password) {
  std::unique_ptr<Tsk2SkinFileReader> reader;
  if (!LoadReader(file, password, reader)) return 1;
  // Names and strings come from the file: escaped, a zero byte or a line break in them shows
  // instead of cutting or breaking the line.
  for (const auto& [name, bitmap] : reader->Bitmaps()) {
    // BMP stores top-down bitmaps with a negative height, so -32 prints as 32.
    std::printf("%s\tbitmap\t%dx%d %u-bit\n", EscapeEntryName(name).c_str(), bitmap.facts.width,
                bitmap.facts.height < 0 ? -bitmap.facts.height : bitmap.facts.height, bitmap.facts.bits_per_pixel);
  }
  // Integer and boolean texts print as the reader gives them; only string values are escaped.
  for (const auto& [name, text] : reader->IntegerTexts())
    std::printf("%s\tint\t%s\n", EscapeEntryName(name).c_str(), text.c_str());
  for (const auto& [name, text] : reader->BooleanTexts())
    std::printf("%s\tbool\t%s\n", EscapeEntryName(name).c_str(), text.c_str());
  for (const auto& [name, text] : reader->StringTexts())
    std::printf("%s\tstring\t%s\n", EscapeEntryName(name).c_str(), EscapeEntryValue(text).c_str());
  return 0;
}

// Writes one BMP file per bitmap, then entries.txt, in the layout pack reads. Skipped entries are
// reported but do not fail the run. A folder that could not be created shows up as the first
// failing write.
int ExtractSkinFile(const std::string& file, const std::string& folder, const std::string& password) {
  std::unique_ptr<Tsk2SkinFileReader> reader;
  if (!LoadReader(file, password, reader)) return 1;
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& [name, bitmap] : reader->Bitmaps()) {
    // Names come from the file: keep only those that stay a plain file name in the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      std::fprintf(stderr, "skintool: skipping bitmap with unusable name \"%s\"\n", name.c_str());
      continue;
    }
    // The ".bmp" suffix is what makes the round trip work: "Face" becomes Face.bmp, whose stem
    // pack reads back as "Face".
    if (!WriteFile(fs::path(folder) / (name + ".bmp"), bitmap.file_bytes.data(), bitmap.file_bytes.size())) {
      std::fprintf(stderr, "skintool: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  std::string text;
  // Escaped, so that a line break in a name or value cannot add entries to a later pack. An
  // empty name has no form on a line.
  const auto add_line = [&text](const char* kind, const std::string& name, const std::string& value) {
    if (name.empty()) {
      std::fprintf(stderr, "skintool: skipping %s entry with an empty name\n", kind);
      return;
    }
    // Int and bool values are the reader's texts unchanged; string values arrive already escaped
    // from the caller.
    text += std::string(kind) + " " + EscapeEntryName(name) + " " + value + "\n";
  };
  for (const auto& [name, value] : reader->IntegerTexts()) add_line("int", name, value);
  for (const auto& [name, value] : reader->BooleanTexts()) add_line("bool", name, value);
  for (const auto& [name, value] : reader->StringTexts()) add_line("string", name, EscapeEntryValue(value));
  // entries.txt is written even when there are no entries; pack reads an empty file as no entries.
  if (!WriteFile(fs::path(folder) / kEntriesFile, text.data(), text.size())) {
    std::fprintf(stderr, "skintool: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
