#include "skin/skin_archive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "skin/file_handle.h"
#include "skin/inflate.h"
#include "skin/little_endian.h"
#include "skin/pkware_cipher.h"
#include "skin/skin_archive_layout.h"

namespace {

using namespace skin_archive;

struct MemberInfo {
  std::uint16_t flags = 0;
  std::uint16_t time = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressed_size = 0;
  std::uint32_t uncompressed_size = 0;
  std::uint32_t local_header_offset = 0;
};

// Random access to the archive's bytes, on disk or in memory.
class ArchiveInput {
 public:
  virtual ~ArchiveInput() = default;
  virtual std::uint64_t Size() const = 0;
  virtual bool Seek(std::uint64_t offset) = 0;
  virtual bool ReadExactly(std::span<std::uint8_t> into) = 0;
  // At most `limit` bytes from the current position on, as a stream for the decoder.
  virtual std::unique_ptr<ByteSource> Stream(std::uint64_t limit) = 0;
};

class FileArchive final : public ArchiveInput {
 public:
  FileArchive(FileHandle& file, std::uint64_t size) : file_(file), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  bool Seek(std::uint64_t offset) override { return file_.Seek(offset); }
  bool ReadExactly(std::span<std::uint8_t> into) override { return file_.ReadExactly(into); }
  std::unique_ptr<ByteSource> Stream(std::uint64_t limit) override {
    return std::make_unique<FileSource>(file_, limit);
  }

 private:
  FileHandle& file_;
  std::uint64_t size_;
};

class MemoryArchive final : public ArchiveInput {
 public:
  explicit MemoryArchive(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool Seek(std::uint64_t offset) override {
    if (offset > bytes_.size()) return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
  }
  bool ReadExactly(std::span<std::uint8_t> into) override {
    if (into.size() > bytes_.size() - position_) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), into.size(), into.begin());
    position_ += into.size();
    return true;
  }
  std::unique_ptr<ByteSource> Stream(std::uint64_t limit) override {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(limit, bytes_.size() - position_));
    return std::make_unique<MemorySource>(bytes_.subspan(position_, count));
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Decrypts the member data as the decoder asks for it, so that an encrypted member needs no
// buffer of its own size.
class DecryptingSource final : public ByteSource {
 public:
  DecryptingSource(ByteSource& encrypted, PkwareCipher& cipher) : encrypted_(encrypted), cipher_(cipher) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> into) override {
    const std::optional<std::size_t> count = encrypted_.Read(into);
    if (count) {
      for (std::size_t i = 0; i < *count; ++i) into[i] = cipher_.Decrypt(into[i]);
    }
    return count;
  }

 private:
  ByteSource& encrypted_;
  PkwareCipher& cipher_;
};

// Passes the decoded bytes on and refuses any past the recorded size, so that a stream
// that decodes longer than it claims is a length mismatch found before it fills anything.
class BoundedSink final : public ByteSink {
 public:
  BoundedSink(ByteSink& output, std::uint64_t limit) : output_(output), limit_(limit) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (bytes.size() > limit_ - written_) {
      overflowed_ = true;
      return false;
    }
    if (!output_.Write(bytes)) return false;
    written_ += bytes.size();
    return true;
  }
  std::uint64_t Written() const { return written_; }
  bool Overflowed() const { return overflowed_; }

 private:
  ByteSink& output_;
  std::uint64_t limit_;
  std::uint64_t written_ = 0;
  bool overflowed_ = false;
};

class AppendingSink final : public ByteSink {
 public:
  explicit AppendingSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Makes the output once every check that needs no decoding has passed; none when it
// cannot be made.
using OutputOpener = std::function<ByteSink*()>;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// Walks the central directory from its recorded offset up to the end record. Every header,
// with its name, extra field and comment, has to lie before the end record.
std::optional<MemberInfo> FindMember(ArchiveInput& archive, std::string_view member_name) {
  const std::uint64_t archive_size = archive.Size();
  if (archive_size < 4 + kEndRecordSize) return std::nullopt;
  const std::uint64_t end_record_offset = archive_size - kEndRecordSize;
  std::array<std::uint8_t, kEndRecordSize> end_record;
  if (!archive.Seek(end_record_offset) || !archive.ReadExactly(end_record)) return std::nullopt;
  if (ReadLittleEndian32(end_record, 0) != kEndRecordSignature ||
      ReadLittleEndian16(end_record, kEndCommentLength) != 0) {
    return std::nullopt;
  }
  std::uint64_t position = ReadLittleEndian32(end_record, kEndDirectoryOffset);
  if (position > end_record_offset || !archive.Seek(position)) return std::nullopt;

  while (position + kCentralHeaderSize <= end_record_offset) {
    std::array<std::uint8_t, kCentralHeaderSize> header;
    if (!archive.ReadExactly(header)) return std::nullopt;
    const std::size_t name_length = ReadLittleEndian16(header, kCentralNameLength);
    const std::size_t extra_length = ReadLittleEndian16(header, kCentralExtraLength);
    const std::size_t comment_length = ReadLittleEndian16(header, kCentralCommentLength);
    const std::uint64_t next = position + kCentralHeaderSize + name_length + extra_length + comment_length;
    if (next > end_record_offset) return std::nullopt;
    std::string name(name_length, '\0');
    if (!archive.ReadExactly({reinterpret_cast<std::uint8_t*>(name.data()), name.size()})) return std::nullopt;
    if (name_length <= kMaxMemberName && SameNameIgnoringCase(name, member_name)) {
      MemberInfo member;
      member.flags = ReadLittleEndian16(header, kCentralFlags);
      member.time = ReadLittleEndian16(header, kCentralTime);
      member.crc = ReadLittleEndian32(header, kCentralCrc);
      member.compressed_size = ReadLittleEndian32(header, kCentralCompressedSize);
      member.uncompressed_size = ReadLittleEndian32(header, kCentralUncompressedSize);
      member.local_header_offset = ReadLittleEndian32(header, kCentralLocalHeaderOffset);
      return member;
    }
    if (!archive.Seek(next)) return std::nullopt;
    position = next;
  }
  return std::nullopt;
}

// Positions the archive at the member's data; returns how many bytes of the archive follow.
std::optional<std::uint64_t> SeekToMemberData(ArchiveInput& archive, const MemberInfo& member) {
  const std::uint64_t archive_size = archive.Size();
  std::array<std::uint8_t, kLocalHeaderSize> header;
  if (member.local_header_offset > archive_size || !archive.Seek(member.local_header_offset) ||
      !archive.ReadExactly(header)) {
    return std::nullopt;
  }
  const std::uint64_t data_offset = std::uint64_t{member.local_header_offset} + kLocalHeaderSize +
                                    ReadLittleEndian16(header, kLocalNameLength) +
                                    ReadLittleEndian16(header, kLocalExtraLength);
  if (data_offset > archive_size || !archive.Seek(data_offset)) return std::nullopt;
  return archive_size - data_offset;
}

ExtractResult DecodeInto(ByteSource& source, const MemberInfo& member, const OutputOpener& open_output) {
  ByteSink* output = open_output();
  if (output == nullptr) return ExtractResult::kFailure;
  BoundedSink sink(*output, member.uncompressed_size);
  const InflateStatus status = Inflate(source, sink);
  if (status == InflateStatus::kOutputRefused && sink.Overflowed()) return ExtractResult::kRejected;
  if (status != InflateStatus::kDone) return ExtractResult::kFailure;
  if (sink.Written() != member.uncompressed_size) return ExtractResult::kRejected;
  if (sink.Written() == 0) return ExtractResult::kFailure;
  return ExtractResult::kSuccess;
}

ExtractResult DecryptAndDecode(ArchiveInput& archive, std::uint64_t data_left, const MemberInfo& member,
                               std::string_view password, const OutputOpener& open_output) {
  if (password.empty()) return ExtractResult::kRejected;
  PkwareCipher cipher(password);
  std::array<std::uint8_t, PkwareCipher::kHeaderSize> header;
  if (member.compressed_size < header.size() || data_left < header.size() || !archive.ReadExactly(header)) {
    return ExtractResult::kFailure;
  }
  for (auto& byte : header) byte = cipher.Decrypt(byte);
  const std::uint8_t check = (member.flags & kFlagDataDescriptor) ? static_cast<std::uint8_t>(member.time >> 8)
                                                                  : static_cast<std::uint8_t>(member.crc >> 24);
  if (header.back() != check) return ExtractResult::kRejected;

  // The recorded compressed size says how much to decrypt; it cannot claim more than the
  // archive holds.
  const std::unique_ptr<ByteSource> encrypted =
      archive.Stream(std::min<std::uint64_t>(data_left, member.compressed_size) - header.size());
  DecryptingSource source(*encrypted, cipher);
  return DecodeInto(source, member, open_output);
}

ExtractResult Extract(ArchiveInput& archive, std::string_view member_name, std::string_view password,
                      const OutputOpener& open_output) {
  std::array<std::uint8_t, 4> marker;
  if (!archive.Seek(0) || !archive.ReadExactly(marker) || ReadLittleEndian16(marker, 0) != kSkinMarker) {
    return ExtractResult::kFailure;
  }
  const std::optional<MemberInfo> member = FindMember(archive, member_name);
  if (!member || member->uncompressed_size > kMaxSkinMemberSize) return ExtractResult::kFailure;
  const std::optional<std::uint64_t> data_left = SeekToMemberData(archive, *member);
  if (!data_left) return ExtractResult::kFailure;
  if (member->flags & kFlagEncrypted) return DecryptAndDecode(archive, *data_left, *member, password, open_output);
  const std::unique_ptr<ByteSource> source = archive.Stream(*data_left);
  return DecodeInto(*source, *member, open_output);
}

ExtractResult ExtractToFile(const std::string& archive_path, std::string_view member_name,
                            const std::string& output_path, std::string_view password, bool& output_created) {
  FileHandle archive_file = FileHandle::Open(archive_path, "rb");
  if (!archive_file) return ExtractResult::kFailure;
  const std::optional<std::uint64_t> archive_size = archive_file.Size();
  if (!archive_size) return ExtractResult::kFailure;
  FileArchive archive(archive_file, *archive_size);
  FileHandle output;
  std::optional<FileSink> sink;
  const ExtractResult result = Extract(archive, member_name, password, [&]() -> ByteSink* {
    output = FileHandle::Open(output_path, "wb");
    if (!output) return nullptr;
    output_created = true;
    return &sink.emplace(output, kMaxSkinMemberSize);
  });
  if (result == ExtractResult::kSuccess && !output.Close()) return ExtractResult::kFailure;
  return result;
}

}  // namespace

ExtractResult ExtractSkinMember(const std::string& archive_path, std::string_view member_name,
                                const std::string& output_path, std::string_view password) {
  ExtractResult result = ExtractResult::kFailure;
  bool output_created = false;
  try {
    result = ExtractToFile(archive_path, member_name, output_path, password, output_created);
  } catch (const std::exception&) {
    result = ExtractResult::kFailure;
  }
  // ExtractToFile has closed the output by now (its handle went out of scope), so the
  // partial file can go.
  if (result != ExtractResult::kSuccess && output_created) std::remove(output_path.c_str());
  return result;
}

ExtractResult ExtractSkinMember(std::span<const std::uint8_t> archive_bytes, std::string_view member_name,
                                std::string_view password, std::vector<std::uint8_t>& member) {
  member.clear();
  ExtractResult result = ExtractResult::kFailure;
  try {
    MemoryArchive archive(archive_bytes);
    AppendingSink sink(member);
    result = Extract(archive, member_name, password, [&sink]() -> ByteSink* { return &sink; });
  } catch (const std::exception&) {
    result = ExtractResult::kFailure;
  }
  if (result != ExtractResult::kSuccess) member.clear();
  return result;
}
