/*
 * Turns the bytes of the inner skin member into a list of named, typed entries. ParseSkinDataFile
 * checks the header, then follows the next fields from the first record. Every record and data
 * block is range-checked with Fits, and each name is taken with EntryName. Any damage gives
 * nullopt rather than a partial list.
 */
#include "skin/skin_data_file.h"

#include <cstring>
#include <unordered_set>

#include "skin/little_endian.h"

namespace {

using namespace skin_data;

// Compares size with the room left after offset instead of adding the two, so sizes near 2^32
// cannot wrap; offset 90 with size 20 in 100 bytes fails because only 10 bytes remain.
bool Fits(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

// A name with no zero in its 64 bytes keeps all 64; callers pass whole records, so the field is
// always there.
std::string EntryName(std::span<const std::uint8_t> record) {
  const auto* first = reinterpret_cast<const char*>(record.data());
  const void* zero = std::memchr(first, 0, kNameSize);
  const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - first) : kNameSize;
  return std::string(first, length);
}

}  // namespace

std::optional<std::vector<SkinDataEntry>> ParseSkinDataFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMinHeaderLength) return std::nullopt;
  const std::uint32_t header_length = ReadLittleEndian32(bytes, kHeaderLengthOffset);
  // Only the first 24 header bytes mean anything; a longer header is fine if it is there.
  if (header_length < kMinHeaderLength || header_length > bytes.size()) return std::nullopt;
  std::uint64_t record_offset = ReadLittleEndian32(bytes, kFirstEntryOffset);

  std::vector<SkinDataEntry> entries;
  // Without this set, records whose next fields point at each other would be walked forever.
  std::unordered_set<std::uint64_t> visited;
  std::uint64_t data_total = 0;
  for (;;) {
    if (!Fits(bytes, record_offset, kRecordSize) || !visited.insert(record_offset).second) return std::nullopt;
    const auto record = bytes.subspan(static_cast<std::size_t>(record_offset), kRecordSize);
    const std::uint32_t next = ReadLittleEndian32(record, kNextOffset);
    // A first record with next 0 gives an empty list.
    if (next == 0) return entries;

    const std::uint8_t type = record[kTypeOffset];
    const std::uint32_t data_offset = ReadLittleEndian32(record, kDataOffsetOffset);
    const std::uint32_t data_size = ReadLittleEndian32(record, kDataSizeOffset);
    SkinDataEntry entry{EntryName(record), {}};
    bool known_type = true;
    switch (static_cast<EntryType>(type)) {
      case EntryType::kBitmap:
      case EntryType::kString: {
        // Summed before the range check and in 64 bits; two entries naming the same 20 MiB add up
        // to 40 MiB and fail the 32 MiB bound.
        data_total += data_size;
        if (!Fits(bytes, data_offset, data_size) || data_total > kMaxEntryDataTotal) return std::nullopt;
        const auto data = bytes.subspan(data_offset, data_size);
        if (type == static_cast<std::uint8_t>(EntryType::kString)) {
          entry.value = std::string(reinterpret_cast<const char*>(data.data()), data.size());
          break;
        }
        const std::optional<BmpFacts> facts = ValidateBmpFile(data);
        if (!facts) return std::nullopt;
        entry.value = SkinBitmap{std::vector<std::uint8_t>(data.begin(), data.end()), *facts};
        break;
      }
      case EntryType::kInteger:
        // The value field is four bytes whatever the record says its size is.
        if (!Fits(bytes, data_offset, 4)) return std::nullopt;
        // The unsigned field is taken as two's complement: bytes FF FF FF FF give -1.
        entry.value = static_cast<std::int32_t>(ReadLittleEndian32(bytes, data_offset));
        break;
      case EntryType::kBoolean:
        if (!Fits(bytes, data_offset, 1)) return std::nullopt;
        // The byte is stored as it is, not turned into 0 or 1.
        entry.value = bytes[data_offset];
        break;
      default:
        // An unknown type is left out, but the chain is still followed through it.
        known_type = false;
        break;
    }
    if (known_type) entries.push_back(std::move(entry));
    record_offset = next;
  }
}
