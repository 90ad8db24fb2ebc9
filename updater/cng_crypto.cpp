/*
 * Wraps Windows CNG for SHA-256 hashing and ECDSA P-256 verification. Failures of setup steps
 * throw CryptoError through Require, while a key or signature that does not verify only gives
 * false. Small owning classes close provider and key handles on scope exit.
 */
#include "updater/cng_crypto.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// NTSTATUS values of zero and above are success.
bool Succeeded(NTSTATUS status) { return status >= 0; }

void Require(NTSTATUS status, const char* step) {
  if (!Succeeded(status)) throw CryptoError(std::string(step) + " failed");
}

// Owns one provider for a scope; copying is deleted so the handle is closed only once.
class AlgorithmProvider {
 public:
  explicit AlgorithmProvider(const wchar_t* algorithm) {
    Require(BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, 0), "opening a CNG algorithm");
  }
  ~AlgorithmProvider() { BCryptCloseAlgorithmProvider(handle_, 0); }
  AlgorithmProvider(const AlgorithmProvider&) = delete;
  AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// out() lets CNG fill in the handle; it is destroyed only if the import set it.
class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    if (handle_) BCryptDestroyKey(handle_);
  }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  BCRYPT_KEY_HANDLE* out() { return &handle_; }
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

}  // namespace

// If creating the hash fails, the provider is closed here, because the destructor does not run for
// a constructor that throws.
Sha256Hasher::Sha256Hasher() {
  Require(BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0), "opening SHA-256");
  const NTSTATUS status = BCryptCreateHash(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0);
  if (!Succeeded(status)) {
    BCryptCloseAlgorithmProvider(algorithm_, 0);
    throw CryptoError("creating a SHA-256 hash failed");
  }
}

Sha256Hasher::~Sha256Hasher() {
  BCryptDestroyHash(hash_);
  BCryptCloseAlgorithmProvider(algorithm_, 0);
}

void Sha256Hasher::Update(std::span<const std::uint8_t> bytes) {
  // CNG takes lengths as ULONG; feed larger spans in pieces it can take.
  constexpr std::size_t kPiece = 1u << 30;
  while (!bytes.empty()) {
    const std::size_t length = std::min(bytes.size(), kPiece);
    Require(BCryptHashData(hash_, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(length), 0), "hashing");
    bytes = bytes.subspan(length);
  }
}

Sha256Digest Sha256Hasher::Finish() {
  Sha256Digest digest{};
  Require(BCryptFinishHash(hash_, digest.data(), static_cast<ULONG>(digest.size()), 0), "finishing a hash");
  return digest;
}

Sha256Digest Sha256Of(std::string_view bytes) {
  Sha256Hasher hasher;
  hasher.Update({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return hasher.Finish();
}

bool SignatureVerifies(const EcdsaP256PublicKey& key, std::string_view signed_text,
                       const EcdsaP256Signature& signature) {
  AlgorithmProvider ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);

  // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
  std::vector<std::uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + key.size());
  // cbKey is the length of one coordinate: 64 / 2 = 32 bytes.
  BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(key.size() / 2)};
  std::memcpy(blob.data(), &header, sizeof header);
  std::memcpy(blob.data() + sizeof header, key.data(), key.size());
  KeyHandle public_key;
  // A key that does not import, such as a point off the curve, yields false rather than an
  // exception.
  if (!Succeeded(BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, public_key.out(), blob.data(),
                                     static_cast<ULONG>(blob.size()), 0)))
    return false;

  // CNG's ECDSA verification takes the hash, not the message, so the text is hashed first.
  Sha256Digest digest = Sha256Of(signed_text);
  // A copy, because the API takes a non-const pointer.
  EcdsaP256Signature raw = signature;
  return Succeeded(BCryptVerifySignature(public_key.get(), nullptr, digest.data(), static_cast<ULONG>(digest.size()),
                                         raw.data(), static_cast<ULONG>(raw.size()), 0));
}
