// SHA-256 and ECDSA P-256 verification through Windows' own CNG, so that the updater
// carries no cryptographic library of its own.
//
//   Sha256Hasher hasher;
//   hasher.Update(bytes);
//   Sha256Digest digest = hasher.Finish();
//   bool genuine = SignatureVerifies(kMakerPublicKey, release.signed_text, release.signature);
#pragma once

#include <windows.h>
#include <bcrypt.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "updater/release_description.h"

// The point X then Y, 32 bytes each, big-endian: the uncompressed point without its 0x04.
using EcdsaP256PublicKey = std::array<std::uint8_t, 64>;

// CNG refused a step that cannot fail with sound arguments.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Sha256Hasher {
 public:
  Sha256Hasher();
  ~Sha256Hasher();
  Sha256Hasher(const Sha256Hasher&) = delete;
  Sha256Hasher& operator=(const Sha256Hasher&) = delete;

  void Update(std::span<const std::uint8_t> bytes);
  // Once; the hasher is spent afterwards.
  Sha256Digest Finish();

 private:
  BCRYPT_ALG_HANDLE algorithm_ = nullptr;
  BCRYPT_HASH_HANDLE hash_ = nullptr;
};

Sha256Digest Sha256Of(std::string_view bytes);

// True only for a signature of SHA-256(`signed_text`) by the key's owner. A key that
// CNG does not take as a P-256 point counts as "not verified".
bool SignatureVerifies(const EcdsaP256PublicKey& key, std::string_view signed_text,
                       const EcdsaP256Signature& signature);
