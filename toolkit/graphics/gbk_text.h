// The program's own texts, the settings file and the wire are GBK bytes whatever the
// system's ANSI code page. Windows is handed wide characters, decoded from code page 936
// here, so a Chinese window reads right on an English, Taiwanese or UTF-8 Windows too.
//
//   SetWindowTextW(window, WideFromGbk(caption).c_str());
//   if (auto name = GbkFromWide(typed)) Send(*name); else Refuse();
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code page our byte strings are written in.
inline constexpr unsigned kGbkCodePage = 936;

// Decodes GBK bytes. A byte sequence that is not GBK shows as the replacement character
// rather than being dropped, so a damaged text still shows its length and its readable part.
std::wstring WideFromGbk(std::string_view gbk);

// Encodes wide characters as GBK, or nothing when one of them has no GBK form: such a
// character would otherwise leave as "?" and silently change the text.
std::optional<std::string> GbkFromWide(std::wstring_view wide);

// For texts that only go back to where they came from (a caption read back from a window):
// a character without a GBK form becomes "?" there.
std::string GbkFromWideLossy(std::wstring_view wide);
