/*
 * Reads a release description text into a ReleaseDescription and checks it, throwing
 * ReleaseRefused at the first fault. ReadReleaseDescription walks the text line by line in the
 * fixed order of kLineNames, splits each line at its first space and hands the value to ReadValue,
 * whose parsers accept a single spelling of each value. Before it reads the signature line it
 * records every earlier byte as signed_text, for the caller's signature check. CheckReleaseApplies
 * then judges product, version and expiry from those signed values alone.
 */
#include "updater/release_description.h"

#include <charconv>
#include <span>

namespace {

// The lines in the only order accepted; each appears exactly once.
enum Line : std::size_t { kProductLine, kVersionLine, kInstallerLine, kSizeLine, kSha256Line, kExpiresLine,
                          kSignatureLine, kLineCount };
// Indexed by Line, so this order must match the enum's; kLineCount fixes the array's length.
constexpr std::array<std::string_view, kLineCount> kLineNames = {"product", "version", "installer", "size",
                                                                 "sha256",  "expires", "signature"};
// The digit bounds keep every parsed number far inside uint64: twelve size digits reach at most
// 999,999,999,999, five version digits at most 99,999, which ParseProgramVersion then holds to
// 65,535.
constexpr std::size_t kProductNameLimit = 32;
constexpr std::size_t kVersionPartDigits = 5;
constexpr std::size_t kSizeDigits = 12;

[[noreturn]] void Refuse(Refusal reason, const std::string& detail) { throw ReleaseRefused(reason, detail); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal digits only, one spelling per value: "0" passes, while "007", "+7" and "" are
// refused. With the callers' digit bounds from_chars cannot overflow, and the error and end checks
// catch it if it did.
bool ParseDecimal(std::string_view text, std::size_t max_digits, std::uint64_t& value) {
  if (text.empty() || text.size() > max_digits) return false;
  if (text.size() > 1 && text[0] == '0') return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Lower-case only, so that one value has one spelling and a changed byte is a changed value.
bool ParseHex(std::string_view text, std::span<std::uint8_t> bytes) {
  if (text.size() != bytes.size() * 2) return false;
  auto nibble = [](char c) -> int {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = nibble(text[2 * i]);
    const int low = nibble(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // For example "a0" gives high 10 and low 0, so the byte 0xa0.
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

bool IsProductName(std::string_view text) {
  // Lower-case letters, digits and hyphens, 1 to 32 of them; upper case or any other character
  // fails.
  if (text.empty() || text.size() > kProductNameLimit) return false;
  for (char c : text)
    if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-')) return false;
  return true;
}

// A path the request line can carry as it stands: visible ASCII, no spaces.
bool IsServerPath(std::string_view text) {
  if (text.empty() || text[0] != '/') return false;
  for (char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Counting the year from March puts February, and any leap day, at its end. Traced for
  // 1970-01-01: year becomes 1969, era 4, year_of_era 369, day_of_year 306, day_of_era 135080, and
  // 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

bool IsLeapYear(std::uint64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "YYYY-MM-DDTHH:MM:SSZ", always UTC.
bool ParseUtcTime(std::string_view text, std::int64_t& seconds) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  // Every place that is not a 'd' must match kShape exactly, so the separators, the T and the Z
  // are fixed and no other zone or fraction of a second fits.
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == 'd' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  auto number = [&](std::size_t at, std::size_t digits) {
    std::uint64_t value = 0;
    // The result is not checked because the shape check has already proved these places are
    // digits.
    std::from_chars(text.data() + at, text.data() + at + digits, value);
    return value;
  };
  const std::uint64_t year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const std::uint64_t hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  // February is allowed 29 days here and the next line refuses the 29th in other years, so
  // 2027-02-29 fails and 2028-02-29 passes.
  constexpr std::array<unsigned, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1]) return false;
  if (month == 2 && day == 29 && !IsLeapYear(year)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  // For example 1970-01-02T00:00:01Z gives 1 day * 86400 + 1 = 86401 seconds.
  seconds = DaysFromCivil(static_cast<std::int64_t>(year), static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                86400 +
            static_cast<std::int64_t>(hour * 3600 + minute * 60 + second);
  return true;
}

// A bad value throws at the end, so fields assigned before the check never reach a caller, since
// the release being filled is local to ReadReleaseDescription; the only caller passes indexes
// below kLineCount, so the switch has no default.
void ReadValue(std::size_t index, std::string_view value, ReleaseDescription& release) {
  const std::string name(kLineNames[index]);
  bool ok = false;
  switch (index) {
    case kProductLine:
      ok = IsProductName(value);
      release.product = value;
      break;
    case kVersionLine:
      ok = ParseProgramVersion(value, release.version);
      break;
    case kInstallerLine:
      ok = IsServerPath(value);
      release.installer_path = value;
      break;
    case kSizeLine:
      // Zero and anything above kInstallerSizeLimit are refused even when well spelled.
      ok = ParseDecimal(value, kSizeDigits, release.installer_size) && release.installer_size > 0 &&
           release.installer_size <= kInstallerSizeLimit;
      break;
    case kSha256Line:
      ok = ParseHex(value, release.installer_sha256);
      break;
    case kExpiresLine:
      ok = ParseUtcTime(value, release.expires);
      break;
    case kSignatureLine:
      ok = ParseHex(value, release.signature);
      break;
  }
  if (!ok) Refuse(Refusal::Malformed, "the line \"" + name + "\" has no valid value");
}

}  // namespace

bool ParseProgramVersion(std::string_view text, ProgramVersion& version) {
  std::array<std::uint16_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::size_t dot = last ? text.size() : text.find('.');
    if (dot == std::string_view::npos) return false;
    std::uint64_t value = 0;
    if (!ParseDecimal(text.substr(0, dot), kVersionPartDigits, value) || value > 0xFFFF) return false;
    parts[i] = static_cast<std::uint16_t>(value);
    if (!last) text.remove_prefix(dot + 1);
  }
  version = {parts[0], parts[1], parts[2]};
  return true;
}

std::string FormatProgramVersion(const ProgramVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

ReleaseDescription ReadReleaseDescription(std::string_view text) {
  // The size bound comes before any parsing, so an oversized text is refused as Oversized, never
  // Malformed.
  if (text.size() > kDescriptionSizeLimit) Refuse(Refusal::Oversized, "the description is too long");
  ReleaseDescription release;
  std::size_t at = 0;
  for (std::size_t index = 0; index < kLineNames.size(); ++index) {
    const std::size_t end = text.find('\n', at);
    // Measured to the next LF or the end of the text and checked for length before the missing LF,
    // so a long unterminated tail is Oversized.
    const std::size_t line_length = (end == std::string_view::npos ? text.size() : end) - at;
    if (line_length > kDescriptionLineLimit) Refuse(Refusal::Oversized, "a line of the description is too long");
    if (end == std::string_view::npos)
      Refuse(Refusal::Malformed, "the description ends before the line \"" + std::string(kLineNames[index]) + "\"");
    const std::string_view line = text.substr(at, line_length);
    // Only the first space splits: the value is the rest of the line, further spaces included, and
    // its parser refuses what does not fit.
    const std::size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    if (space == std::string_view::npos || name != kLineNames[index])
      Refuse(Refusal::Malformed, "expected the line \"" + std::string(kLineNames[index]) + "\"");
    // Here `at` lies just past the LF ending the expires line, so signed_text is every byte before
    // the signature line, that LF included.
    if (index == kSignatureLine) release.signed_text = text.substr(0, at);
    ReadValue(index, line.substr(space + 1), release);
    at = end + 1;
  }
  // Every line, the last one too, must end in LF, and nothing may follow the signature line.
  if (at != text.size()) Refuse(Refusal::Malformed, "the description goes on after its signature");
  return release;
}

void CheckReleaseApplies(const ReleaseDescription& release, std::string_view product,
                         const ProgramVersion& installed, std::int64_t now) {
  // In this order, a text signed for another product is reported as such even if it is also old or
  // expired.
  if (release.product != product) Refuse(Refusal::OtherProduct, "the release is of " + release.product);
  // The defaulted <=> compares major, then minor, then patch; an equal version is refused like an
  // older one.
  if (release.version <= installed)
    Refuse(Refusal::NotNewer, "the release " + FormatProgramVersion(release.version) + " is not newer than " +
                                  FormatProgramVersion(installed));
  // At now == expires the description already counts as expired.
  if (now >= release.expires) Refuse(Refusal::Expired, "the description has expired");
}
