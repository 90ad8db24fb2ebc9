// The reader of the release description: its bounds and its form, without signatures.
#include "updater/release_description.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 128 hex digits decode to 64 bytes, which is why signature[63] is the last one checked.
const std::string kSignatureHex(128, 'a');
// The lines come in a fixed order, each ending in a single \n. The refusal cases are all derived
// from this text by Replace.
const std::string kWellFormed =
    "product tarnwick\n"
    "version 1.8.0\n"
    "installer /releases/tarnwick-1.8.0-setup.exe\n"
    "size 4096\n"
    "sha256 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n"
    "expires 2030-01-01T00:00:00Z\n"
    "signature " + kSignatureHex + "\n";

// Only the first match is changed. For example, "aabbcc" occurs twice in the hash, and
// upper-casing only the first copy must already be refused.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ReleaseDescriptionReader, ReadsEveryValueOfAWellFormedText) {
  const ReleaseDescription release = ReadReleaseDescription(kWellFormed);
  EXPECT_EQ(release.product, "tarnwick");
  EXPECT_EQ(release.version, (ProgramVersion{1, 8, 0}));
  EXPECT_EQ(release.installer_path, "/releases/tarnwick-1.8.0-setup.exe");
  EXPECT_EQ(release.installer_size, 4096u);
  // The hex pairs are decoded in order, so index 5 is the sixth pair, "55".
  EXPECT_EQ(release.installer_sha256[0], 0x00);
  EXPECT_EQ(release.installer_sha256[5], 0x55);
  EXPECT_EQ(release.installer_sha256[31], 0xff);
  EXPECT_EQ(release.expires, 1893456000);  // 2030-01-01T00:00:00Z
  EXPECT_EQ(release.signature[63], 0xaa);
  // The signed text runs up to the signature line, including the line end of the expires line
  // before it.
  EXPECT_EQ(release.signed_text, kWellFormed.substr(0, kWellFormed.find("signature ")));
}

struct BadText {
  const char* what;
  std::string text;
  Refusal reason;
};

// Makes gtest name a failing case by its description instead of printing the whole text.
void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.what; }

class ReleaseDescriptionRefusal : public testing::TestWithParam<BadText> {};

// An exception other than ReleaseRefused is not caught, so the test fails as an error.
TEST_P(ReleaseDescriptionRefusal, IsRefusedWithItsReason) {
  try {
    ReadReleaseDescription(GetParam().text);
    ADD_FAILURE() << "accepted:\n" << GetParam().text;
  } catch (const ReleaseRefused& refused) {
    EXPECT_EQ(refused.reason(), GetParam().reason) << refused.what();
  }
}

// Cutting at 60 bytes lands inside the installer line: the first two lines take 31 bytes and the
// installer line runs to byte 76. The endless first line has no line end either, yet it is
// expected as Oversized, so the size bound is expected to be reported ahead of the form. 65536 is
// one past the largest 16-bit value. Dropping one "00" leaves a 62-digit hash, and substr(2)
// leaves a 126-digit signature.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ReleaseDescriptionRefusal,
    testing::Values(
        BadText{"empty", "", Refusal::Malformed},
        BadText{"truncated in a line", kWellFormed.substr(0, 60), Refusal::Malformed},
        BadText{"without the last line end", kWellFormed.substr(0, kWellFormed.size() - 1), Refusal::Malformed},
        BadText{"longer than the whole bound", kWellFormed + std::string(kDescriptionSizeLimit, 'x'),
                Refusal::Oversized},
        BadText{"a line longer than its bound",
                Replace(kWellFormed, "/releases/", "/" + std::string(kDescriptionLineLimit, 'r') + "/"),
                Refusal::Oversized},
        BadText{"an endless first line", std::string(kDescriptionSizeLimit, 'p'), Refusal::Oversized},
        BadText{"a line twice", Replace(kWellFormed, "size 4096\n", "size 4096\nsize 4096\n"), Refusal::Malformed},
        BadText{"a line missing", Replace(kWellFormed, "expires 2030-01-01T00:00:00Z\n", ""), Refusal::Malformed},
        BadText{"two lines swapped",
                Replace(kWellFormed, "product tarnwick\nversion 1.8.0\n", "version 1.8.0\nproduct tarnwick\n"),
                Refusal::Malformed},
        BadText{"a line after the signature", kWellFormed + "size 1\n", Refusal::Malformed},
        BadText{"carriage returns", Replace(kWellFormed, "tarnwick\n", "tarnwick\r\n"), Refusal::Malformed},
        BadText{"a version of two numbers", Replace(kWellFormed, "1.8.0\n", "1.8\n"), Refusal::Malformed},
        BadText{"a version of four numbers", Replace(kWellFormed, "1.8.0\n", "1.8.0.1\n"), Refusal::Malformed},
        BadText{"a version number past 65535", Replace(kWellFormed, "1.8.0\n", "1.65536.0\n"), Refusal::Malformed},
        BadText{"a relative installer path", Replace(kWellFormed, "installer /", "installer "), Refusal::Malformed},
        BadText{"a space in the installer path", Replace(kWellFormed, "/releases/", "/rel eases/"),
                Refusal::Malformed},
        BadText{"a size of zero", Replace(kWellFormed, "size 4096", "size 0"), Refusal::Malformed},
        BadText{"a size past the installer bound", Replace(kWellFormed, "size 4096", "size 268435457"),
                Refusal::Malformed},
        BadText{"a negative size", Replace(kWellFormed, "size 4096", "size -4096"), Refusal::Malformed},
        BadText{"an upper-case hash", Replace(kWellFormed, "aabbcc", "AABBCC"), Refusal::Malformed},
        BadText{"a short hash", Replace(kWellFormed, "sha256 00", "sha256 "), Refusal::Malformed},
        BadText{"a time without its zone", Replace(kWellFormed, "00:00:00Z", "00:00:00+"), Refusal::Malformed},
        BadText{"the 30th of February", Replace(kWellFormed, "2030-01-01", "2030-02-30"), Refusal::Malformed},
        BadText{"the 29th of February of a common year", Replace(kWellFormed, "2030-01-01", "2030-02-29"),
                Refusal::Malformed},
        BadText{"a short signature", Replace(kWellFormed, kSignatureHex, kSignatureHex.substr(2)),
                Refusal::Malformed},
        BadText{"an unknown line", Replace(kWellFormed, "size 4096\n", "mirror http://x/\n"), Refusal::Malformed}));

// 1893456000 minus 731 days of 86400 s gives the start of that leap year. 59 more days reach its
// 29th of February, and 43201 s is 12:00:01, which adds up to 1835438401.
TEST(ReleaseDescriptionReader, TakesTheLeapDay) {
  EXPECT_EQ(ReadReleaseDescription(Replace(kWellFormed, "2030-01-01T00:00:00Z", "2028-02-29T12:00:01Z")).expires,
            1835438401);
}

// The reason is value-initialized and ignored when applies is true.
struct ApplyCase {
  const char* what;
  std::string product;
  ProgramVersion version;
  std::int64_t expires;
  bool applies;
  Refusal reason;
};

void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.what; }

class ReleaseApplies : public testing::TestWithParam<ApplyCase> {};

constexpr ProgramVersion kInstalled{1, 7, 1};
constexpr std::int64_t kNow = 1796083200;  // 2026-12-01T00:00:00Z

// Only product, version and expiry are filled in. Each refused case breaks just one of them, so
// each reason is tested on its own. "expiring now" shows an expiry equal to now is already
// refused.
TEST_P(ReleaseApplies, JudgesTheSignedValues) {
  ReleaseDescription release;
  release.product = GetParam().product;
  release.version = GetParam().version;
  release.expires = GetParam().expires;
  try {
    CheckReleaseApplies(release, "tarnwick", kInstalled, kNow);
    EXPECT_TRUE(GetParam().applies);
  } catch (const ReleaseRefused& refused) {
    EXPECT_FALSE(GetParam().applies) << refused.what();
    EXPECT_EQ(refused.reason(), GetParam().reason) << refused.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseApplies,
    testing::Values(ApplyCase{"a newer patch", "tarnwick", {1, 7, 2}, kNow + 1, true, {}},
                    ApplyCase{"a newer major", "tarnwick", {2, 0, 0}, kNow + 1, true, {}},
                    ApplyCase{"the same version", "tarnwick", {1, 7, 1}, kNow + 1, false, Refusal::NotNewer},
                    ApplyCase{"an older minor", "tarnwick", {1, 6, 9}, kNow + 1, false, Refusal::NotNewer},
                    ApplyCase{"expiring now", "tarnwick", {1, 7, 2}, kNow, false, Refusal::Expired},
                    ApplyCase{"another product", "tarnwick-pro", {1, 7, 2}, kNow + 1, false,
                              Refusal::OtherProduct}));

// As strings, "1.9.0" sorts after "1.10.0" because '9' is greater than '1', so a passing less-than
// shows the parts are compared as numbers.
TEST(ProgramVersion, ComparesNumberByNumber) {
  ProgramVersion nine, ten;
  ASSERT_TRUE(ParseProgramVersion("1.9.0", nine));
  ASSERT_TRUE(ParseProgramVersion("1.10.0", ten));
  EXPECT_LT(nine, ten);
  EXPECT_EQ(FormatProgramVersion(ten), "1.10.0");
}

}  // namespace
