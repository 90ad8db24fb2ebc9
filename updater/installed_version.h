// The version a release is compared against: the installed client's own, from the version
// information of the tarnwick.exe the installer put beside the updater. The updater's own
// build number would lie whenever the two files come from different releases (an updater
// replaced by a newer install, or copied on its own), and a lie here is a rollback let in.
//
//   std::optional<ProgramVersion> installed = ReadFileVersion(folder + L"\\tarnwick.exe");
#pragma once

#include <optional>
#include <string>

#include "updater/release_description.h"

// The file version's first three numbers; nothing when the file is missing, cannot be
// read or carries no well-formed version information.
std::optional<ProgramVersion> ReadFileVersion(const std::wstring& program);
