// Our DEFLATE decoder against crafted streams (each written with the bit writer and
// expecting one outcome) and, where zlib is at hand, against zlib's own compressor.
#include "skin/inflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/skin/deflate_bit_writer.h"

#if defined(TARNWICK_TEST_WITH_ZLIB)
#include <zlib.h>
#endif

namespace {

// One GiB, far above any output these tests produce, so the sink cap never decides an outcome
// unless a test passes its own limit.
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

// The status together with whatever bytes reached the sink, which is kept even when decoding
// fails.
struct Decoded {
  InflateStatus status;
  std::vector<std::uint8_t> bytes;
};

// Decodes from memory into a VectorSink capped at `limit` bytes and returns the sink's contents
// with the status.
Decoded Decode(const std::vector<std::uint8_t>& stream, std::size_t limit = kNoLimit) {
  MemorySource source(stream);
  VectorSink sink(limit);
  const InflateStatus status = Inflate(source, sink);
  return {status, sink.Bytes()};
}

// Failure-message dump of the stream: two lowercase hex digits and a space per byte.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
    text += ' ';
  }
  return text;
}

std::vector<std::uint8_t> Repeat(char c, std::size_t n) { return std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(c)); }
std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// Block header: BFINAL then BTYPE.
DeflateBitWriter Block(bool last, unsigned type) {
  DeflateBitWriter w;
  // BTYPE 0 is stored, 1 is fixed codes, 2 is dynamic codes, and 3 is refused, as the "block type
  // 3" case expects.
  w.Bits(last ? 1 : 0, 1).Bits(type, 2);
  return w;
}

// A dynamic block header whose literal/length code has 'a' (1 bit, code 0) and end of
// block (code 1), or, with `incomplete`, end of block as a 2-bit code 10 leaving 11 unused;
// one distance code of length 1. The code-length code is complete: 1 -> "0", 2 -> "10",
// 18 -> "11".
DeflateBitWriter SmallDynamicHeader(bool incomplete) {
  DeflateBitWriter w = Block(true, 2);
  // These counts mean 258 code lengths follow the code-length code: 257 for literals and lengths,
  // then 1 for distances.
  w.Bits(0, 5).Bits(0, 5).Bits(14, 4);  // HLIT 257, HDIST 1, HCLEN 18
  // Code-length code lengths in the order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1.
  const unsigned order_lengths[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1};
  // Each code-length code length takes 3 bits. In the listed order, 18 gets 2, 2 gets 2, 1 gets 1,
  // and every other entry gets 0.
  for (unsigned length : order_lengths) w.Bits(length, 3);
  // Canonical codes: length 1: symbol 1 -> 0; length 2: symbol 2 -> 10, symbol 18 -> 11.
  auto zeros = [&](unsigned n) { w.Code(3, 2).Bits(n - 11, 7); };  // 18: 11-138 zeros
  zeros(97);                                    // symbols 0-96
  w.Code(0, 1);                                 // 'a' (97): length 1
  zeros(138);                                   // 98-235
  // One run of symbol 18 covers at most 138 zeros, so the 255 zeros around 'a' are split into 97,
  // 138 and 20; with 'a' they cover symbols 0-255.
  zeros(20);                                    // 236-255
  // Code 10 is code-length symbol 2 and code 0 is symbol 1. Complete gives 'a' 0 and end of block
  // 1; incomplete gives 'a' 0 and end of block 10, leaving 11 unused.
  if (incomplete) w.Code(2, 2); else w.Code(0, 1);  // 256: length 2 or 1
  w.Code(0, 1);                                 // distance 0: length 1
  return w;
}

struct CraftedCase {
  const char* description;
  std::function<DeflateBitWriter()> write;
  InflateStatus expected;
  std::vector<std::uint8_t> expected_output;  // checked when expected is kDone
};

std::ostream& operator<<(std::ostream& out, const CraftedCase& c) { return out << c.description; }

// Each case has exactly one expected status. Output bytes are compared only for kDone.
const CraftedCase kCraftedCases[] = {
    {"stored block", [] {
       DeflateBitWriter w = Block(true, 0);
       // After byte alignment come LEN and its complement NLEN, 16 bits each: LEN 5 with NLEN
       // 0xFFFA, then the five bytes themselves.
       w.AlignToByte().Bits(5, 16).Bits(~5u & 0xFFFF, 16);
       for (char c : std::string("hello")) w.Byte(c);
       return w;
     }, InflateStatus::kDone, Text("hello")},
    {"empty stored block", [] { return Block(true, 0).AlignToByte().Bits(0, 16).Bits(0xFFFF, 16); },
     InflateStatus::kDone, {}},
    {"stored block whose NLEN is not the complement is still copied", [] {
       DeflateBitWriter w = Block(true, 0);
       w.AlignToByte().Bits(2, 16).Bits(0, 16).Byte('o').Byte('k');
       return w;
     }, InflateStatus::kDone, Text("ok")},
    {"fixed literals", [] { return Block(true, 1).FixedLiteral('a').FixedLiteral(200).FixedLiteral('c').FixedEndOfBlock(); },
     InflateStatus::kDone, {'a', 200, 'c'}},
    {"overlapping copy distance 1 length 258", [] { return Block(true, 1).FixedLiteral('z').FixedMatch(258, 1).FixedEndOfBlock(); },
     InflateStatus::kDone, Repeat('z', 259)},
    {"overlapping copy distance 2 repeats a pair", [] {
       // Distance 2 with length 5 copies bytes that the copy itself has just written, so "ab"
       // grows to a b a b a b a.
       return Block(true, 1).FixedLiteral('a').FixedLiteral('b').FixedMatch(5, 2).FixedEndOfBlock();
     }, InflateStatus::kDone, Text("abababa")},
    {"overlapping copy distance 3 length 258 repeats a pixel", [] {
       // 3 literals plus a copy of 258 give 261 bytes, cycling r, g, b.
       return Block(true, 1).FixedLiteral('r').FixedLiteral('g').FixedLiteral('b').FixedMatch(258, 3).FixedEndOfBlock();
     }, InflateStatus::kDone, [] {
       std::vector<std::uint8_t> pixels;
       for (int i = 0; i < 261; ++i) pixels.push_back("rgb"[i % 3]);
       return pixels;
     }()},
    {"overlapping copy distance 7 length 100", [] {
       DeflateBitWriter w = Block(true, 1);
       for (char c : std::string("seven!?")) w.FixedLiteral(c);
       // 7 literals plus a copy of 100 give 107 bytes, repeating every 7.
       return w.FixedMatch(100, 7).FixedEndOfBlock();
     }, InflateStatus::kDone, [] {
       std::vector<std::uint8_t> bytes;
       for (int i = 0; i < 107; ++i) bytes.push_back("seven!?"[i % 7]);
       return bytes;
     }()},
    {"copy of distance 10 length 8 reads earlier bytes only", [] {
       DeflateBitWriter w = Block(true, 1);
       for (char c : std::string("0123456789")) w.FixedLiteral(c);
       // The length is no more than the distance, so the source never overlaps the bytes being
       // written: the copy is "01234567".
       return w.FixedMatch(8, 10).FixedEndOfBlock();
     }, InflateStatus::kDone, Text("012345678901234567")},
    {"fixed block, then stored last block", [] {
       DeflateBitWriter w = Block(false, 1);
       // After the fixed block ends, a stored last block is written by hand: BFINAL 1, BTYPE 0,
       // alignment, LEN 1, NLEN 0xFFFE, then 'y'.
       w.FixedLiteral('x').FixedEndOfBlock().Bits(1, 1).Bits(0, 2).AlignToByte().Bits(1, 16).Bits(0xFFFE, 16).Byte('y');
       return w;
     }, InflateStatus::kDone, Text("xy")},
    {"small dynamic block", [] { return SmallDynamicHeader(false).Code(0, 1).Code(0, 1).Code(0, 1).Code(1, 1); },
     InflateStatus::kDone, Text("aaa")},
    {"dynamic block hitting an unused slot of an incomplete code", [] {
       // After 'a', code 11 lands on the slot the incomplete code left unused.
       return SmallDynamicHeader(true).Code(0, 1).Code(3, 2);
     }, InflateStatus::kBadData, {}},
    {"distance further back than the output", [] { return Block(true, 1).FixedLiteral('a').FixedMatch(3, 2).FixedEndOfBlock(); },
     InflateStatus::kBadData, {}},
    {"match before any output", [] { return Block(true, 1).FixedMatch(3, 1).FixedEndOfBlock(); },
     InflateStatus::kBadData, {}},
    {"fixed length symbol 286", [] { return Block(true, 1).FixedLiteral('a').FixedSymbol(286).Bits(0, 5); },
     InflateStatus::kBadData, {}},
    {"fixed distance symbol 30", [] { return Block(true, 1).FixedLiteral('a').FixedSymbol(257).Code(30, 5).FixedEndOfBlock(); },
     InflateStatus::kBadData, {}},
    {"block type 3", [] { return Block(true, 3).Bits(0, 16); }, InflateStatus::kBadData, {}},
    {"HLIT above 286", [] { return Block(true, 2).Bits(30, 5).Bits(0, 5).Bits(0, 4).Bits(0, 32); },
     InflateStatus::kBadData, {}},
    {"HDIST above 30", [] { return Block(true, 2).Bits(0, 5).Bits(30, 5).Bits(0, 4).Bits(0, 32); },
     InflateStatus::kBadData, {}},
    {"over-subscribed code-length code", [] {
       DeflateBitWriter w = Block(true, 2);
       w.Bits(0, 5).Bits(0, 5).Bits(0, 4);  // four code-length codes: 16 17 18 0
       // The 32 zero bits give the decoder input to read past the header, so that the failure is
       // reported as bad data and not as truncated input; several cases below end the same way.
       return w.Bits(1, 3).Bits(1, 3).Bits(1, 3).Bits(0, 3).Bits(0, 32);  // three codes of 1 bit
     }, InflateStatus::kBadData, {}},
    {"over-subscribed literal/length code", [] {
       DeflateBitWriter w = Block(true, 2);
       w.Bits(0, 5).Bits(0, 5).Bits(14, 4);
       const unsigned order_lengths[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1};
       for (unsigned length : order_lengths) w.Bits(length, 3);
       // Every one of the 258 lengths is 1: far more 1-bit codes than there is room for.
       for (int i = 0; i < 258; ++i) w.Code(0, 1);
       return w.Bits(0, 32);
     }, InflateStatus::kBadData, {}},
    {"repeat code 16 with no previous length", [] {
       DeflateBitWriter w = Block(true, 2);
       w.Bits(0, 5).Bits(0, 5).Bits(0, 4);  // code-length codes 16 17 18 0
       // Codes go to symbols in symbol order: 0 -> "0", 16 -> "1".
       w.Bits(1, 3).Bits(0, 3).Bits(0, 3).Bits(1, 3);
       // Code 1 is symbol 16, followed by its 2-bit repeat count, but there is no earlier length
       // for it to repeat.
       return w.Code(1, 1).Bits(0, 2).Bits(0, 32);
     }, InflateStatus::kBadData, {}},
    {"zero run past HLIT + HDIST lengths", [] {
       DeflateBitWriter w = Block(true, 2);
       w.Bits(0, 5).Bits(0, 5).Bits(0, 4);
       w.Bits(0, 3).Bits(0, 3).Bits(1, 3).Bits(1, 3);  // 0 -> "0", 18 -> "1"
       // Each symbol 18 with 127 in its count bits stands for 138 zeros, so two of them give 276
       // lengths, 18 more than the 258 this header needs.
       w.Code(1, 1).Bits(127, 7).Code(1, 1).Bits(127, 7);  // 276 zeros of 258
       return w.Bits(0, 32);
     }, InflateStatus::kBadData, {}},
    {"empty input", [] { return DeflateBitWriter(); }, InflateStatus::kTruncatedInput, {}},
    {"fixed block cut before end of block", [] { return Block(true, 1).FixedLiteral('a').FixedLiteral('b'); },
     InflateStatus::kTruncatedInput, {}},
    {"stored block shorter than LEN", [] {
       // LEN says 10 bytes, but only two bytes follow.
       return Block(true, 0).AlignToByte().Bits(10, 16).Bits(~10u & 0xFFFF, 16).Byte('a').Byte('b');
     }, InflateStatus::kTruncatedInput, {}},
    {"stored header cut short", [] { return Block(true, 0).AlignToByte().Bits(10, 16); },
     InflateStatus::kTruncatedInput, {}},
    {"non-last block with nothing after it", [] { return Block(false, 1).FixedLiteral('a').FixedEndOfBlock(); },
     InflateStatus::kTruncatedInput, {}},
    {"dynamic header cut inside its code lengths", [] {
       DeflateBitWriter w = Block(true, 2);
       w.Bits(0, 5).Bits(0, 5).Bits(14, 4);
       const unsigned order_lengths[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1};
       for (unsigned length : order_lengths) w.Bits(length, 3);
       // The input ends after 97 of the 258 code lengths.
       return w.Code(3, 2).Bits(97 - 11, 7);  // 97 zeros, then the input ends
     }, InflateStatus::kTruncatedInput, {}},
    {"dynamic header ending where the zeros after it would break a rule", [] {
       DeflateBitWriter w = Block(true, 2);
       // 3 block-header bits, 14 count bits and 5 lengths of 3 bits each make 32 bits in all.
       w.Bits(0, 5).Bits(0, 5).Bits(1, 4);  // five code-length codes: 16 17 18 0 8
       // 16 -> "0", 0 -> "10", 17 -> "11": read past the end, zeros would be a repeat code 16
       // with no previous length. The header's last bit ends the fourth byte.
       return w.Bits(1, 3).Bits(2, 3).Bits(0, 3).Bits(2, 3).Bits(0, 3);
     }, InflateStatus::kTruncatedInput, {}},
};

class CraftedStreamTest : public testing::TestWithParam<CraftedCase> {};

// Statuses are compared by name, so a failure message prints readable names.
TEST_P(CraftedStreamTest, GivesItsOneOutcome) {
  const CraftedCase& c = GetParam();
  const std::vector<std::uint8_t> stream = c.write().Bytes();
  const Decoded decoded = Decode(stream);
  EXPECT_EQ(InflateStatusName(decoded.status), std::string(InflateStatusName(c.expected)))
      << c.description << "\nstream: " << Hex(stream);
  // Output is compared only when the case expects kDone; failing cases may leave partial output in
  // the sink.
  if (c.expected == InflateStatus::kDone) {
    EXPECT_EQ(decoded.bytes, c.expected_output) << c.description << "\nstream: " << Hex(stream);
  }
}

// Turns a description into a valid test name by replacing every non-alphanumeric character with
// '_'.
std::string CaseName(const testing::TestParamInfo<CraftedCase>& info) {
  std::string name;
  for (const char* p = info.param.description; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Crafted, CraftedStreamTest, testing::ValuesIn(kCraftedCases), CaseName);

// Stored blocks longer than the window, so that flushing and refilling run many times.
std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed) {
  // std::mt19937 gives the same sequence for a given seed everywhere, so each seed always yields
  // the same bytes.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Splits data into stored blocks of at most 65535 bytes, the largest value LEN can hold, and sets
// BFINAL only on the last. The do-while still writes one empty last block for empty data. For
// example, 300000 bytes become four blocks of 65535 and a last block of 37860.
std::vector<std::uint8_t> StoredStream(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  std::size_t done = 0;
  do {
    const std::size_t piece = std::min<std::size_t>(data.size() - done, 65535);
    const bool last = done + piece == data.size();
    DeflateBitWriter header = Block(last, 0);
    // NLEN is the low 16 bits of the complement of the piece length.
    header.AlignToByte().Bits(static_cast<std::uint32_t>(piece), 16).Bits(static_cast<std::uint32_t>(~piece & 0xFFFF), 16);
    out.insert(out.end(), header.Bytes().begin(), header.Bytes().end());
    out.insert(out.end(), data.begin() + done, data.begin() + done + piece);
    done += piece;
  } while (done < data.size());
  return out;
}

// 300000 bytes span five stored blocks, so the block-to-block path runs several times.
TEST(InflateStoredTest, LongStoredDataComesBackWhole) {
  const auto data = PatternBytes(300000, 7);
  const Decoded decoded = Decode(StoredStream(data));
  ASSERT_EQ(decoded.status, InflateStatus::kDone);
  EXPECT_EQ(decoded.bytes, data);
}

// Gives one byte per read, so every refill path runs.
class TrickleSource final : public ByteSource {
 public:
  explicit TrickleSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // Hands out exactly one byte per call and returns 0 once every byte has been given or the buffer
  // is empty.
  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override {
    if (position_ == bytes_.size() || into.empty()) return std::size_t{0};
    into[0] = bytes_[position_++];
    return std::size_t{1};
  }

 private:
  // Holds only a reference, so the vector must outlive the source, as the stream does in the test.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_ = 0;
};

// 70000 bytes give two stored blocks, of 65535 and 4465 bytes, delivered one byte per read.
TEST(InflateStoredTest, SourceGivingOneByteAtATime) {
  const auto data = PatternBytes(70000, 11);
  const auto stream = StoredStream(data);
  TrickleSource source(stream);
  VectorSink sink(kNoLimit);
  ASSERT_EQ(Inflate(source, sink), InflateStatus::kDone);
  EXPECT_EQ(sink.Bytes(), data);
}

class FailingSource final : public ByteSource {
 public:
  // Returns nullopt on every call, which is a read error and not the end of input.
  std::optional<std::size_t> Read(std::span<std::uint8_t>) override { return std::nullopt; }
};

TEST(InflateEndsTest, ReadErrorIsReported) {
  FailingSource source;
  VectorSink sink(kNoLimit);
  EXPECT_EQ(Inflate(source, sink), InflateStatus::kReadError);
}

TEST(InflateEndsTest, FullSinkStopsAnExpandingStream) {
  // 'a' and then 400 matches of 258: far more than the sink's 10,000 bytes.
  DeflateBitWriter w = Block(true, 1);
  w.FixedLiteral('a');
  // 'a' plus 400 copies of 258 would be 103201 bytes, against a sink capped at 10000.
  for (int i = 0; i < 400; ++i) w.FixedMatch(258, 1);
  w.FixedEndOfBlock();
  const Decoded decoded = Decode(w.Bytes(), 10000);
  EXPECT_EQ(decoded.status, InflateStatus::kOutputRefused);
  EXPECT_LE(decoded.bytes.size(), 10000u);
}

#if defined(TARNWICK_TEST_WITH_ZLIB)

// A windowBits value of -15 makes zlib write raw DEFLATE with no zlib header or checksum, which is
// the format Inflate reads.
std::vector<std::uint8_t> ZlibRawDeflate(const std::vector<std::uint8_t>& data, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
  // The buffer holds deflateBound plus 16 bytes, so a single Z_FINISH call can write the whole
  // stream.
  std::vector<std::uint8_t> out(deflateBound(&z, data.size()) + 16);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Trims the buffer to the bytes zlib actually wrote.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct RoundTripCase {
  const char* description;
  std::function<std::vector<std::uint8_t>()> make;
  int level;
  int strategy;
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) { return out << c.description; }

// Words drawn from a set of ten with a fixed seed, so the text is repetitive and full of matches.
// It is resized to exactly `size`, which may cut the last word.
std::vector<std::uint8_t> EnglishLikeText(std::size_t size) {
  static const char* words[] = {"skin ", "bitmap ", "title ", "bar ", "button ", "the ", "of ", "caption\n", "menu ", "edit "};
  std::mt19937 random(3);
  std::vector<std::uint8_t> text;
  while (text.size() < size) {
    const char* word = words[random() % 10];
    text.insert(text.end(), word, word + std::strlen(word));
  }
  text.resize(size);
  return text;
}

// The value rises by one every 3 bytes and wraps at 251. About one byte in eight gets a further
// 0-3 added, so the largest possible value is 253.
std::vector<std::uint8_t> GradientWithNoise(std::size_t size) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i / 3) % 251 + (random() % 8 == 0 ? random() % 4 : 0));
  return bytes;
}

// The cases cover compression levels 0 to 9, zlib's fixed-only, Huffman-only and run-length
// strategies, and streams for a single byte and for nothing.
const RoundTripCase kRoundTripCases[] = {
    {"text level 9", [] { return EnglishLikeText(500000); }, 9, Z_DEFAULT_STRATEGY},
    {"text level 1", [] { return EnglishLikeText(200000); }, 1, Z_DEFAULT_STRATEGY},
    {"random bytes level 6", [] { return PatternBytes(200000, 1); }, 6, Z_DEFAULT_STRATEGY},
    {"random bytes level 0 (stored)", [] { return PatternBytes(150000, 2); }, 0, Z_DEFAULT_STRATEGY},
    {"gradient level 9", [] { return GradientWithNoise(400000); }, 9, Z_DEFAULT_STRATEGY},
    {"one byte run level 9", [] { return Repeat('q', 300000); }, 9, Z_DEFAULT_STRATEGY},
    {"fixed codes only", [] { return EnglishLikeText(100000); }, 6, Z_FIXED},
    {"Huffman only", [] { return GradientWithNoise(100000); }, 6, Z_HUFFMAN_ONLY},
    {"run-length only", [] { return GradientWithNoise(100000); }, 6, Z_RLE},
    {"single byte", [] { return Text("x"); }, 9, Z_DEFAULT_STRATEGY},
    {"nothing", [] { return std::vector<std::uint8_t>(); }, 9, Z_DEFAULT_STRATEGY},
};

class ZlibRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// After a full round trip, the same stream cut at half its length and one byte short must not
// decode as kDone.
TEST_P(ZlibRoundTripTest, DecodesWhatZlibEncoded) {
  const RoundTripCase& c = GetParam();
  const auto data = c.make();
  const auto stream = ZlibRawDeflate(data, c.level, c.strategy);
  const Decoded decoded = Decode(stream);
  ASSERT_EQ(decoded.status, InflateStatus::kDone) << c.description << " (" << InflateStatusName(decoded.status) << ")";
  ASSERT_EQ(decoded.bytes.size(), data.size()) << c.description;
  EXPECT_TRUE(decoded.bytes == data) << c.description;

  // The same stream cut anywhere before its end never decodes as complete.
  for (std::size_t cut : {stream.size() / 2, stream.size() - 1}) {
    // Cuts of 0 are skipped; for a one-byte stream both cuts are 0.
    if (cut == 0 || cut >= stream.size()) continue;
    const std::vector<std::uint8_t> cut_stream(stream.begin(), stream.begin() + cut);
    EXPECT_NE(Decode(cut_stream).status, InflateStatus::kDone) << c.description << " cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Zlib, ZlibRoundTripTest, testing::ValuesIn(kRoundTripCases),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           std::string name;
                           for (const char* p = info.param.description; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Short members are decoded up to their last bits by the fast loop, which may then read the
// zeros after the input: a cut anywhere is still told as such, and only the stream's own
// bytes reach the sink.
TEST(InflateCutTest, ShortStreamCutAnywhereIsTruncated) {
  const auto data = EnglishLikeText(700);
  for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
    const auto stream = ZlibRawDeflate(data, 9, strategy);
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
      const Decoded decoded = Decode({stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)});
      EXPECT_EQ(InflateStatusName(decoded.status), std::string(InflateStatusName(InflateStatus::kTruncatedInput)))
          << "strategy " << strategy << ", cut at " << cut << " of " << stream.size();
      ASSERT_LE(decoded.bytes.size(), data.size());
      // Prefix check: the bytes decoded before the cut must match the start of the data.
      EXPECT_TRUE(std::equal(decoded.bytes.begin(), decoded.bytes.end(), data.begin())) << "cut at " << cut;
    }
  }
}

#endif  // TARNWICK_TEST_WITH_ZLIB

}  // namespace
