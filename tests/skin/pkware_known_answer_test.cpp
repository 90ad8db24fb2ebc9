// Password-protected skin archives made by a standard ZIP tool (Info-ZIP's zip -P, marker
// changed to "SK"; fixtures/make_pkware_fixtures.sh), not by our own writer: a mistake in
// the cipher shared by our writer and reader cannot hide here.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "skin/skin_archive.h"
#include "tests/skin/skin_fixture.h"

namespace {

// The member both archives hold: 40 numbered lines with CR LF.
Bytes ExpectedMember() {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "skin member line %03d: the quick brown fox jumps over the lazy dog\r\n", i);
    text += line;
  }
  return Bytes(text.begin(), text.end());
}

std::string Fixture(const char* name) { return std::string(TARNWICK_SKIN_FIXTURES_DIR) + "/" + name; }

struct KnownAnswerCase {
  const char* description;
  const char* fixture;
  const char* password;
  ExtractResult expected;
};

std::ostream& operator<<(std::ostream& out, const KnownAnswerCase& c) { return out << c.description; }

const KnownAnswerCase kCases[] = {
    {"check_byte_from_the_file_time", "pkware-time-check.skn", "tarn-pass", ExtractResult::kSuccess},
    {"check_byte_from_the_crc", "pkware-crc-check.skn", "tarn-pass", ExtractResult::kSuccess},
    {"time_check_wrong_password", "pkware-time-check.skn", "tarn-pasS", ExtractResult::kRejected},
    {"crc_check_wrong_password", "pkware-crc-check.skn", "tarn", ExtractResult::kRejected},
    {"time_check_no_password", "pkware-time-check.skn", "", ExtractResult::kRejected},
};

class PkwareKnownAnswerTest : public testing::TestWithParam<KnownAnswerCase> {};

TEST_P(PkwareKnownAnswerTest, DecryptsWhatZipEncrypted) {
  const KnownAnswerCase& c = GetParam();
  SkinFolder folder;
  const std::string output = folder.Path("member.out");
  EXPECT_EQ(ExtractSkinMember(Fixture(c.fixture), kSkinMemberName, output, c.password), c.expected);
  if (c.expected == ExtractResult::kSuccess) {
    EXPECT_EQ(ReadFileBytes(output), ExpectedMember());
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PkwareKnownAnswerTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.description); });

}  // namespace
