// The release description's reader on arbitrary text: it refuses with a reason of the
// form (too long, or malformed), or it reads values that spell the very text it was
// given, written back line by line. A value with two spellings, a date that does not
// exist, or a byte past the signature accepted, breaks the spelling and is found.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "updater/release_description.h"

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

std::string TwoDigits(std::int64_t value) { return std::string(1, char('0' + value / 10)) + char('0' + value % 10); }

// Seconds since 1970 as "YYYY-MM-DDTHH:MM:SSZ", by the civil calendar's own arithmetic
// (days to year, month and day), independent of the reader's way back.
std::string UtcTime(std::int64_t seconds) {
  const std::int64_t days = seconds / 86400, of_day = seconds % 86400;
  const std::int64_t shifted = days + 719468;
  const std::int64_t era = shifted / 146097;
  const std::int64_t day_of_era = shifted - era * 146097;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2);
  if (year > 9999) std::abort();  // four digits were read
  return std::to_string(year + 10000).substr(1) + "-" + TwoDigits(month) + "-" + TwoDigits(day) + "T" +
         TwoDigits(of_day / 3600) + ":" + TwoDigits(of_day / 60 % 60) + ":" + TwoDigits(of_day % 60) + "Z";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReleaseDescription release;
  try {
    release = ReadReleaseDescription(text);
  } catch (const ReleaseRefused& refused) {
    // The reader judges the form alone; the signature and the values' meaning come later.
    if (refused.reason() != Refusal::Oversized && refused.reason() != Refusal::Malformed) std::abort();
    if (refused.reason() == Refusal::Oversized && size <= kDescriptionLineLimit) std::abort();
    return 0;
  }
  if (size > kDescriptionSizeLimit) std::abort();
  if (release.installer_size == 0 || release.installer_size > kInstallerSizeLimit || release.expires < 0) std::abort();

  const std::string signed_text = "product " + release.product + "\nversion " + FormatProgramVersion(release.version) +
                                  "\ninstaller " + release.installer_path +
                                  "\nsize " + std::to_string(release.installer_size) +
                                  "\nsha256 " + Hex(release.installer_sha256.data(), release.installer_sha256.size()) +
                                  "\nexpires " + UtcTime(release.expires) + "\n";
  if (release.signed_text != signed_text) std::abort();
  if (text != signed_text + "signature " + Hex(release.signature.data(), release.signature.size()) + "\n") std::abort();

  // What is read is then judged against any installed version and time without harm.
  const ProgramVersion installed{release.version.patch, release.version.major, release.version.minor};
  try {
    CheckReleaseApplies(release, "tarnwick", installed, release.expires - 1);
  } catch (const ReleaseRefused& refused) {
    if (refused.reason() != Refusal::OtherProduct && refused.reason() != Refusal::NotNewer) std::abort();
  }
  return 0;
}
