// The whole judgement of a release description, in the only safe order: bounds and form
// first, then the maker's signature, and only then what the signed values say.
//
//   ReleaseDescription release = AcceptRelease(text, kMakerPublicKey, installed, now);
#pragma once

#include <cstdint>
#include <string_view>

#include "updater/cng_crypto.h"
#include "updater/release_description.h"

// The product name every genuine description of this program carries.
inline constexpr char kProductName[] = "tarnwick";

// Throws ReleaseRefused with the first reason that applies.
ReleaseDescription AcceptRelease(std::string_view text, const EcdsaP256PublicKey& key,
                                 const ProgramVersion& installed, std::int64_t now);
