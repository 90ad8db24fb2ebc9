// The outer layer of a skin file: a ZIP-layout archive marked "SK" instead of "PK". Finds
// one member by name (letter case ignored), decrypts it when it is password protected and
// decodes its DEFLATE data, into a file of its own or into memory.
//
//   ExtractResult result = ExtractSkinMember(skin_path, "SKINDATA.SK2", temp_path, password);
//   if (result == ExtractResult::kRejected) { /* silently not loaded */ }
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ExtractResult {
  kSuccess = 0,
  kFailure = 1,   // missing, damaged or oversized archive, member not found, decoding failed
  kRejected = 2,  // password missing or wrong, decoded length not the one recorded
};

inline constexpr std::string_view kSkinMemberName = "SKINDATA.SK2";

// The largest member a skin file may carry. Real skins hold a few megabytes of pictures;
// a member that claims more is refused before anything is written, so that a small hostile
// file cannot fill the disk or the memory of the program that reads it.
inline constexpr std::uint32_t kMaxSkinMemberSize = 32u << 20;

// Whenever the result is not kSuccess, output_path does not exist afterwards.
ExtractResult ExtractSkinMember(const std::string& archive_path, std::string_view member_name,
                                const std::string& output_path, std::string_view password);

// The same on an archive held in memory; `member` holds the decoded member on success and
// is left empty otherwise.
ExtractResult ExtractSkinMember(std::span<const std::uint8_t> archive, std::string_view member_name,
                                std::string_view password, std::vector<std::uint8_t>& member);
