// The release description the update server offers: a short signed text that says which
// installer to fetch and how to recognise it. Nothing in it is believed before its
// signature has been checked against the maker's key built into the updater.
//
//   ReleaseDescription release = ReadReleaseDescription(text);   // throws ReleaseRefused
//   if (!SignatureVerifies(key, release.signed_text, release.signature)) ...
//   CheckReleaseApplies(release, kProductName, installed, now);   // throws ReleaseRefused
//
// The text, one "name value" per line, each ending in LF, exactly these lines in this order:
//   product tarnwick
//   version 1.7.2
//   installer /releases/tarnwick-1.7.2-setup.exe
//   size 1234567
//   sha256 <64 lower-case hex digits>
//   expires 2027-01-31T00:00:00Z
//   signature <128 lower-case hex digits: r then s of ECDSA P-256, 32 bytes each>
// The signature is over the SHA-256 of every byte before the line "signature".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <compare>
#include <stdexcept>
#include <string>
#include <string_view>

// Far above the description's real size (about 350 bytes), far below anything worth sending.
inline constexpr std::size_t kDescriptionSizeLimit = 1024;
// The longest line is the signature's, 138 bytes.
inline constexpr std::size_t kDescriptionLineLimit = 200;
// The installer is a few megabytes; a larger size in a genuine description is a mistake.
inline constexpr std::uint64_t kInstallerSizeLimit = 256ull << 20;

// Why a release is not installed. The window says each in its own words.
enum class Refusal {
  Oversized,       // the text or one of its lines is longer than its bound
  Malformed,       // a line missing, repeated, out of order, unknown or with a bad value
  BadSignature,    // not signed by the maker's key
  OtherProduct,    // signed, but for another program
  NotNewer,        // signed, but not newer than what is installed (rollback)
  Expired,         // signed, but past its expiry time (freeze)
};

class ReleaseRefused : public std::runtime_error {
 public:
  ReleaseRefused(Refusal reason, const std::string& detail) : std::runtime_error(detail), reason_(reason) {}
  Refusal reason() const { return reason_; }

 private:
  Refusal reason_;
};

struct ProgramVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t patch = 0;
  auto operator<=>(const ProgramVersion&) const = default;
};

// "1.7.2": three numbers of at most five digits, each below 65536 as a file version's are.
bool ParseProgramVersion(std::string_view text, ProgramVersion& version);
std::string FormatProgramVersion(const ProgramVersion& version);

using Sha256Digest = std::array<std::uint8_t, 32>;
using EcdsaP256Signature = std::array<std::uint8_t, 64>;

struct ReleaseDescription {
  std::string product;
  ProgramVersion version;
  std::string installer_path;  // on the update host, beginning with "/"
  std::uint64_t installer_size = 0;
  Sha256Digest installer_sha256{};
  std::int64_t expires = 0;    // seconds since 1970-01-01 UTC
  std::string signed_text;     // every byte the signature covers
  EcdsaP256Signature signature{};
};

// Reads the text within the bounds above; the signature is not checked here.
ReleaseDescription ReadReleaseDescription(std::string_view text);

// The checks that need the signed values: the product, a version that only grows, and
// an expiry time not yet reached. `now` is seconds since 1970-01-01 UTC.
void CheckReleaseApplies(const ReleaseDescription& release, std::string_view product,
                         const ProgramVersion& installed, std::int64_t now);
