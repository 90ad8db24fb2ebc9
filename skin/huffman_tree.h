// A decoding table for one prefix-code alphabet of DEFLATE, sized to the code it holds: a
// first level indexed by the next min(L, first-level bits) bits of input (L being the longest
// code length used), and for the few codes longer than that, sub-tables reached through a link
// entry of the first level. Every slot whose low bits equal a code (bits reversed, as the
// decoder reads least-significant first) holds that code's packed entry.
//
//   THuffmanTree tree(15);
//   if (!tree.Build(lengths, 0, 288, kLiteralLengthMeanings)) { /* over-subscribed */ }
//   std::uint32_t entry = tree.Lookup(peeked);  // peeked holds at least L bits
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "skin/deflate_format.h"

class THuffmanTree {
 public:
  // An entry is everything the decoder needs of one code in one 32-bit word, laid out so that
  // the hot loop consumes a code with its extra bits by one shift by the entry itself:
  //   bits 0-7    bits to consume: the code length plus the symbol's extra bits (a link: 0)
  //   bits 8-11   the code length (a link: how many further bits index its sub-table)
  //   bit 13      end of block
  //   bit 14      link to a sub-table
  //   bit 15      exceptional: a link, the end of block, or nothing valid to decode
  //   bits 16-31  the value: a literal byte under the literal flag (bit 31), a length or
  //               distance base, a plain symbol, or where a link's sub-table starts
  static constexpr std::uint32_t kLiteralFlag = 0x80000000u;
  static constexpr std::uint32_t kExceptionalFlag = 0x8000u;
  static constexpr std::uint32_t kLinkFlag = 0x4000u;
  static constexpr std::uint32_t kEndOfBlockFlag = 0x2000u;
  // Exceptional and neither a link nor the end of block: the data reached no valid symbol.
  static constexpr std::uint32_t kUnreachedSlot = kExceptionalFlag;
  // The largest alphabet of the format (the fixed literal/length code's 288 symbols).
  static constexpr std::size_t kMaxSymbols = 288;
  // Enough for most codes of a literal/length alphabet at the first level; a longer first
  // level costs its size in every build, and most blocks carry their own code.
  static constexpr unsigned kDefaultFirstLevelBits = 10;
  // A sub-table's index bits never exceed the longest code (15) less the shortest first level.
  static constexpr unsigned kMinFirstLevelBits = 8;

  static constexpr unsigned EntryValue(std::uint32_t entry) { return (entry >> 16) & 0x7FFFu; }
  static constexpr unsigned EntryCodeLength(std::uint32_t entry) { return (entry >> 8) & 0xFu; }
  static constexpr unsigned EntryBits(std::uint32_t entry) { return entry & 0xFFu; }
  static constexpr unsigned EntryExtraBits(std::uint32_t entry) { return EntryBits(entry) - EntryCodeLength(entry); }
  static constexpr bool IsLiteral(std::uint32_t entry) { return (entry & kLiteralFlag) != 0; }
  static constexpr bool IsExceptional(std::uint32_t entry) { return (entry & kExceptionalFlag) != 0; }
  static constexpr bool IsLink(std::uint32_t entry) { return (entry & kLinkFlag) != 0; }
  static constexpr bool IsEndOfBlock(std::uint32_t entry) { return (entry & kEndOfBlockFlag) != 0; }

  // What a symbol decodes to, before its code length is known.
  static constexpr std::uint32_t LiteralMeaning(std::uint8_t byte) { return kLiteralFlag | std::uint32_t{byte} << 16; }
  static constexpr std::uint32_t ValueMeaning(unsigned value, unsigned extra_bits) { return value << 16 | extra_bits; }
  static constexpr std::uint32_t kEndOfBlockMeaning = kExceptionalFlag | kEndOfBlockFlag;
  static constexpr std::uint32_t kInvalidMeaning = kUnreachedSlot;
  static constexpr std::uint32_t PackEntry(std::uint32_t meaning, unsigned code_length) {
    return meaning + code_length * 0x101u;
  }
  static constexpr std::uint32_t PackLink(unsigned sub_table, unsigned sub_bits) {
    return kExceptionalFlag | kLinkFlag | sub_table << 16 | sub_bits << 8;
  }

  explicit THuffmanTree(unsigned length_limit, unsigned first_level_bits = kDefaultFirstLevelBits);
  // Table() points into the tree itself.
  THuffmanTree(const THuffmanTree&) = delete;
  THuffmanTree& operator=(const THuffmanTree&) = delete;

  // Builds from `count` code lengths starting at lengths[start]. Symbol i decodes to
  // meanings[i], or past the end of `meanings` to its own number as a plain value.
  // Refuses (false, table left unusable) a length above the limit, an over-subscribed code and
  // more symbols than kMaxSymbols. Incomplete codes are accepted, including a single code and
  // no code at all: their unreached slots hold kUnreachedSlot and the decoder fails only if
  // the data hits one.
  bool Build(std::span<const std::uint8_t> lengths, std::size_t start, std::size_t count,
             std::span<const std::uint32_t> meanings);

  // The entry of the code that `index` (the next input bits, at least LongestCodeLength() of
  // them) starts with, through a sub-table where the code is longer than the first level.
  std::uint32_t Lookup(std::uint32_t index) const {
    const std::uint32_t entry = table_[index & IndexMask()];
    if (!IsLink(entry)) return entry;
    return table_[EntryValue(entry) + ((index >> first_level_bits_) & ((1u << EntryCodeLength(entry)) - 1))];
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

// What the symbols of DEFLATE's literal/length and distance alphabets decode to. The fixed
// code names literal/length symbols 286 and 287 and distances 30 and 31, which stand for
// nothing.
inline constexpr std::array<std::uint32_t, deflate_format::kFixedLiteralLengthCodes> kLiteralLengthMeanings = [] {
  using namespace deflate_format;
  std::array<std::uint32_t, kFixedLiteralLengthCodes> meanings{};
  for (unsigned symbol = 0; symbol < kLiteralCount; ++symbol) {
    meanings[symbol] = THuffmanTree::LiteralMeaning(static_cast<std::uint8_t>(symbol));
  }
  meanings[kEndOfBlockSymbol] = THuffmanTree::kEndOfBlockMeaning;
  for (unsigned i = 0; i < kLengthSymbolCount; ++i) {
    meanings[kFirstLengthSymbol + i] = THuffmanTree::ValueMeaning(kLengthBase[i], kLengthExtraBits[i]);
  }
  for (unsigned symbol = kMaxLiteralLengthCodes; symbol < kFixedLiteralLengthCodes; ++symbol) {
    meanings[symbol] = THuffmanTree::kInvalidMeaning;
  }
  return meanings;
}();

inline constexpr std::array<std::uint32_t, deflate_format::kFixedDistanceCodes> kDistanceMeanings = [] {
  using namespace deflate_format;
  std::array<std::uint32_t, kFixedDistanceCodes> meanings{};
  for (unsigned symbol = 0; symbol < kMaxDistanceCodes; ++symbol) {
    meanings[symbol] = THuffmanTree::ValueMeaning(kDistanceBase[symbol], kDistanceExtraBits[symbol]);
  }
  for (unsigned symbol = kMaxDistanceCodes; symbol < kFixedDistanceCodes; ++symbol) {
    meanings[symbol] = THuffmanTree::kInvalidMeaning;
  }
  return meanings;
}();
