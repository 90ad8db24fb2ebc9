/*
 * Turns the program's arguments into one action and a silent flag. Each argument must be one of
 * the three options, matched without regard to case. An argument that is not an option, or an
 * option that is repeated, makes the whole result ShowUsage.
 */
#include "service/command_line.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameOption(std::string_view given, std::string_view option) {
  // std::ranges::equal also compares lengths, so "/silentx" does not match; the cast to unsigned
  // char keeps tolower defined for bytes above 127.
  return std::ranges::equal(given, option, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

ServiceCommandLine ParseServiceCommandLine(const std::vector<std::string_view>& arguments) {
  using Action = ServiceCommandLine::Action;
  // Only an empty list means the service run; the service control manager starts the program that
  // way.
  if (arguments.empty()) return {Action::RunAsService, false};
  ServiceCommandLine result;
  bool action_given = false;
  bool silent_given = false;
  for (const std::string_view argument : arguments) {
    // A second "/silent" fails this guard and falls through to the usage branch: "/install /silent
    // /SILENT" gives ShowUsage.
    if (SameOption(argument, "/silent") && !silent_given) {
      silent_given = true;
    } else if (SameOption(argument, "/install") && !action_given) {
      action_given = true;
      result.action = Action::Install;
    } else if (SameOption(argument, "/uninstall") && !action_given) {
      action_given = true;
      result.action = Action::Uninstall;
    } else {
      return {Action::ShowUsage, false};
    }
  }
  // "/silent" alone names no action, so it gets the usage text too.
  if (!action_given) return {Action::ShowUsage, false};
  result.silent = silent_given;
  return result;
}
