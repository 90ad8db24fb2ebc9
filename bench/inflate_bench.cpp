// Inflate speed of our DEFLATE decoder beside zlib and libdeflate, on real data only: the
// project's own style bitmaps, each compressed on its own and decoded one member at a time as
// a skin file is, and single large streams of data that ships with Debian (the licence texts,
// man pages, a shared library) at zlib levels 1, 6 and 9. The three decoders take turns within
// every round, so a slower or faster spell of a shared machine falls on all of them alike, and
// each figure is the median of many rounds, timed in this thread's CPU time.
//   inflate_bench                    the tables: time per decode, and ours against the others
//   inflate_bench --once DECODER CORPUS
//                                    decodes CORPUS once inside MeasuredDecodes, for
//                                    valgrind --tool=callgrind --toggle-collect='*MeasuredDecodes*'
//                                    (DECODER: ours|zlib|libdeflate; CORPUS: styles or a stream
//                                    name with its level, e.g. licences-9); prints the bytes out
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::size_t kManPagesSize = 4 << 20;

Bytes ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<fs::path> SortedFiles(const fs::path& folder, const std::string& suffix) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

Bytes Compress(const Bytes& data, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, data.size()));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Bytes Gunzip(const Bytes& gz) {
  z_stream z{};
  inflateInit2(&z, 16 + 15);
  Bytes out(1 << 16);
  z.next_in = const_cast<Bytef*>(gz.data());
  z.avail_in = static_cast<uInt>(gz.size());
  int result = Z_OK;
  while (result == Z_OK) {
    if (z.total_out == out.size()) out.resize(out.size() * 2);
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    result = inflate(&z, Z_NO_FLUSH);
  }
  out.resize(result == Z_STREAM_END ? z.total_out : 0);
  inflateEnd(&z);
  return out;
}

// One decoded member and its stream.
struct Member {
  std::string name;
  Bytes data;
  Bytes stream;
};

// Data decoded as a set of members, one after the other, into one output buffer each.
struct Corpus {
  std::string name;
  std::vector<Member> members;
  std::size_t DataSize() const {
    std::size_t size = 0;
    for (const Member& member : members) size += member.data.size();
    return size;
  }
  std::size_t StreamSize() const {
    std::size_t size = 0;
    for (const Member& member : members) size += member.stream.size();
    return size;
  }
};

Corpus StyleBitmaps() {
  Corpus corpus{"styles", {}};
  for (const fs::path& path : SortedFiles(fs::path(TARNWICK_SOURCE_DIR) / "resources" / "styles", ".bmp")) {
    Bytes data = ReadFile(path);
    Bytes stream = Compress(data, 9);
    corpus.members.push_back({path.filename().string(), std::move(data), std::move(stream)});
  }
  return corpus;
}

Bytes Licences() {
  Bytes all;
  for (const fs::path& path : SortedFiles("/usr/share/common-licenses", "")) {
    const Bytes text = ReadFile(path);
    all.insert(all.end(), text.begin(), text.end());
  }
  return all;
}

Bytes ManPages() {
  Bytes all;
  for (const fs::path& path : SortedFiles("/usr/share/man/man1", ".gz")) {
    const Bytes page = Gunzip(ReadFile(path));
    all.insert(all.end(), page.begin(), page.end());
    if (all.size() >= kManPagesSize) break;
  }
  if (all.size() > kManPagesSize) all.resize(kManPagesSize);
  return all;
}

Bytes SharedLibrary() { return ReadFile(fs::canonical("/usr/lib/x86_64-linux-gnu/libstdc++.so.6")); }

std::vector<Corpus> SingleStreams(const std::string& only) {
  struct Source {
    const char* name;
    Bytes (*read)();
  };
  const Source sources[] = {{"licences", Licences}, {"manpages", ManPages}, {"libstdc++", SharedLibrary}};
  std::vector<Corpus> corpora;
  for (const Source& source : sources) {
    Bytes data;
    for (int level : {1, 6, 9}) {
      const std::string name = std::string(source.name) + "-" + std::to_string(level);
      if (!only.empty() && only != name) continue;
      if (data.empty()) data = source.read();
      if (data.empty()) continue;
      corpora.push_back({name, {{name, data, Compress(data, level)}}});
    }
  }
  return corpora;
}

class BufferSink final : public ByteSink {
 public:
  explicit BufferSink(Bytes& buffer) : buffer_(buffer) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (bytes.size() > buffer_.size() - used_) return false;
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return true;
  }
  std::size_t Used() const { return used_; }

 private:
  Bytes& buffer_;
  std::size_t used_ = 0;
};

std::size_t DecodeOurs(const Bytes& stream, Bytes& out) {
  MemorySource source(stream);
  BufferSink sink(out);
  return Inflate(source, sink) == InflateStatus::kDone ? sink.Used() : 0;
}

std::size_t DecodeZlib(const Bytes& stream, Bytes& out) {
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const bool done = inflate(&z, Z_FINISH) == Z_STREAM_END;
  const std::size_t produced = z.total_out;
  inflateEnd(&z);
  return done ? produced : 0;
}

std::size_t DecodeLibdeflate(const Bytes& stream, Bytes& out) {
  static libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
  std::size_t produced = 0;
  const auto result =
      libdeflate_deflate_decompress(decompressor, stream.data(), stream.size(), out.data(), out.size(), &produced);
  return result == LIBDEFLATE_SUCCESS ? produced : 0;
}

using Decoder = std::size_t (*)(const Bytes&, Bytes&);

struct NamedDecoder {
  const char* name;
  Decoder decode;
};

constexpr std::array<NamedDecoder, 3> kDecoders = {
    {{"ours", DecodeOurs}, {"zlib", DecodeZlib}, {"libdeflate", DecodeLibdeflate}}};

// Every member once, each into its own buffer; the bytes produced. Kept out of line so that
// callgrind can count exactly this.
[[gnu::noinline]] std::size_t MeasuredDecodes(Decoder decode, const std::vector<Member>& members,
                                              std::vector<Bytes>& outputs) {
  std::size_t produced = 0;
  for (std::size_t i = 0; i < members.size(); ++i) produced += decode(members[i].stream, outputs[i]);
  return produced;
}

std::vector<Bytes> OutputBuffers(const std::vector<Member>& members) {
  std::vector<Bytes> outputs;
  for (const Member& member : members) outputs.emplace_back(member.data.size());
  return outputs;
}

bool DecodesExactly(Decoder decode, const std::vector<Member>& members) {
  std::vector<Bytes> outputs = OutputBuffers(members);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (decode(members[i].stream, outputs[i]) != members[i].data.size() || outputs[i] != members[i].data) return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The CPU time of this thread: on a machine shared with other work, the time the decoder
// spends waiting for the processor is not the decoder's.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Median seconds (CPU time) for one pass over `members` by each decoder. A pass is repeated
// within a sample until the sample lasts about `sample_seconds`, and the decoders take turns,
// starting with a different one each round.
std::array<double, 3> MedianSeconds(const std::vector<Member>& members, int rounds, double sample_seconds) {
  std::vector<Bytes> outputs = OutputBuffers(members);
  std::array<int, 3> repeats{};
  for (std::size_t d = 0; d < kDecoders.size(); ++d) {
    const double start = ThreadSeconds();
    MeasuredDecodes(kDecoders[d].decode, members, outputs);
    const double once = ThreadSeconds() - start;
    repeats[d] = std::max(1, static_cast<int>(sample_seconds / std::max(once, 1e-9)));
  }
  std::array<std::vector<double>, 3> samples;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t turn = 0; turn < kDecoders.size(); ++turn) {
      const std::size_t d = (turn + round) % kDecoders.size();
      const double start = ThreadSeconds();
      for (int i = 0; i < repeats[d]; ++i) MeasuredDecodes(kDecoders[d].decode, members, outputs);
      samples[d].push_back((ThreadSeconds() - start) / repeats[d]);
    }
  }
  return {Median(samples[0]), Median(samples[1]), Median(samples[2])};
}

void PrintRow(const std::string& name, std::size_t data_size, std::size_t stream_size,
              const std::array<double, 3>& seconds) {
  std::printf("  %-34s %9zu %8zu %10.1f %10.1f %10.1f %6.2f %6.2f\n", name.c_str(), data_size, stream_size,
              seconds[0] * 1e6, seconds[1] * 1e6, seconds[2] * 1e6, seconds[1] / seconds[0], seconds[2] / seconds[0]);
}

void PrintHeader() {
  std::printf("  %-34s %9s %8s %10s %10s %10s %6s %6s\n", "", "bytes", "stream", "ours us", "zlib us",
              "libdefl us", "x zlib", "x ldfl");
}

int Once(const char* decoder_name, const std::string& corpus_name) {
  std::vector<Corpus> corpora;
  if (corpus_name == "styles") {
    corpora.push_back(StyleBitmaps());
  } else {
    corpora = SingleStreams(corpus_name);
  }
  for (const NamedDecoder& decoder : kDecoders) {
    if (std::strcmp(decoder.name, decoder_name) != 0 || corpora.size() != 1) continue;
    const std::vector<Member>& members = corpora.front().members;
    std::vector<Bytes> outputs = OutputBuffers(members);
    const std::size_t produced = MeasuredDecodes(decoder.decode, members, outputs);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < members.size(); ++i) wrong += outputs[i] != members[i].data;
    const bool exact = produced == corpora.front().DataSize() && wrong == 0;
    std::printf("%s %s: %zu bytes %s\n", decoder.name, corpus_name.c_str(), produced, exact ? "ok" : "WRONG");
    return exact ? 0 : 1;
  }
  std::fprintf(stderr, "usage: inflate_bench --once ours|zlib|libdeflate styles|licences-9|...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return Once(argv[2], argv[3]);
  if (argc != 1) {
    std::fprintf(stderr, "usage: inflate_bench [--once ours|zlib|libdeflate CORPUS]\n");
    return 2;
  }

  std::printf("Inflate: median CPU time per decode, decoders alternated; x zlib / x ldfl = their time / ours\n");
  const Corpus styles = StyleBitmaps();
  for (const NamedDecoder& decoder : kDecoders) {
    if (!DecodesExactly(decoder.decode, styles.members)) std::printf("  %s: WRONG OUTPUT on the style bitmaps\n", decoder.name);
  }
  std::printf("style bitmaps, each its own zlib level 9 member, decoded one member at a time\n");
  PrintHeader();
  for (const Member& member : styles.members) {
    PrintRow(member.name, member.data.size(), member.stream.size(), MedianSeconds({member}, 21, 2e-4));
  }
  PrintRow("all " + std::to_string(styles.members.size()) + " members, one at a time", styles.DataSize(),
           styles.StreamSize(), MedianSeconds(styles.members, 41, 2e-3));

  std::printf("single streams of real data (zlib level after the name)\n");
  PrintHeader();
  for (const Corpus& corpus : SingleStreams("")) {
    for (const NamedDecoder& decoder : kDecoders) {
      if (!DecodesExactly(decoder.decode, corpus.members)) std::printf("  %s: WRONG OUTPUT\n", decoder.name);
    }
    PrintRow(corpus.name, corpus.DataSize(), corpus.StreamSize(), MedianSeconds(corpus.members, 15, 5e-3));
  }
  return 0;
}
