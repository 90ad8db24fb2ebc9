// Runs one service command as the window does, with the real process runner, from the
// folder it was copied to and in whatever current directory it was started with.
//
//   service_command_probe install|uninstall|upgrade
//
// Exits 0 when the command reported success (the completion message, or the window closed
// for the updater), 1 when it reported a failure, 2 when it was called wrongly.
#include <cstring>

#include "client/process_runner.h"
#include "client/ui_texts.h"

namespace {

class RealPlatform : public CommandPlatform {
 public:
  bool succeeded = false;
  CommandOutcome RunAndWait(const std::string& line, int show, std::chrono::milliseconds limit) override {
    return ::RunAndWait(line, show, limit);
  }
  bool Start(const std::string& line, int show) override { return StartDetached(line, show); }
  void OpenPage(const std::string&) override {}
  void ShowMessage(const std::string& text) override {
    succeeded = text == ui_text::kInstallDone || text == ui_text::kUninstallDone;
  }
  void ShowError(const std::string&) override { succeeded = false; }
  void CloseMainWindow() override { succeeded = true; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  RealPlatform platform;
  ServiceCommands commands(platform);
  if (std::strcmp(argv[1], "install") == 0)
    commands.InstallService();
  else if (std::strcmp(argv[1], "uninstall") == 0)
    commands.UninstallService();
  else if (std::strcmp(argv[1], "upgrade") == 0)
    commands.OnlineUpgrade();
  else
    return 2;
  return platform.succeeded ? 0 : 1;
}
