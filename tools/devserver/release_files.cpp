/*
 * Maps a request target under the update host's release path to a plain file name, and answers
 * with that file's bytes from the release folder. AnswerReleaseRequest repeats the name check, so
 * it refuses any target the rules reject even when called without ReleaseFileName first.
 */
#include "tools/devserver/release_files.h"

#include <fstream>
#include <sstream>

#include "updater/release_location.h"

std::optional<std::string> ReleaseFileName(std::string_view target) {
  const std::string_view prefix = std::string_view(kReleaseFolder);
  // The target must be the prefix, a slash and at least one more character. A query string then
  // fails the character check below, since "?" and "=" are not plain characters.
  if (target.size() <= prefix.size() + 1 || target.substr(0, prefix.size()) != prefix || target[prefix.size()] != '/')
    return std::nullopt;
  const std::string_view name = target.substr(prefix.size() + 1);
  // No leading dot means "." and ".." are refused. Since "/" is not a plain character, no
  // subfolder or parent folder can be reached.
  if (name.front() == '.') return std::nullopt;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    if (!plain) return std::nullopt;
  }
  return std::string(name);
}

UpdateAnswer AnswerReleaseRequest(std::string_view target, const std::string& folder) {
  const std::optional<std::string> name = ReleaseFileName(target);
  if (!name) return {404, "", "not a release file"};
  std::ifstream file(folder + "/" + *name, std::ios::binary);
  if (!file) return {404, "", "no " + *name + " in the release folder"};
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return {200, bytes.str(), "release file " + *name};
}
