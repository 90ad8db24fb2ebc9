// Our DEFLATE decoder against zlib's raw inflate on the same input: where zlib decodes the
// whole stream we must give the same bytes; elsewhere the two partial outputs must agree as
// far as both go (we accept a few streams zlib refuses, such as incomplete codes).
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "skin/inflate.h"

namespace {

// Past the decoder's 64 KiB window, so that its slide is exercised, and small enough that
// ten million runs fit in an hour on one core. Both decoders stop there and are compared on
// what they produced.
constexpr std::size_t kOutputLimit = 128 << 10;

// Output into a buffer made once: the runs compare, they do not allocate.
class FixedSink final : public ByteSink {
 public:
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (bytes.size() > buffer_.size() - size_) return false;
    std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    return true;
  }
  std::span<const std::uint8_t> Bytes() const { return {buffer_.data(), size_}; }
  void Clear() { size_ = 0; }

 private:
  std::array<std::uint8_t, kOutputLimit> buffer_;
  std::size_t size_ = 0;
};

struct ZlibOutcome {
  bool complete = false;
  bool hit_limit = false;
  std::span<const std::uint8_t> bytes;
};

ZlibOutcome ZlibInflate(const std::uint8_t* data, std::size_t size) {
  static std::array<std::uint8_t, kOutputLimit> output;
  ZlibOutcome outcome;
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) std::abort();
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = output.data();
  z.avail_out = static_cast<uInt>(output.size());
  const int result = inflate(&z, Z_FINISH);
  outcome.complete = result == Z_STREAM_END;
  outcome.hit_limit = z.avail_out == 0 && !outcome.complete;
  outcome.bytes = {output.data(), z.total_out};
  inflateEnd(&z);
  return outcome;
}

bool IsPrefix(std::span<const std::uint8_t> shorter, std::span<const std::uint8_t> longer) {
  return shorter.size() <= longer.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
}

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FixedSink sink;
  sink.Clear();
  MemorySource source({data, size});
  const InflateStatus status = Inflate(source, sink);
  const std::span<const std::uint8_t> ours = sink.Bytes();
  const ZlibOutcome zlib = ZlibInflate(data, size);

  if (zlib.complete && (status != InflateStatus::kDone || !Same(ours, zlib.bytes))) std::abort();
  if (status == InflateStatus::kDone && !zlib.hit_limit && !IsPrefix(zlib.bytes, ours)) std::abort();
  if (!IsPrefix(ours, zlib.bytes) && !IsPrefix(zlib.bytes, ours)) std::abort();
  return 0;
}
