#include "skin/huffman_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "skin/deflate_format.h"

namespace {

using deflate_format::kMaxCodeLength;

static_assert(THuffmanTree::kMaxSymbols == deflate_format::kFixedLiteralLengthCodes);
// Every entry's fields hold what they must: a code with the most extra bits, and a sub-table
// start below the literal flag (a first level of at most 15 bits leaves no sub-tables, one of
// 14 at most 2^14 + 288 entries).
static_assert(kMaxCodeLength + deflate_format::kMaxDistanceExtraBits <= 0xFF && kMaxCodeLength <= 0xF);
static_assert((std::size_t{1} << 14) + 2 * THuffmanTree::kMaxSymbols < 0x8000);

// The next code of `length` bits after `reversed`, both bit-reversed. Canonical codes count
// up from their most significant bit, which here is bit 0; the carry therefore runs from bit
// length - 1 down to the highest zero bit, which it sets, clearing the ones above it. A code
// that grows longer only gains zeros at its end, which reversed are high zero bits, so the
// value carries over to the next length unchanged. The zero bits are searched one place up,
// above a guard bit, so that the search never meets an empty word: after the last code of a
// complete code, where no zero bit is left, it finds the guard and the value stays, unused.
std::uint32_t NextReversedCode(std::uint32_t reversed, unsigned length) {
  const std::uint32_t zeros_up = ((~reversed & ((1u << length) - 1)) << 1) | 1u;
  const std::uint32_t bit = (std::uint32_t{1} << (std::bit_width(zeros_up) - 1)) >> 1;
  return (reversed & (bit - 1)) | bit;
}

// Calls visit(from, to) for pieces of `lengths` that together hold every non-zero length,
// passing over eight zeros at a time.
template <typename Visit>
void ForEachNonZeroRun(std::span<const std::uint8_t> lengths, Visit visit) {
  std::size_t i = 0;
  for (; i + 8 <= lengths.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, &lengths[i], 8);
    if (eight != 0) visit(i, i + 8);
  }
  visit(i, lengths.size());
}

// Writes `entry` into slots first, first + step, ... below table_size.
void FillSlots(std::uint32_t* table, std::size_t table_size, std::size_t first, std::size_t step,
               std::uint32_t entry) {
  for (std::size_t slot = first; slot < table_size; slot += step) table[slot] = entry;
}

}  // namespace

THuffmanTree::THuffmanTree(unsigned length_limit, unsigned first_level_bits)
    : length_limit_(std::min(length_limit, kMaxCodeLength)),
      first_level_limit_(std::min(std::max(first_level_bits, kMinFirstLevelBits), kMaxCodeLength)) {
  table_[0] = kUnreachedSlot;
}

void THuffmanTree::Grow(std::size_t kept, std::size_t size) {
  const bool in_place = table_ == inline_table_.data();
  if (size <= (in_place ? kInlineEntries : spilled_table_.size())) return;
  if (in_place) spilled_table_.assign(inline_table_.begin(), inline_table_.begin() + kept);
  spilled_table_.resize(size);
  table_ = spilled_table_.data();
}

bool THuffmanTree::Build(std::span<const std::uint8_t> lengths, std::size_t start, std::size_t count,
                         std::span<const std::uint32_t> meanings) {
  // Until the build succeeds the table is a single unreached slot.
  longest_ = 0;
  first_level_bits_ = 0;
  table_[0] = kUnreachedSlot;
  if (start > lengths.size() || count > lengths.size() - start || count > kMaxSymbols) return false;
  const auto code_lengths = lengths.subspan(start, count);

  // Eight lengths at a time where they are all zero: most symbols of a block's alphabets
  // often have no code, and come in runs. (codes_of_length[0] is not kept.)
  std::array<unsigned, kMaxCodeLength + 1> codes_of_length{};
  unsigned all_lengths = 0;
  ForEachNonZeroRun(code_lengths, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      ++codes_of_length[code_lengths[i] & kMaxCodeLength];
      all_lengths |= code_lengths[i];
    }
  });
  // The decoder's lengths come from fields too narrow to pass their limit; only when some
  // bit says otherwise does every length get a look.
  static_assert((kMaxCodeLength & (kMaxCodeLength + 1)) == 0, "the mask above keeps every length up to the limit");
  if (all_lengths > length_limit_) {
    for (std::uint8_t length : code_lengths) {
      if (length > length_limit_) return false;
    }
  }

  // Kraft check: more codes of some length than the shorter codes leave room for would make
  // two symbols share a slot, so the code is refused outright.
  long long unused_codes = 1;
  unsigned longest = 0;
  unsigned shortest = 0;
  for (unsigned length = 1; length <= length_limit_; ++length) {
    unused_codes = unused_codes * 2 - codes_of_length[length];
    if (unused_codes < 0) return false;
    if (codes_of_length[length] == 0) continue;
    longest = length;
    if (shortest == 0) shortest = length;
  }
  if (longest == 0) return true;  // no code at all: the single unreached slot

  // The symbols in code order (by length, then by symbol), as canonical codes are handed
  // out; symbols without a code go last, out of the way.
  std::array<unsigned, kMaxCodeLength + 1> next_in_order;
  next_in_order[1] = 0;
  for (unsigned length = 1; length < kMaxCodeLength; ++length) {
    next_in_order[length + 1] = next_in_order[length] + codes_of_length[length];
  }
  const unsigned code_count = next_in_order[kMaxCodeLength] + codes_of_length[kMaxCodeLength];
  next_in_order[0] = code_count;
  std::array<std::uint16_t, kMaxSymbols> in_code_order;
  ForEachNonZeroRun(code_lengths, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) in_code_order[next_in_order[code_lengths[i]]++] = static_cast<std::uint16_t>(i);
  });
  auto entry_of = [&](unsigned symbol, unsigned length) {
    return PackEntry(symbol < meanings.size() ? meanings[symbol] : ValueMeaning(symbol, 0), length);
  };

  longest_ = longest;
  first_level_bits_ = std::min(longest, first_level_limit_);
  const std::size_t first_level_size = std::size_t{1} << first_level_bits_;
  Grow(0, first_level_size);
  std::uint32_t* table = table_;

  // The first level grows with the code length: codes of length n are written into the 2^n
  // slots of their own length, and the table is then doubled by copying, which writes each
  // code into every slot that its bits begin. Starting from unreached slots, whatever no code
  // takes stays unreached, so an incomplete code needs no marks of its own.
  unsigned stage = std::min(shortest, first_level_bits_);
  std::fill_n(table, std::size_t{1} << stage, kUnreachedSlot);
  std::uint32_t reversed = 0;
  unsigned next = 0;
  for (unsigned length = stage; length <= first_level_bits_; ++length) {
    for (; stage < length; ++stage) std::memcpy(table + (std::size_t{1} << stage), table, sizeof(*table) << stage);
    for (unsigned left = codes_of_length[length]; left > 0; --left) {
      table[reversed] = entry_of(in_code_order[next++], length);
      reversed = NextReversedCode(reversed, length);
    }
  }

  // Longer codes go to sub-tables, one for each first-level slot they begin with. Codes in
  // code order that begin alike come together, so a sub-table is made when that beginning
  // changes, just large enough for the codes that follow it (the count of codes still to
  // place of each length tells how far they fill it).
  std::array<unsigned, kMaxCodeLength + 1>& left_of_length = codes_of_length;  // the longer ones are all left
  const std::uint32_t first_level_mask = IndexMask();
  std::size_t used = first_level_size;
  std::size_t sub_table = 0;
  unsigned sub_bits = 0;
  std::uint32_t current_slot = kUnreachedSlot;
  for (; next < code_count; ++next) {
    const unsigned symbol = in_code_order[next];
    const unsigned length = code_lengths[symbol];
    if ((reversed & first_level_mask) != current_slot) {
      current_slot = reversed & first_level_mask;
      sub_bits = length - first_level_bits_;
      long long room = 1ll << sub_bits;
      while (first_level_bits_ + sub_bits < longest) {
        room -= left_of_length[first_level_bits_ + sub_bits];
        if (room <= 0) break;
        ++sub_bits;
        room <<= 1;
      }
      sub_table = used;
      used += std::size_t{1} << sub_bits;
      Grow(sub_table, used);
      table = table_;
      std::fill_n(table + sub_table, std::size_t{1} << sub_bits, kUnreachedSlot);
      table[current_slot] = PackLink(static_cast<unsigned>(sub_table), sub_bits);
    }
    FillSlots(table + sub_table, std::size_t{1} << sub_bits, reversed >> first_level_bits_,
              std::size_t{1} << (length - first_level_bits_), entry_of(symbol, length));
    --left_of_length[length];
    reversed = NextReversedCode(reversed, length);
  }
  return true;
}
