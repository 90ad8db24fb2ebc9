// What the development update server answers for a release it offers (--release FOLDER):
// the files of that folder under the update host's release path, by plain name only.
//
//   UpdateAnswer answer = AnswerReleaseRequest("/tarnupd/tarnwick-release.txt", folder);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/update_service.h"

// The file name a target asks for, when it is one file of the release folder: letters,
// digits, ".", "-" and "_", not beginning with "."; nothing for any other target.
std::optional<std::string> ReleaseFileName(std::string_view target);

// 200 with the file's bytes, or 404 when the folder holds no such file.
UpdateAnswer AnswerReleaseRequest(std::string_view target, const std::string& folder);
