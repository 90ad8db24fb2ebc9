#include "skin/inflate.h"

#include <array>
#include <cstring>
#include <memory>

#include "skin/deflate_format.h"
#include "skin/huffman_tree.h"

namespace {

using namespace deflate_format;

constexpr std::size_t kInputBufferSize = 16 * 1024;
// Zeros after the last input byte: peeking reads whole words past the bits in use, and at
// the end of input those words are padding (a multiple of 4, and room for the words that a
// symbol may look ahead before the truncation check notices).
constexpr std::size_t kInputPadding = 64;
// The careful path refills when fewer unread bytes remain than one block header element or
// symbol (with its extra bits and look-ahead word) can need.
constexpr std::size_t kRefillMargin = 32;
static_assert(kRefillMargin + 8 <= kInputPadding);
// The fast loop runs while this many real input bytes remain from where its next refill
// loads: a round's two refills advance at most 7 bytes each and load 8 bytes.
constexpr std::size_t kFastInputMargin = 16;
static_assert(kFastInputMargin >= 7 + 8);

constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr std::size_t kFlushPiece = 32 * 1024;
constexpr std::size_t kWindowSize = kFlushThreshold + kMaxMatchLength;
static_assert(kWindowSize == 65794);
// After a flush the last 32 KiB stay, which is as far back as a distance can reach.
static_assert(kFlushThreshold - kFlushPiece >= kMaxDistance);
constexpr std::size_t kStoredPiece = 16 * 1024;
// A chunked match copy may write fewer than this many bytes past the match's end (three
// 16-byte chunks for a match of three bytes).
constexpr std::size_t kChunkOverrun = 48;
// The fast loop runs while a round's output fits: two literals, then the longest match with
// its overrun.
constexpr std::size_t kFastWindowRoom = 2 + kMaxMatchLength + kChunkOverrun;

constexpr std::uint32_t LowBits(unsigned count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1; }

std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::uint64_t LoadLittleEndian64(const std::uint8_t* bytes) {
  return std::uint64_t{LoadLittleEndian32(bytes)} | std::uint64_t{LoadLittleEndian32(bytes + 4)} << 32;
}

// Masks for extra-bit values, a load being cheaper than building one per symbol. Extra-bit
// counts come from our own tables, so they never pass kMaxDistanceExtraBits.
constexpr std::array<std::uint32_t, kMaxDistanceExtraBits + 1> kLowBitMasks = [] {
  std::array<std::uint32_t, kMaxDistanceExtraBits + 1> masks{};
  for (unsigned count = 0; count < masks.size(); ++count) masks[count] = LowBits(count);
  return masks;
}();

// For a distance d below eight: the factor that repeats a d-byte value across a word (the
// value times 1 + 2^(8d) + 2^(16d) + ..., the products never overlapping).
constexpr std::array<std::uint64_t, 8> kPatternRepeats = [] {
  std::array<std::uint64_t, 8> repeats{};
  for (unsigned d = 1; d < 8; ++d) {
    for (unsigned shift = 0; shift < 64; shift += 8 * d) repeats[d] |= std::uint64_t{1} << shift;
  }
  return repeats;
}();

constexpr std::array<std::uint8_t, 8> kPatternSteps = {0, 8, 8, 6, 8, 5, 6, 7};  // d * (8 / d)

// First-level bits of the distance tables: 30 symbols rarely have codes longer than 8 bits.
constexpr unsigned kDistanceFirstLevelBits = 8;

struct FixedTables {
  THuffmanTree literal_length{kMaxCodeLength};
  THuffmanTree distance{kMaxCodeLength, kDistanceFirstLevelBits};
  FixedTables() {
    std::array<std::uint8_t, kFixedLiteralLengthCodes> lengths{};
    for (unsigned i = 0; i < kFixedLiteralLengthCodes; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    literal_length.Build(lengths, 0, lengths.size(), kLiteralLengthMeanings);
    std::array<std::uint8_t, kFixedDistanceCodes> distance_lengths;
    distance_lengths.fill(5);
    distance.Build(distance_lengths, 0, distance_lengths.size(), kDistanceMeanings);
  }
};

// Built once, on first use, and shared by every decoder afterwards.
const FixedTables& TheFixedTables() {
  static const FixedTables tables;
  return tables;
}

// The largest dynamic block header after its first three bits: HLIT, HDIST and HCLEN, the
// code-length code lengths, then a code of at most seven bits with at most seven extra bits
// for every length. With this much input in the buffer the header needs no more from the
// source.
constexpr std::size_t kMaxDynamicHeaderBits = 5 + 5 + 4 + kCodeLengthCodes * 3 +
                                              (kMaxLiteralLengthCodes + kMaxDistanceCodes) * (kMaxCodeLengthCodeLength + 7);
constexpr std::size_t kDynamicHeaderInput = kMaxDynamicHeaderBits / 8 + 16;
static_assert(kDynamicHeaderInput + 4 <= kInputBufferSize);

// The dynamic block header's bits, read through a 64-bit buffer refilled by one unaligned
// eight-byte load to at least 56 bits. `position` is where the next refill loads; the bits of `buffer` above `available`
// are zeros or the stream's own next bits, so a refill may OR a load over them.
struct BitCursor {
  const std::uint8_t* input;
  std::size_t position;
  std::uint64_t buffer;
  unsigned available;

  void Refill() {
    buffer |= LoadLittleEndian64(input + position) << available;
    position += 7 - available / 8;
    available |= 56;
  }
  void Consume(unsigned count) {
    buffer >>= count;
    available -= count;
  }
  // count is at most kMaxDistanceExtraBits.
  unsigned Take(unsigned count) {
    const unsigned value = static_cast<unsigned>(buffer) & kLowBitMasks[count];
    Consume(count);
    return value;
  }
  std::size_t BitPosition() const { return position * 8 - available; }
};

// The entry of a code longer than its table's first level, from the sub-table its link names.
std::uint32_t FollowLink(const std::uint32_t* table, std::uint32_t link, std::uint64_t buffer, unsigned first_level_bits) {
  return table[THuffmanTree::EntryValue(link) +
               (static_cast<std::uint32_t>(buffer >> first_level_bits) & kLowBitMasks[THuffmanTree::EntryCodeLength(link)])];
}
static_assert(kMaxCodeLength - THuffmanTree::kMinFirstLevelBits <= kMaxDistanceExtraBits,
              "kLowBitMasks covers a sub-table's index bits");

class Inflater {
 public:
  Inflater(ByteSource& source, ByteSink& sink) : source_(source), sink_(sink) {}

  InflateStatus Run() {
    if (InflateStatus status = Prime(); status != InflateStatus::kDone) return status;
    bool last_block = false;
    while (!last_block) {
      if (InflateStatus status = EnsureInput(); status != InflateStatus::kDone) return status;
      last_block = Take(1) != 0;
      const unsigned type = Take(2);
      InflateStatus status = InflateStatus::kBadData;
      if (type == 0) {
        status = StoredBlock();
      } else if (type == 1) {
        status = CodedBlock(TheFixedTables().literal_length, TheFixedTables().distance);
      } else if (type == 2) {
        status = DynamicBlock();
      }
      if (status != InflateStatus::kDone) return status;
      if (PastInput()) return InflateStatus::kTruncatedInput;
    }
    return sink_.Write({window_.data(), out_}) ? InflateStatus::kDone : InflateStatus::kOutputRefused;
  }

 private:
  // --- input: 32-bit words from the 16 KiB buffer --------------------------------------
  // bits_ holds the unconsumed bits of the current word (bits_left_ of them, 1 to 32, right
  // aligned); next_ is where the word after it starts in the buffer. The fast loop reads
  // through a 64-bit buffer of its own and the dynamic block header through a BitCursor,
  // both started from and handed back to this state by bit position.

  InflateStatus Prime() {
    if (InflateStatus status = Refill(); status != InflateStatus::kDone) return status;
    bits_ = LoadLittleEndian32(&input_[0]);
    next_ = 4;
    bits_left_ = 32;
    return InflateStatus::kDone;
  }

  // Moves the unread bytes (and the current word's, which stored blocks may still need) to
  // the front and reads more; zeros follow the input, as far as any read may look past it.
  InflateStatus Refill() {
    const std::size_t keep_from = next_ >= 4 ? next_ - 4 : 0;
    std::memmove(&input_[0], &input_[keep_from], filled_ - keep_from);
    filled_ -= keep_from;
    next_ -= keep_from;
    while (!source_ended_ && filled_ < kInputBufferSize) {
      const std::optional<std::size_t> got = source_.Read({&input_[filled_], kInputBufferSize - filled_});
      if (!got) return InflateStatus::kReadError;
      if (*got == 0) source_ended_ = true;
      filled_ += *got;
    }
    std::memset(&input_[filled_], 0, kInputPadding);
    return InflateStatus::kDone;
  }

  InflateStatus EnsureInput() { return EnsureInputAhead(kRefillMargin); }

  // Afterwards at least `bytes` real bytes are ahead, or the source has ended.
  InflateStatus EnsureInputAhead(std::size_t bytes) {
    if (!source_ended_ && RealBytesAhead() < bytes) return Refill();
    return InflateStatus::kDone;
  }

  // Padding may already be in use at the end of input, so next_ can pass filled_.
  std::size_t RealBytesAhead() const { return next_ < filled_ ? filled_ - next_ : 0; }

  std::size_t BitPosition() const { return next_ * 8 - bits_left_; }

  // True once a bit of the zero padding has been consumed: the stream was cut short.
  bool PastInput() const { return BitPosition() > filled_ * 8; }

  BitCursor CursorHere() const {
    const std::size_t bit = BitPosition();
    return {input_.data(), bit / 8 + 7, LoadLittleEndian64(&input_[bit / 8]) >> (bit % 8),
            56 - static_cast<unsigned>(bit % 8)};
  }

  void MoveTo(std::size_t bit) {
    next_ = bit / 8 + 4;
    bits_left_ = 32 - static_cast<unsigned>(bit % 8);
    bits_ = LoadLittleEndian32(&input_[bit / 8]) >> (bit % 8);
  }

  // At least 33 bits: the current word's remaining bits followed by the whole next word.
  std::uint64_t Peek() const { return bits_ | std::uint64_t{LoadLittleEndian32(&input_[next_])} << bits_left_; }

  // count is at most 32: never more than the peeked bits can hold.
  void Consume(unsigned count) {
    if (count < bits_left_) {
      bits_ >>= count;
      bits_left_ -= count;
      return;
    }
    count -= bits_left_;
    bits_ = LoadLittleEndian32(&input_[next_]) >> count;
    next_ += 4;
    bits_left_ = 32 - count;
  }

  unsigned Take(unsigned count) {
    const unsigned value = static_cast<unsigned>(Peek() & LowBits(count));
    Consume(count);
    return value;
  }

  // --- output: the window -----------------------------------------------------------------

  bool FlushIfFull() {
    if (out_ < kFlushThreshold) return true;
    if (!sink_.Write({window_.data(), kFlushPiece})) return false;
    std::memmove(window_.data(), window_.data() + kFlushPiece, out_ - kFlushPiece);
    out_ -= kFlushPiece;
    return true;
  }

  // --- blocks -----------------------------------------------------------------------------

  InflateStatus StoredBlock() {
    Consume(bits_left_ % 8);
    const unsigned length = Take(16);
    Take(16);  // NLEN, the complement of LEN, is not checked: the copy is bounded by LEN alone
    if (PastInput()) return InflateStatus::kTruncatedInput;
    // The remaining whole bytes of the bit buffer are still in the input buffer just before
    // next_, so the copy continues byte-wise from there.
    next_ -= bits_left_ / 8;
    std::size_t left = length;
    while (left > 0) {
      if (next_ == filled_) {
        if (source_ended_) return InflateStatus::kTruncatedInput;
        if (InflateStatus status = Refill(); status != InflateStatus::kDone) return status;
        continue;
      }
      std::size_t piece = left < kStoredPiece ? left : kStoredPiece;
      if (piece > filled_ - next_) piece = filled_ - next_;
      if (piece > kFlushThreshold - out_) piece = kFlushThreshold - out_;
      std::memcpy(window_.data() + out_, &input_[next_], piece);
      out_ += piece;
      next_ += piece;
      left -= piece;
      if (!FlushIfFull()) return InflateStatus::kOutputRefused;
    }
    if (InflateStatus status = EnsureInput(); status != InflateStatus::kDone) return status;
    bits_ = LoadLittleEndian32(&input_[next_]);
    next_ += 4;
    bits_left_ = 32;
    return InflateStatus::kDone;
  }

  InflateStatus DynamicBlock() {
    // Afterwards the whole header is in the buffer, or the source has ended and zeros follow
    // what there is; a bit position past the input then ends the header as cut short, before
    // any load can reach past the zeros.
    if (InflateStatus status = EnsureInputAhead(kDynamicHeaderInput); status != InflateStatus::kDone) return status;
    const std::size_t input_end_bit = filled_ * 8;
    BitCursor bits = CursorHere();
    bits.Refill();
    const unsigned literal_length_count = bits.Take(5) + 257;
    const unsigned distance_count = bits.Take(5) + 1;
    const unsigned code_length_count = bits.Take(4) + 4;
    if (literal_length_count > kMaxLiteralLengthCodes || distance_count > kMaxDistanceCodes) {
      return InflateStatus::kBadData;
    }
    std::array<std::uint8_t, kCodeLengthCodes> code_length_lengths{};
    for (unsigned i = 0; i < code_length_count; ++i) {
      if (bits.available < 3) bits.Refill();
      code_length_lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits.Take(3));
    }
    if (!code_length_tree_.Build(code_length_lengths, 0, kCodeLengthCodes, {})) {
      return InflateStatus::kBadData;
    }
    // A code of at most seven bits: one level, no links.
    static_assert(kMaxCodeLengthCodeLength <= THuffmanTree::kMinFirstLevelBits);
    const std::uint32_t* const code_length_table = code_length_tree_.Table();
    const std::uint32_t code_length_mask = code_length_tree_.IndexMask();

    std::array<std::uint8_t, kMaxLiteralLengthCodes + kMaxDistanceCodes> lengths;  // filled up to total
    const unsigned total = literal_length_count + distance_count;
    unsigned filled = 0;
    // Checked only where it can change: a refill is what could load past the zeros, and a
    // rule broken by bits past the input means the input was cut short.
    auto broken_or_cut_short = [&] {
      return bits.BitPosition() > input_end_bit ? InflateStatus::kTruncatedInput : InflateStatus::kBadData;
    };
    while (filled < total) {
      if (bits.available < kMaxCodeLengthCodeLength + 7) {
        if (bits.BitPosition() > input_end_bit) return InflateStatus::kTruncatedInput;
        bits.Refill();
      }
      const std::uint32_t entry = code_length_table[bits.buffer & code_length_mask];
      if (entry == THuffmanTree::kUnreachedSlot) return broken_or_cut_short();
      const unsigned symbol = THuffmanTree::EntryValue(entry);
      bits.Consume(THuffmanTree::EntryCodeLength(entry));
      if (symbol < 16) {
        lengths[filled++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t repeated = 0;
      unsigned repeat = 0;
      if (symbol == 16) {
        if (filled == 0) return broken_or_cut_short();
        repeated = lengths[filled - 1];
        repeat = 3 + bits.Take(2);
      } else if (symbol == 17) {
        repeat = 3 + bits.Take(3);
      } else {
        repeat = 11 + bits.Take(7);
      }
      if (repeat > total - filled) return broken_or_cut_short();
      std::memset(&lengths[filled], repeated, repeat);
      filled += repeat;
    }
    if (bits.BitPosition() > input_end_bit) return InflateStatus::kTruncatedInput;
    MoveTo(bits.BitPosition());
    if (!literal_length_tree_.Build(lengths, 0, literal_length_count, kLiteralLengthMeanings) ||
        !distance_tree_.Build(lengths, literal_length_count, distance_count, kDistanceMeanings)) {
      return InflateStatus::kBadData;
    }
    return CodedBlock(literal_length_tree_, distance_tree_);
  }

  // The value of the extra bits that follow an entry's code in `bits`, which start at the code.
  static std::uint32_t ExtraBitsValue(std::uint64_t bits, std::uint32_t entry) {
    return static_cast<std::uint32_t>((bits & ((std::uint64_t{1} << (entry & 63)) - 1)) >> ((entry >> 8) & 63));
  }

  enum class Symbol { kContinue, kEndOfBlock, kBadData };

  // Decodes one literal or one length/distance pair into the window. The caller makes sure
  // enough input bytes (real or padding) follow and that the window has room for a match.
  Symbol DecodeOne(const THuffmanTree& literal_length, const THuffmanTree& distance) {
    using T = THuffmanTree;
    std::uint64_t peeked = Peek();
    std::uint32_t entry = literal_length.Lookup(static_cast<std::uint32_t>(peeked));
    if (T::IsLiteral(entry)) {
      window_[out_++] = static_cast<std::uint8_t>(T::EntryValue(entry));
      Consume(T::EntryBits(entry));
      return Symbol::kContinue;
    }
    if (T::IsExceptional(entry)) {
      if (!T::IsEndOfBlock(entry)) return Symbol::kBadData;
      Consume(T::EntryBits(entry));
      return Symbol::kEndOfBlock;
    }
    const unsigned length = T::EntryValue(entry) + ExtraBitsValue(peeked, entry);
    Consume(T::EntryBits(entry));

    peeked = Peek();
    entry = distance.Lookup(static_cast<std::uint32_t>(peeked));
    if (T::IsExceptional(entry)) return Symbol::kBadData;
    const std::size_t back = T::EntryValue(entry) + ExtraBitsValue(peeked, entry);
    Consume(T::EntryBits(entry));

    // The window keeps every byte produced so far, up to the last 32 KiB, so a distance up
    // to out_ is a distance up to the bytes produced; out_ < kFlushThreshold leaves room
    // for the longest match.
    if (back > out_ || length > kWindowSize - out_) return Symbol::kBadData;
    if (out_ + length + kChunkOverrun <= kWindowSize) {
      CopyMatchInChunks(window_.data(), out_, back, length);
    } else {
      CopyMatchBytes(window_.data() + out_, back, length);
    }
    out_ += length;
    return Symbol::kContinue;
  }

  // Byte by byte, forward: with a distance below the length the copy reads bytes it has just
  // written, which is how a short pattern repeats.
  static void CopyMatchBytes(std::uint8_t* to, std::size_t back, unsigned length) {
    const std::uint8_t* const from = to - back;
    for (unsigned i = 0; i < length; ++i) to[i] = from[i];
  }

  static void Copy16(std::uint8_t* to, const std::uint8_t* from) {
    std::array<std::uint8_t, 16> chunk;
    std::memcpy(chunk.data(), from, 16);
    std::memcpy(to, chunk.data(), 16);
  }

  static void Copy8(std::uint8_t* to, const std::uint8_t* from) {
    std::uint64_t chunk;
    std::memcpy(&chunk, from, 8);
    std::memcpy(to, &chunk, 8);
  }

  // Copies a match of `length` bytes from `back` bytes behind window[out] in 16- or 8-byte
  // chunks, writing under kChunkOverrun bytes past its end (output that follows overwrites
  // them); the caller makes sure the window has that room and that back <= out. Every byte
  // read has been written before, by earlier output or by this copy.
  static void CopyMatchInChunks(std::uint8_t* window, std::size_t out, std::size_t back, unsigned length) {
    std::uint8_t* to = window + out;
    std::uint8_t* const end = to + length;
    if (back >= 16) [[likely]] {
      // A chunk at a time is safe even when the match overlaps itself: each chunk reads bytes
      // at least a chunk behind, which were all written before. Most matches are short enough
      // for the first three chunks, written without a test between them.
      const std::uint8_t* from = to - back;
      Copy16(to, from);
      Copy16(to + 16, from + 16);
      Copy16(to + 32, from + 32);
      if (length <= 48) return;
      to += 48;
      from += 48;
      do {
        Copy16(to, from);
        Copy16(to + 16, from + 16);
        to += 32;
        from += 32;
      } while (to < end);
      return;
    }
    if (back >= 8) {
      const std::uint8_t* from = to - back;
      do {
        Copy8(to, from);
        Copy8(to + 8, from + 8);
        to += 16;
        from += 16;
      } while (to < end);
      return;
    }
    if (out < 8) {  // only at the very start of the output
      CopyMatchBytes(to, back, length);
      return;
    }
    // A short distance repeats a pattern of `back` bytes. It is built in a register from the
    // last `back` bytes before the match, the top of the word that ends there, and stored
    // every `step` bytes, a multiple of `back` that fits a chunk; reading back bytes just
    // stored, a chunk at a time, would stall on every chunk. (24-bit pixels make distance 3
    // common in skin bitmaps.)
    std::uint64_t before;
    std::memcpy(&before, to - 8, 8);
    const std::uint64_t pattern = (before >> (64 - 8 * back)) * kPatternRepeats[back];
    const std::size_t step = kPatternSteps[back];
    do {
      std::memcpy(to, &pattern, 8);
      std::memcpy(to + step, &pattern, 8);
      to += 2 * step;
    } while (to < end);
  }

  // The inner loop while input and window ends are both far away: no refill, padding or
  // flush check per symbol; only a distance after a literal and a length may need a second
  // refill. It works on local copies of the decoder's state, which the compiler can keep in
  // registers (window stores could otherwise alias the members).
  Symbol FastLoop(const THuffmanTree& literal_length, const THuffmanTree& distance) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool has_bmi2 = __builtin_cpu_supports("bmi2");
    if (has_bmi2) return FastLoopBmi2(literal_length, distance);
#endif
    return FastLoopPlain(literal_length, distance);
  }

  // The fast loop compiled twice: for any x86-64 processor, and for those with BMI2 (since
  // 2013), whose shifts by a count in a register take one step instead of several. Most of
  // the loop's work is such shifts of the bit buffer.
  Symbol FastLoopPlain(const THuffmanTree& literal_length, const THuffmanTree& distance) {
    return FastLoopBody(literal_length, distance);
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  [[gnu::target("bmi2")]] Symbol FastLoopBmi2(const THuffmanTree& literal_length, const THuffmanTree& distance) {
    return FastLoopBody(literal_length, distance);
  }
#endif

  [[gnu::always_inline]] Symbol FastLoopBody(const THuffmanTree& literal_length, const THuffmanTree& distance) {
    using T = THuffmanTree;
    std::uint8_t* const window = window_.data();
    const std::uint32_t* const literal_table = literal_length.Table();
    const std::uint64_t literal_mask = literal_length.IndexMask();
    const unsigned literal_first_bits = literal_length.FirstLevelBits();
    const std::uint32_t* const distance_table = distance.Table();
    const std::uint64_t distance_mask = distance.IndexMask();
    const unsigned distance_first_bits = distance.FirstLevelBits();

    // The bit buffer lives in locals, so that the compiler keeps it in registers. Whole
    // entries are subtracted from bits_left (its low byte is what counts), which saves taking
    // the consumed count out of each entry.
    const std::size_t start_bit = BitPosition();
    const std::uint8_t* in = input_.data() + start_bit / 8;
    // Two refills in a round advance at most 14 bytes, and every load stays before the end of
    // what may be loaded (see LoadableEnd).
    const std::uint8_t* const last_in = input_.data() + LoadableEnd() - kFastInputMargin;
    std::uint64_t bits = 0;
    std::uint32_t bits_left = 0;
    // To at least 56 bits, without a branch: eight bytes loaded above the bits in hand, and
    // `in` advanced by the whole bytes among them.
    auto refill = [&] {
      bits |= LoadLittleEndian64(in) << (bits_left & 63);
      in += 7 - ((bits_left >> 3) & 7);
      bits_left |= 56;
    };
    auto consume = [&](std::uint32_t entry) {
      bits >>= entry & 63;
      bits_left -= entry;
    };
    auto literal_entry = [&] { return literal_table[bits & literal_mask]; };
    refill();
    consume(start_bit % 8);
    refill();

    std::uint8_t* out = window + out_;
    std::uint8_t* const last_out = window + kWindowSize - kFastWindowRoom;
    // The next literal/length entry is looked up as soon as the bits before it are consumed,
    // so that its load overlaps the work on the symbol before it.
    std::uint32_t entry = literal_entry();
    Symbol result = Symbol::kContinue;
    while (in <= last_in && out <= last_out) {
      // At least 56 bits at the start of a round. A first-level code has at most
      // kDefaultFirstLevelBits: three literals and the look-up after them fit, or two and a
      // length with the distance look-up after it, or two and a code from a sub-table.
      std::uint64_t saved = bits;  // for the extra bits that follow a length's code
      consume(entry);
      if (T::IsLiteral(entry)) {
        std::uint8_t literal = static_cast<std::uint8_t>(entry >> 16);
        entry = literal_entry();
        saved = bits;
        consume(entry);
        *out++ = literal;
        if (T::IsLiteral(entry)) {
          literal = static_cast<std::uint8_t>(entry >> 16);
          entry = literal_entry();
          saved = bits;
          consume(entry);
          *out++ = literal;
          if (T::IsLiteral(entry)) {
            literal = static_cast<std::uint8_t>(entry >> 16);
            entry = literal_entry();
            refill();
            *out++ = literal;
            continue;
          }
        }
      }
      // One test sends links, the end of block and every bad symbol out of the common path.
      if (T::IsExceptional(entry)) [[unlikely]] {
        if (T::IsLink(entry)) {  // a link consumes nothing itself
          entry = FollowLink(literal_table, entry, bits, literal_first_bits);
          saved = bits;
          consume(entry);
          if (T::IsLiteral(entry)) {
            *out++ = static_cast<std::uint8_t>(entry >> 16);
            entry = literal_entry();
            refill();
            continue;
          }
        }
        if (T::IsExceptional(entry)) {
          result = T::IsEndOfBlock(entry) ? Symbol::kEndOfBlock : Symbol::kBadData;
          break;
        }
      }
      const std::uint32_t length = (entry >> 16) + ExtraBitsValue(saved, entry);

      entry = distance_table[bits & distance_mask];
      // Room for the longest distance code with its extra bits and the next literal/length
      // look-up; a sub-table's index bits come from those too.
      if ((bits_left & 0xFF) < kMaxCodeLength + kMaxDistanceExtraBits + THuffmanTree::kDefaultFirstLevelBits) refill();
      if (T::IsExceptional(entry)) [[unlikely]] {
        if (T::IsLink(entry)) {
          entry = FollowLink(distance_table, entry, bits, distance_first_bits);
        }
        if (T::IsExceptional(entry)) {
          result = Symbol::kBadData;
          break;
        }
      }
      saved = bits;
      consume(entry);
      const std::size_t back = (entry >> 16) + ExtraBitsValue(saved, entry);
      entry = literal_entry();
      refill();
      if (back > static_cast<std::size_t>(out - window)) {
        result = Symbol::kBadData;
        break;
      }
      CopyMatchInChunks(window, static_cast<std::size_t>(out - window), back, length);
      out += length;
    }
    MoveTo(static_cast<std::size_t>(in - input_.data()) * 8 - (bits_left & 0xFF));
    out_ = static_cast<std::size_t>(out - window);
    return result;
  }

  // Where the fast loop's loads must end: the real input while the source may give more, so
  // that it consumes only real bits; once the source has ended, the zero padding too, which
  // lets short members be decoded here rather than a symbol at a time. A bit of padding
  // consumed there is caught as soon as the loop returns, before any of its output leaves.
  std::size_t LoadableEnd() const { return filled_ + (source_ended_ ? kInputPadding : 0); }

  // True when the fast loop will decode at least one round: it starts up to 4 bytes before
  // next_ (see BitPosition) and its first two refills advance at most 8 bytes.
  bool FastLoopCanRun() const {
    return next_ + kFastInputMargin + 8 <= LoadableEnd() && out_ <= kWindowSize - kFastWindowRoom;
  }

  InflateStatus CodedBlock(const THuffmanTree& literal_length, const THuffmanTree& distance) {
    for (;;) {
      if (FastLoopCanRun()) {
        const Symbol decoded = FastLoop(literal_length, distance);
        if (PastInput()) return InflateStatus::kTruncatedInput;
        if (decoded == Symbol::kBadData) return InflateStatus::kBadData;
        if (decoded == Symbol::kEndOfBlock) return FlushIfFull() ? InflateStatus::kDone : InflateStatus::kOutputRefused;
      }
      // Careful step near the ends.
      if (!FlushIfFull()) return InflateStatus::kOutputRefused;
      if (InflateStatus status = EnsureInput(); status != InflateStatus::kDone) return status;
      if (FastLoopCanRun()) continue;
      if (PastInput()) return InflateStatus::kTruncatedInput;
      const Symbol decoded = DecodeOne(literal_length, distance);
      if (PastInput()) return InflateStatus::kTruncatedInput;
      if (decoded == Symbol::kBadData) return InflateStatus::kBadData;
      if (decoded == Symbol::kEndOfBlock) return FlushIfFull() ? InflateStatus::kDone : InflateStatus::kOutputRefused;
    }
  }

  ByteSource& source_;
  ByteSink& sink_;
  // Neither buffer is cleared: Refill writes the input before any read and puts zeros after
  // it, and the decoder reads no byte of the window that its output has not written.
  std::array<std::uint8_t, kInputBufferSize + kInputPadding> input_;
  std::size_t filled_ = 0;
  std::size_t next_ = 0;
  bool source_ended_ = false;
  std::uint32_t bits_ = 0;
  unsigned bits_left_ = 32;

  std::array<std::uint8_t, kWindowSize> window_;
  std::size_t out_ = 0;

  THuffmanTree code_length_tree_{kMaxCodeLengthCodeLength};
  THuffmanTree literal_length_tree_{kMaxCodeLength};
  THuffmanTree distance_tree_{kMaxCodeLength, kDistanceFirstLevelBits};
};

}  // namespace

const char* InflateStatusName(InflateStatus status) {
  switch (status) {
    case InflateStatus::kDone: return "done";
    case InflateStatus::kBadData: return "bad data";
    case InflateStatus::kTruncatedInput: return "truncated input";
    case InflateStatus::kReadError: return "read error";
    case InflateStatus::kOutputRefused: return "output refused";
  }
  return "unknown";
}

InflateStatus Inflate(ByteSource& source, ByteSink& sink) {
  auto inflater = std::make_unique<Inflater>(source, sink);
  return inflater->Run();
}
