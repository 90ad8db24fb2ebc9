// A decoding table for one prefix-code alphabet of DEFLATE, sized to the code it holds: a
// first level indexed by the next min(L, first-level bits) bits of input (L being the longest
// code length used), and for the few codes longer than that, sub-tables reached through a link
// entry of the first level. Every slot whose low bits equal a code (bits reversed, as the
// decoder reads least-significant first) holds that code's packed entry.
//
//   THuffmanTree tree(15);
//   if (!tree.Build(lengths, 0, 288, 257, kLengthExtraBits)) { /* over-subscribed */ }
//   std::uint32_t entry = tree.Lookup(peeked);  // peeked holds at least L bits
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class THuffmanTree {
 public:
  static constexpr std::uint32_t kUnreachedSlot = 0xFFFFFFFFu;
  // The largest alphabet of the format (the fixed literal/length code's 288 symbols).
  static constexpr std::size_t kMaxSymbols = 288;
  // Enough for most codes of a literal/length alphabet at the first level; a longer first
  // level costs its size in every build, and most blocks carry their own code.
  static constexpr unsigned kDefaultFirstLevelBits = 10;
  // A link's sub-table starts past the first level, and its code-length field is 0 (no code
  // has length 0): with at least 8 first-level bits a link's symbol field is 256 or more, so
  // it never passes for a literal.
  static constexpr unsigned kMinFirstLevelBits = 8;

  static constexpr unsigned EntrySymbol(std::uint32_t entry) { return entry & 0xFFFFu; }
  static constexpr unsigned EntryCodeLength(std::uint32_t entry) { return (entry >> 16) & 0xFFu; }
  static constexpr unsigned EntryExtraBits(std::uint32_t entry) { return entry >> 24; }
  static constexpr std::uint32_t PackEntry(unsigned symbol, unsigned code_length, unsigned extra_bits) {
    return symbol | (code_length << 16) | (extra_bits << 24);
  }
  // A first-level entry that sends the code on to a sub-table: the symbol field is where the
  // sub-table starts, the extra-bit field how many further bits index it.
  static constexpr bool IsLink(std::uint32_t entry) { return EntryCodeLength(entry) == 0; }

  explicit THuffmanTree(unsigned length_limit, unsigned first_level_bits = kDefaultFirstLevelBits);
  // Table() points into the tree itself.
  THuffmanTree(const THuffmanTree&) = delete;
  THuffmanTree& operator=(const THuffmanTree&) = delete;

  // Builds from `count` code lengths starting at lengths[start]. Symbol i gets the extra-bit
  // count extra_bits[i - first_extra_symbol] (none below first_extra_symbol or past the table).
  // Refuses (false, table left unusable) a length above the limit, an over-subscribed code and
  // more symbols than kMaxSymbols. Incomplete codes are accepted, including a single code and
  // no code at all: their unreached slots hold kUnreachedSlot and the decoder fails only if
  // the data hits one.
  bool Build(std::span<const std::uint8_t> lengths, std::size_t start, std::size_t count,
             unsigned first_extra_symbol, std::span<const std::uint8_t> extra_bits);

  // The entry of the code that `index` (the next input bits, at least LongestCodeLength() of
  // them) starts with, through a sub-table where the code is longer than the first level.
  std::uint32_t Lookup(std::uint32_t index) const {
    const std::uint32_t entry = table_[index & IndexMask()];
    if (!IsLink(entry)) return entry;
    return table_[EntrySymbol(entry) + ((index >> first_level_bits_) & ((1u << EntryExtraBits(entry)) - 1))];
  }
  const std::uint32_t* Table() const { return table_; }
  // Selects the first-level index from the next input bits.
  std::uint32_t IndexMask() const { return (1u << first_level_bits_) - 1; }
  unsigned FirstLevelBits() const { return first_level_bits_; }
  unsigned LongestCodeLength() const { return longest_; }
  unsigned LengthLimit() const { return length_limit_; }

 private:
  // A full first level of the default size and the sub-tables of most codes fit in the tree
  // itself, so that a decoder made for every skin member allocates nothing for its tables;
  // a larger table moves to the heap, kept there for the builds that follow.
  static constexpr std::size_t kInlineEntries = (std::size_t{1} << kDefaultFirstLevelBits) + 512;

  // Makes room for `size` entries, keeping the first `kept`.
  void Grow(std::size_t kept, std::size_t size);

  std::array<std::uint32_t, kInlineEntries> inline_table_;  // written before read, as Build fills it
  std::vector<std::uint32_t> spilled_table_;
  std::uint32_t* table_ = inline_table_.data();
  unsigned longest_ = 0;
  unsigned first_level_bits_ = 0;
  unsigned length_limit_;
  unsigned first_level_limit_;
};
