// The whole judgement of a description, with real ECDSA P-256 signatures made by OpenSSL
// at build time and checked by Windows' CNG.
#include "updater/release_acceptance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "test_public_key.h"

namespace {

constexpr ProgramVersion kInstalled{1, 7, 1};
constexpr std::int64_t kNow = 1796083200;  // 2026-12-01T00:00:00Z

std::string ReadDescription(const std::string& name) {
  std::ifstream file(std::string(TARNWICK_TEST_DESCRIPTIONS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text with the first occurrence of `from` replaced by `to`.
std::string Changed(const std::string& name, const std::string& from, const std::string& to) {
  std::string text = ReadDescription(name);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The genuine text with one byte of the named line's value changed to another valid one.
std::string OneByteChangedIn(const std::string& line_name) {
  std::string text = ReadDescription("genuine.txt");
  const std::size_t line = text.find(line_name + " ");
  const std::size_t end = text.find('\n', line);
  EXPECT_NE(line, std::string::npos);
  // The last byte: a letter, digit or hex digit in every line but "expires", whose last
  // byte is "Z" and whose byte before it a digit of the seconds.
  char& byte = text[line_name == "expires" ? end - 2 : end - 1];
  byte = byte == '0' ? '1' : byte == '9' ? '8' : byte == 'a' ? 'b' : byte == 'f' ? 'e' : static_cast<char>(byte - 1);
  return text;
}

std::string SignedLinesOf(const std::string& name) {
  const std::string text = ReadDescription(name);
  return text.substr(0, text.find("signature "));
}

std::string SignatureLineOf(const std::string& name) {
  const std::string text = ReadDescription(name);
  return text.substr(text.find("signature "));
}

struct Case {
  const char* what;
  std::string text;
  std::optional<Refusal> refusal;  // none: accepted
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ReleaseVerification : public testing::TestWithParam<Case> {};

TEST_P(ReleaseVerification, AcceptsOnlyTheGenuineNewerRelease) {
  try {
    const ReleaseDescription release = AcceptRelease(GetParam().text, kTestPublicKey, kInstalled, kNow);
    EXPECT_FALSE(GetParam().refusal) << "accepted:\n" << GetParam().text;
    EXPECT_EQ(release.version, (ProgramVersion{1, 8, 0}));
  } catch (const ReleaseRefused& refused) {
    ASSERT_TRUE(GetParam().refusal) << refused.what();
    EXPECT_EQ(refused.reason(), *GetParam().refusal) << refused.what() << "\n" << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, ReleaseVerification,
    testing::Values(
        Case{"genuine", ReadDescription("genuine.txt"), std::nullopt},
        Case{"signed by another key", ReadDescription("other-key.txt"), Refusal::BadSignature},
        Case{"product changed by one byte", OneByteChangedIn("product"), Refusal::BadSignature},
        Case{"version changed by one byte", OneByteChangedIn("version"), Refusal::BadSignature},
        Case{"installer path changed by one byte", OneByteChangedIn("installer"), Refusal::BadSignature},
        Case{"size changed by one byte", OneByteChangedIn("size"), Refusal::BadSignature},
        Case{"hash changed by one byte", OneByteChangedIn("sha256"), Refusal::BadSignature},
        Case{"expiry changed by one byte", OneByteChangedIn("expires"), Refusal::BadSignature},
        Case{"signature changed by one byte", OneByteChangedIn("signature"), Refusal::BadSignature},
        Case{"the other key's signature on the genuine lines",
             SignedLinesOf("genuine.txt") + SignatureLineOf("other-key.txt"),
             Refusal::BadSignature},
        Case{"the same version", ReadDescription("same-version.txt"), Refusal::NotNewer},
        Case{"an older version", ReadDescription("older.txt"), Refusal::NotNewer},
        Case{"expired", ReadDescription("expired.txt"), Refusal::Expired},
        Case{"another product", ReadDescription("other-product.txt"), Refusal::OtherProduct},
        Case{"truncated", ReadDescription("genuine.txt").substr(0, 100), Refusal::Malformed},
        Case{"oversized", ReadDescription("genuine.txt") + std::string(kDescriptionSizeLimit, '\n'),
             Refusal::Oversized},
        Case{"a line duplicated", Changed("genuine.txt", "size ", "size 1\nsize "), Refusal::Malformed},
        Case{"a line missing", Changed("genuine.txt", "product tarnwick\n", ""), Refusal::Malformed}));

TEST(Sha256, MatchesTheKnownDigestOfAbc) {
  const Sha256Digest digest = Sha256Of("abc");
  // FIPS 180-2, appendix B.1.
  const Sha256Digest expected = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                                 0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                                 0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
  EXPECT_EQ(digest, expected);
}

TEST(Sha256, OfTheSignedInstallerIsTheSignedHash) {
  const ReleaseDescription release = ReadReleaseDescription(ReadDescription("genuine.txt"));
  const std::string installer = ReadDescription("installer.exe");
  EXPECT_EQ(installer.size(), release.installer_size);
  EXPECT_EQ(Sha256Of(installer), release.installer_sha256);
}

TEST(EcdsaP256, AKeyThatIsNoCurvePointVerifiesNothing) {
  const ReleaseDescription release = ReadReleaseDescription(ReadDescription("genuine.txt"));
  EcdsaP256PublicKey off_curve = kTestPublicKey;
  off_curve[63] ^= 1;
  EXPECT_FALSE(SignatureVerifies(off_curve, release.signed_text, release.signature));
  EXPECT_TRUE(SignatureVerifies(kTestPublicKey, release.signed_text, release.signature));
}

}  // namespace
