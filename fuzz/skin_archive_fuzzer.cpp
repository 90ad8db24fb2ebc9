// The archive layer on arbitrary archives, in memory: it must end with one of its three
// results, give a member only on success and never one above the member size bound; a
// member it gives then goes through the inner format as the reader would take it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "skin/skin_archive.h"
#include "skin/skin_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> member;
  // The seeds are encrypted with this password or not at all.
  const ExtractResult result = ExtractSkinMember({data, size}, kSkinMemberName, "tarnwick", member);
  if (result != ExtractResult::kSuccess) {
    if (!member.empty()) std::abort();
    return 0;
  }
  if (member.empty() || member.size() > kMaxSkinMemberSize) std::abort();
  static_cast<void>(ParseSkinDataFile(member));
  return 0;
}
