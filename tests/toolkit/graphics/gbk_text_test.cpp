/*
 * Checks the GBK conversions against two tables. Each round-trip case must decode to its wide
 * string and encode back to the same bytes, through both the strict and the lossy encoder. Each
 * refused case must make the strict GbkFromWide return an empty optional. A last test feeds a lead
 * byte with no trail byte and checks that it still takes one place in the decoded text.
 */
#include "toolkit/graphics/gbk_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Renders bytes as lowercase hex pairs, each followed by a space, so a failed comparison shows
// which byte differs; for example "a\x81" becomes "61 81 ". Reading each char as unsigned char
// keeps bytes above 0x7F from indexing kDigits with a negative value.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
    hex += ' ';
  }
  return hex;
}

struct RoundTripCase {
  const char* description;
  std::wstring wide;
  std::string gbk;
};

// The two-byte characters whose second byte is an ASCII backslash or bracket are the ones a
// conversion that treats the bytes one by one (or a code page other than 936) breaks.
const std::vector<RoundTripCase>& RoundTripCases() {
  // A function-local static, so the table is built once and stays alive for ValuesIn. Each
  // description becomes a test name, so it has to be unique and made of letters, digits and
  // underscores.
  static const std::vector<RoundTripCase> cases = {
      {"empty", L"", ""},
      {"ascii", L"Tarnwick 1.0 user_01", "Tarnwick 1.0 user_01"},
      {"caption", L"Tarnwick\u52a8\u6001\u57df\u540d\u89e3\u6790\u5ba2\u6237\u7aef",
       "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb\xbd\xe2\xce\xf6\xbf\xcd\xbb\xa7\xb6\xcb"},
      {"full_width_colon", L"IP\uff1a", "IP\xa3\xba"},
      {"second_byte_backslash", L"\u4e57\u4fd3\u50dc", "\x81\x5c\x82\x5c\x83\x5c"},
      {"second_byte_open_square_bracket", L"\u4e55\u4fd2", "\x81\x5b\x82\x5b"},
      {"second_byte_close_square_bracket", L"\u4e5a\u4fd4", "\x81\x5d\x82\x5d"},
      {"second_byte_open_brace", L"\u4e84\u5007", "\x81\x7b\x82\x7b"},
      {"second_byte_close_brace", L"\u4e87\u5009", "\x81\x7d\x82\x7d"},
      {"trail_bytes_between_ascii", L"a\u4e57]b\u4e5a\\", "a\x81\x5c]b\x81\x5d\\"},
      {"euro_sign_of_code_page_936", L"\u20ac", "\x80"},
      {"pinyin_letter", L"l\u00fc", "l\xa8\xb9"},
  };
  return cases;
}

class GbkRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(GbkRoundTripTest, DecodesToTheCharactersAndEncodesBackToTheSameBytes) {
  const RoundTripCase& c = GetParam();
  // The input bytes are printed in hex only when the decoded string differs.
  EXPECT_EQ(WideFromGbk(c.gbk), c.wide) << Hex(c.gbk);
  const auto encoded = GbkFromWide(c.wide);
  // ASSERT ends the case here, because dereferencing an empty optional on the next line would be
  // undefined.
  ASSERT_TRUE(encoded.has_value()) << c.description;
  EXPECT_EQ(Hex(*encoded), Hex(c.gbk));
  // When every character has a GBK form, the lossy encoder must give exactly the strict encoder's
  // bytes.
  EXPECT_EQ(Hex(GbkFromWideLossy(c.wide)), Hex(c.gbk));
}

INSTANTIATE_TEST_SUITE_P(Table, GbkRoundTripTest, testing::ValuesIn(RoundTripCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.description; });

struct RefusedCase {
  const char* description;
  std::wstring wide;
};

const std::vector<RefusedCase>& RefusedCases() {
  // Each entry holds at least one character the strict encoder must refuse. The lone surrogate is
  // appended as a wchar_t because a universal character name for a surrogate is ill-formed inside
  // a literal.
  static const std::vector<RefusedCase> cases = {
      {"hangul", L"\ud55c\uad6d"},
      {"arabic_among_gbk", L"ab\u0628\u4e2d"},
      {"emoji_outside_the_basic_plane", L"name\U0001F600"},
      {"lone_surrogate", std::wstring(L"x") + wchar_t(0xD800)},
      // Best fit would make it "A" and the name would change without a word.
      {"letter_with_only_a_best_fit", L"\u00c0dam"},
  };
  return cases;
}

class GbkRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(GbkRefusalTest, ACharacterWithoutAGbkFormIsRefused) {
  // Refusal shows as an empty optional, not as an exception; only the strict encoder is checked
  // here.
  EXPECT_FALSE(GbkFromWide(GetParam().wide).has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, GbkRefusalTest, testing::ValuesIn(RefusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.description; });

TEST(GbkTextTest, ADamagedByteShowsAsAReplacementInsteadOfVanishing) {
  // The input ends on a lead byte that has no trail byte. The size check requires that byte to
  // become exactly one character after the two ASCII ones. The value of that character is left
  // unchecked.
  const std::wstring wide = WideFromGbk("ab\x81");
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide.substr(0, 2), L"ab");
}

}  // namespace
