// The decoding table itself: which slots each code fills, and which code lengths it refuses.
#include "skin/huffman_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "skin/deflate_format.h"

namespace {

using Lengths = std::vector<std::uint8_t>;

// The table is indexed by bits in reading order, so a code's first bit is bit 0 of the index.
// Every slot whose low `length` bits equal the reversed code must hold that symbol, its length and
// no extra bits. In this 4-bit table, F (code 00, length 2) fills slots 0, 4, 8 and 12.
TEST(HuffmanTreeTest, FillsEverySlotWhoseLowBitsAreTheReversedCode) {
  // RFC 1951's example: A-H with lengths 3 3 3 3 3 2 4 4 give codes
  // 010 011 100 101 110 00 1110 1111.
  const Lengths lengths = {3, 3, 3, 3, 3, 2, 4, 4};
  // The constructor argument is the longest code length that Build accepts, as the refused cases
  // with limits 7 and 15 show.
  THuffmanTree tree(15);
  // With empty meanings, each entry's value is the plain symbol number.
  ASSERT_TRUE(tree.Build(lengths, 0, lengths.size(), {}));
  // The table width follows the longest code actually present, here 4 bits.
  ASSERT_EQ(tree.LongestCodeLength(), 4u);
  const unsigned codes[] = {0b010, 0b011, 0b100, 0b101, 0b110, 0b00, 0b1110, 0b1111};
  for (unsigned symbol = 0; symbol < 8; ++symbol) {
    const unsigned length = lengths[symbol];
    unsigned reversed = 0;
    // Reverses the code into reading order: G's 1110 becomes 0111, slot 7.
    for (unsigned bit = 0; bit < length; ++bit) reversed |= ((codes[symbol] >> bit) & 1u) << (length - 1 - bit);
    // Steps by 2^length, because the index bits above the code belong to whatever code is read
    // next.
    for (unsigned slot = reversed; slot < 16; slot += 1u << length) {
      const std::uint32_t entry = tree.Lookup(slot);
      EXPECT_EQ(THuffmanTree::EntryValue(entry), symbol) << "slot " << slot;
      EXPECT_EQ(THuffmanTree::EntryCodeLength(entry), length) << "slot " << slot;
      EXPECT_EQ(THuffmanTree::EntryExtraBits(entry), 0u) << "slot " << slot;
    }
  }
}

TEST(HuffmanTreeTest, EntriesCarryTheMeaningOfTheirSymbol) {
  // Symbols 0-3 of the distance alphabet, then of the literal/length alphabet from 255 on.
  const Lengths lengths = {2, 2, 2, 2};
  THuffmanTree tree(15);
  // With kDistanceMeanings, distance symbols 0-3 are neither literals nor exceptional, and they
  // carry no extra bits.
  ASSERT_TRUE(tree.Build(lengths, 0, 4, kDistanceMeanings));
  for (unsigned slot = 0; slot < 4; ++slot) {
    const std::uint32_t entry = tree.Lookup(slot);
    EXPECT_FALSE(THuffmanTree::IsLiteral(entry) || THuffmanTree::IsExceptional(entry));
    EXPECT_EQ(THuffmanTree::EntryExtraBits(entry), 0u);
    EXPECT_EQ(THuffmanTree::EntryBits(entry), 2u);
  }
  const Lengths wide(300, 0);
  Lengths literal_lengths = wide;
  // Canonical codes go to these twelve symbols in symbol order: 255 gets 0000, 256 gets 0001, and
  // so on up to 266, which gets 1011.
  for (unsigned symbol = 255; symbol <= 266; ++symbol) literal_lengths[symbol] = 4;  // codes 0000-1011
  // Only the first 288 of the 300 lengths are used.
  ASSERT_TRUE(tree.Build(literal_lengths, 0, 288, kLiteralLengthMeanings));
  const std::uint32_t literal = tree.Lookup(0b0000);
  EXPECT_TRUE(THuffmanTree::IsLiteral(literal));
  EXPECT_EQ(THuffmanTree::EntryValue(literal), 255u);
  // Code 0001 read first bit first is index 1000, that is 8; it holds symbol 256, the end of
  // block.
  const std::uint32_t end_of_block = tree.Lookup(0b1000);  // code 0001
  EXPECT_TRUE(THuffmanTree::IsExceptional(end_of_block) && THuffmanTree::IsEndOfBlock(end_of_block));
  EXPECT_EQ(THuffmanTree::EntryBits(end_of_block), 4u);
  // Code 1011 reversed is 1101, that is 13. Symbol 266 has base length 13 and one extra bit.
  const std::uint32_t length = tree.Lookup(0b1101);  // code 1011: symbol 266, lengths 13-14
  EXPECT_FALSE(THuffmanTree::IsLiteral(length) || THuffmanTree::IsExceptional(length));
  EXPECT_EQ(THuffmanTree::EntryValue(length), 13u);
  EXPECT_EQ(THuffmanTree::EntryCodeLength(length), 4u);
  EXPECT_EQ(THuffmanTree::EntryExtraBits(length), 1u);
  // Lengths taken from position 2 of a longer array: symbols are numbered from 0 there.
  const Lengths shifted = {9, 9, 1, 1};
  // Start 2 and count 2 take {1, 1}, so the two 9s are ignored. Symbols 0 and 1 get codes 0 and 1,
  // and slot 1 must carry distance symbol 1's base and extra bits.
  ASSERT_TRUE(tree.Build(shifted, 2, 2, kDistanceMeanings));
  EXPECT_EQ(THuffmanTree::EntryValue(tree.Lookup(1)), deflate_format::kDistanceBase[1]);
  EXPECT_EQ(THuffmanTree::EntryExtraBits(tree.Lookup(1)), deflate_format::kDistanceExtraBits[1]);
}

// 32 five-bit codes fill the distance table exactly. Symbol 30 gets code 11110, index 01111, and
// has no distance meaning: it is exceptional but neither a link nor an end of block.
TEST(HuffmanTreeTest, FixedCodeSymbolsThatStandForNothingAreExceptional) {
  Lengths lengths(32, 5);
  THuffmanTree tree(15);
  ASSERT_TRUE(tree.Build(lengths, 0, 32, kDistanceMeanings));
  const std::uint32_t thirty = tree.Lookup(0b01111);  // code 11110
  EXPECT_TRUE(THuffmanTree::IsExceptional(thirty));
  EXPECT_FALSE(THuffmanTree::IsLink(thirty) || THuffmanTree::IsEndOfBlock(thirty));
}

// Symbol 0 gets code 0 and symbol 2 gets code 10; index 11, read as bits 1 then 1, begins no code
// and must hold kUnreachedSlot.
TEST(HuffmanTreeTest, IncompleteCodeLeavesUnreachedSlotsMarked) {
  const Lengths lengths = {1, 0, 2};  // codes 0 and 10; 11 is unused
  THuffmanTree tree(15);
  ASSERT_TRUE(tree.Build(lengths, 0, lengths.size(), {}));
  EXPECT_EQ(tree.Lookup(0b11), THuffmanTree::kUnreachedSlot);
  // Code 10 has its first bit, 1, at bit 0 of the index, which gives index 01.
  EXPECT_EQ(THuffmanTree::EntryValue(tree.Lookup(0b01)), 2u);  // "10" read from its first bit
}

// An all-zero set of lengths is accepted, not refused: the table has a single slot (mask 0), and
// that slot is unreached.
TEST(HuffmanTreeTest, NoCodesAtAllGiveOneUnreachedSlot) {
  const Lengths lengths(30, 0);
  THuffmanTree tree(15);
  ASSERT_TRUE(tree.Build(lengths, 0, lengths.size(), {}));
  EXPECT_EQ(tree.IndexMask(), 0u);
  EXPECT_EQ(tree.Lookup(0), THuffmanTree::kUnreachedSlot);
}

// The symbol and length of the code that `index` begins with, found by trying every code: the
// plain reading of RFC 1951 that the table must agree with.
std::uint32_t EntryByTryingEveryCode(const Lengths& lengths, std::uint32_t index) {
  // Counts the codes of each length; the count for length 0 is cleared, since symbols of length 0
  // get no code.
  std::vector<unsigned> codes_of_length(16, 0);
  for (std::uint8_t length : lengths) ++codes_of_length[length];
  codes_of_length[0] = 0;
  std::vector<std::uint32_t> next_code(17, 0);
  // Each length's first canonical code is the previous first code plus the previous length's
  // count, shifted left. For {3,3,3,3,3,2,4,4}: length 2 starts at 00, length 3 at (0+1)<<1 = 010,
  // and length 4 at (2+5)<<1 = 1110.
  for (unsigned length = 1, code = 0; length <= 15; ++length) {
    code = (code + codes_of_length[length - 1]) << 1;
    next_code[length] = code;
  }
  for (unsigned symbol = 0; symbol < lengths.size(); ++symbol) {
    const unsigned length = lengths[symbol];
    if (length == 0) continue;
    // Symbols take consecutive codes of their length in symbol order.
    const std::uint32_t code = next_code[length]++;
    unsigned bit = 0;
    while (bit < length && ((index >> bit) & 1u) == ((code >> (length - 1 - bit)) & 1u)) ++bit;
    // All `length` bits must match, the index's bit 0 against the code's top bit. In a prefix code
    // at most one code can match, so the first match is the answer.
    if (bit == length) return THuffmanTree::PackEntry(THuffmanTree::ValueMeaning(symbol, 0), length);
  }
  // No code begins at this index, as for the unused 11 of an incomplete code.
  return THuffmanTree::kUnreachedSlot;
}

// A complete code of `symbols` codes up to 15 bits long, grown by splitting random leaves of
// a code tree; `dropped` codes are then taken out again, which leaves the code incomplete.
Lengths RandomCode(unsigned symbols, unsigned dropped, unsigned seed) {
  // Starts from two 1-bit leaves, a complete code. Splitting a leaf of length L into two of length
  // L+1 keeps the code complete, so {1, 1} with its first leaf split becomes {2, 1, 2}. Leaves
  // already at 15 are never split, so no length exceeds 15.
  std::mt19937 random(seed);
  Lengths leaves = {1, 1};
  while (leaves.size() < symbols) {
    const std::size_t leaf = random() % leaves.size();
    if (leaves[leaf] == 15) continue;
    ++leaves[leaf];
    leaves.push_back(leaves[leaf]);
  }
  // Shuffles so that lengths do not appear in the order the splits made them.
  std::shuffle(leaves.begin(), leaves.end(), random);
  // The same position can be picked twice, so up to `dropped` codes are removed, and at least one.
  for (unsigned i = 0; i < dropped; ++i) leaves[random() % leaves.size()] = 0;
  return leaves;
}

// first_level_bits is the index width of the first-level table; codes longer than this are reached
// through sub-tables.
struct LongCodeCase {
  const char* description;
  Lengths lengths;
  unsigned first_level_bits;
};

class HuffmanTreeLongCodesTest : public testing::TestWithParam<LongCodeCase> {};

// Every index of the longest code's width finds the same code through the first level and
// its sub-tables as by trying every code.
TEST_P(HuffmanTreeLongCodesTest, AgreesWithTryingEveryCode) {
  const LongCodeCase& c = GetParam();
  // The second argument sets the first-level width the case asks for.
  THuffmanTree tree(15, c.first_level_bits);
  ASSERT_TRUE(tree.Build(c.lengths, 0, c.lengths.size(), {})) << c.description;
  // Makes sure the case reaches a sub-table at all, since otherwise the comparison would not
  // exercise one.
  ASSERT_GT(tree.LongestCodeLength(), c.first_level_bits) << c.description << ": no code reaches a sub-table";
  // Tries every index as wide as the longest code, which is 32768 indices when the longest code is
  // 15 bits.
  for (std::uint32_t index = 0; index < (1u << tree.LongestCodeLength()); ++index) {
    ASSERT_EQ(tree.Lookup(index), EntryByTryingEveryCode(c.lengths, index)) << c.description << ", index " << index;
  }
}

// The 1-to-15 set is complete: halves down to 1/2^15, plus a second 1/2^15, sum to 1. Names are
// case0, case1 and so on, because the descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(
    LongCodes, HuffmanTreeLongCodesTest,
    testing::Values(LongCodeCase{"lengths 1 to 15 and a second 15", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}, 10},
                    LongCodeCase{"the same, 8 first-level bits", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}, 8},
                    LongCodeCase{"one code of 15 bits", {0, 15, 0}, 10},
                    LongCodeCase{"random complete code of 286", RandomCode(286, 0, 1), 10},
                    LongCodeCase{"random complete code of 30", RandomCode(30, 0, 4), 8},
                    LongCodeCase{"random code of 286 with 5 dropped", RandomCode(286, 5, 3), 10},
                    LongCodeCase{"random code of 30 with 3 dropped", RandomCode(30, 3, 9), 8},
                    LongCodeCase{"random complete code of 288", RandomCode(288, 0, 5), 10},
                    LongCodeCase{"random complete code of 288, 8 first-level bits", RandomCode(288, 0, 6), 8},
                    LongCodeCase{"random code of 286, first level of 14 bits", RandomCode(286, 9, 7), 14}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// limit is the longest code length the tree is built to accept.
struct RefusedCase {
  const char* description;
  Lengths lengths;
  unsigned limit;
};

class HuffmanTreeRefusesTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(HuffmanTreeRefusesTest, Refuses) {
  const RefusedCase& c = GetParam();
  THuffmanTree tree(c.limit);
  EXPECT_FALSE(tree.Build(c.lengths, 0, c.lengths.size(), {})) << c.description;
}

// {1,1,1}, {1,1,2} and five 2-bit codes claim more room than exists (five 2-bit codes need 5/4).
// {8,1} under limit 7 and {16,1} under limit 15 each have one code that is too long.
INSTANTIATE_TEST_SUITE_P(Refused, HuffmanTreeRefusesTest,
                         testing::Values(RefusedCase{"three one-bit codes", {1, 1, 1}, 15},
                                         RefusedCase{"one-bit codes plus a two-bit", {1, 1, 2}, 15},
                                         RefusedCase{"length 8 with limit 7", {8, 1}, 7},
                                         RefusedCase{"length 16 with limit 15", {16, 1}, 15},
                                         RefusedCase{"five two-bit codes", {2, 2, 2, 2, 2}, 15}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Start 1 with count 2 reaches index 3 of a two-element array. Start 3 is past the end even with a
// count of 0.
TEST(HuffmanTreeTest, RangeOutsideTheLengthsIsRefused) {
  const Lengths lengths = {1, 1};
  THuffmanTree tree(15);
  EXPECT_FALSE(tree.Build(lengths, 1, 2, {}));
  EXPECT_FALSE(tree.Build(lengths, 3, 0, {}));
}

// One symbol more than kMaxSymbols is refused even though every length is zero; exactly
// kMaxSymbols is accepted.
TEST(HuffmanTreeTest, MoreSymbolsThanAnyAlphabetAreRefused) {
  const Lengths lengths(THuffmanTree::kMaxSymbols + 1, 0);
  THuffmanTree tree(15);
  EXPECT_FALSE(tree.Build(lengths, 0, lengths.size(), {}));
  EXPECT_TRUE(tree.Build(lengths, 0, THuffmanTree::kMaxSymbols, {}));
}

}  // namespace
