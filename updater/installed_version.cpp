/*
 * Reads the first three numbers of a file's fixed version from its version resource.
 */
#include "updater/installed_version.h"

#include <windows.h>

#include <vector>

namespace {

// The fixed part of version information always begins with this signature.
constexpr DWORD kFixedFileInfoSignature = 0xFEEF04BD;

}  // namespace

std::optional<ProgramVersion> ReadFileVersion(const std::wstring& program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  // Zero means the file has no version resource or cannot be read.
  if (size == 0) return std::nullopt;
  std::vector<BYTE> information(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, information.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  // The root block "\\" yields the fixed part; its size and signature are checked before its
  // fields are used.
  if (!VerQueryValueW(information.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size) ||
      fixed == nullptr || fixed_size < sizeof *fixed || fixed->dwSignature != kFixedFileInfoSignature)
    return std::nullopt;
  return ProgramVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                        HIWORD(fixed->dwFileVersionLS)};
}
