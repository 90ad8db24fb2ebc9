/*
 * Judges a release description in three steps, each throwing ReleaseRefused: its form and bounds,
 * then the signature over signed_text, then product, version and expiry.
 */
#include "updater/release_acceptance.h"

ReleaseDescription AcceptRelease(std::string_view text, const EcdsaP256PublicKey& key,
                                 const ProgramVersion& installed, std::int64_t now) {
  ReleaseDescription release = ReadReleaseDescription(text);
  if (!SignatureVerifies(key, release.signed_text, release.signature))
    throw ReleaseRefused(Refusal::BadSignature, "the description is not signed by the maker's key");
  CheckReleaseApplies(release, kProductName, installed, now);
  return release;
}
