/*
 * Escapes and unescapes skin-entry text byte by byte. Escape doubles each backslash and writes
 * control bytes as a backslash, "x" and two uppercase hex digits. It writes a space the same way
 * everywhere in a name, but only as the first byte of a value. UnescapeEntryText reverses either
 * form and also accepts lowercase hex digits.
 */
#include "tools/skintool/entry_text.h"

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void AppendHexEscape(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

std::string Escape(std::string_view text, bool escape_every_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\\\";
    } else if (IsControl(byte) || (byte == ' ' && (escape_every_space || i == 0))) {
      AppendHexEscape(out, byte);
    } else {
      out += text[i];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeEntryName(std::string_view name) { return Escape(name, true); }

// Only a leading space needs it: the reader skips the spaces between name and value.
std::string EscapeEntryValue(std::string_view value) { return Escape(value, false); }

std::optional<std::string> UnescapeEntryText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    // A backslash that is not followed by a second backslash, or by "x" and two hex digits, makes
    // the whole text invalid. That includes a backslash too close to the end.
    if (text.size() - i < 4 || text[i + 1] != 'x') return std::nullopt;
    const int high = HexValue(text[i + 2]);
    const int low = HexValue(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return out;
}
