// Names and values of skin entries as text in entries.txt and in listings. A skin file may
// hold any bytes in them, so each is written on one line with the bytes that would break
// the line format escaped: a backslash as "\\", control bytes (line breaks, zero bytes and
// the others below 0x20, and 0x7F) as "\xHH", and a space as "\x20" where it would end a
// name or be skipped before a value. Bytes from 0x80 up (GBK text) stay as they are.
//
//   std::string line = "string " + EscapeEntryName(name) + " " + EscapeEntryValue(value);
//   std::optional<std::string> value = UnescapeEntryText(field);  // none: a bad escape
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string EscapeEntryName(std::string_view name);
std::string EscapeEntryValue(std::string_view value);
// The bytes that an escaped name or value stands for; none when a backslash starts anything
// but "\\" or "\x" with two hex digits.
std::optional<std::string> UnescapeEntryText(std::string_view text);
