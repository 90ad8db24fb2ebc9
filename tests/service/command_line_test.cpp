/*
 * Checks ParseServiceCommandLine against a table of argument lists. No arguments select running as
 * the service, and one /install or /uninstall with an optional single /silent, in either order and
 * any case, selects that action. Every other list gives ShowUsage with silent false: silent alone,
 * both actions, any repeat, an unknown option, an option that only begins like a known one, and an
 * empty argument.
 */
#include "service/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = ServiceCommandLine::Action;

struct CommandLineCase {
  const char* description;
  std::vector<std::string_view> arguments;
  Action action;
  // Expected true only when an action was chosen and /silent was given with it.
  bool silent;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.description; }

class ServiceCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ServiceCommandLineTest, Parses) {
  const CommandLineCase& c = GetParam();
  const ServiceCommandLine parsed = ParseServiceCommandLine(c.arguments);
  EXPECT_EQ(parsed.action, c.action);
  EXPECT_EQ(parsed.silent, c.silent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceCommandLineTest,
    ::testing::Values(
        CommandLineCase{"nothing: started by the service control manager", {}, Action::RunAsService, false},
        CommandLineCase{"the window's install line", {"/install", "/silent"}, Action::Install, true},
        CommandLineCase{"the window's uninstall line", {"/uninstall", "/silent"}, Action::Uninstall, true},
        CommandLineCase{"install with a message box", {"/install"}, Action::Install, false},
        CommandLineCase{"uninstall with a message box", {"/uninstall"}, Action::Uninstall, false},
        CommandLineCase{"options in either order and any case", {"/SILENT", "/Install"}, Action::Install, true},
        CommandLineCase{"silent alone", {"/silent"}, Action::ShowUsage, false},
        CommandLineCase{"both actions", {"/install", "/uninstall"}, Action::ShowUsage, false},
        CommandLineCase{"an action twice", {"/install", "/install"}, Action::ShowUsage, false},
        CommandLineCase{"silent twice", {"/install", "/silent", "/silent"}, Action::ShowUsage, false},
        CommandLineCase{"an unknown option", {"/install", "/quiet"}, Action::ShowUsage, false},
        CommandLineCase{"a word that only begins like an option", {"/installer"}, Action::ShowUsage, false},
        CommandLineCase{"an empty argument", {""}, Action::ShowUsage, false}),
    [](const auto& info) {
      // gtest names allow only letters, digits and underscores, so every other character becomes
      // '_'; "nothing: started" becomes "nothing__started".
      std::string name;
      for (const char* c = info.param.description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
