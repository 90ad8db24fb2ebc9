// The updater: started by the client's "在线升级" after which the client closes. It
// installs the newest release its maker signed, and whatever happens, starts the client
// again from its own folder.
#include <windows.h>

#include <atomic>
#include <exception>
#include <thread>

#include "toolkit/forms/application.h"
#include "updater/client_restart.h"
#include "updater/installed_version.h"
#include "updater/installer_file.h"
#include "updater/leftover_downloads.h"
#include "updater/maker_public_key.h"
#include "updater/update_run.h"
#include "updater/update_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::wstring folder = ProgramFolder();
  const std::optional<ProgramVersion> installed = ReadFileVersion(folder + L"\\" + kClientProgramName);
  const UpdateSource source{"http://" TARNWICK_UPDATE_HOST, kMakerPublicKey, installed, folder, DownloadLimits{}};

  UpdateProgress progress;
  std::atomic<bool> cancel{false};
  std::thread worker([&] {
    // What a run killed before its end left behind goes first, so that the folder does not
    // fill with installers.
    try {
      RemoveLeftoverDownloads(ProgramDataFolder());
    } catch (const InstallerFileError&) {
      // Without the program data folder the run fails on its own, with its reason.
    }
    progress.Finish(RunUpdate(source, progress, cancel));
  });
  int exit_code = 0;
  try {
    Application().Initialize();
    Application().SetTitle("tarnupd");
    UpdaterWindow window(installed, progress, cancel);
    Application().Run();
  } catch (...) {
    Application().HandleException(std::current_exception());
    exit_code = 1;
  }
  // A window closed early cancels the run; an installer already running is waited for,
  // so that the client does not start beside it.
  cancel = true;
  worker.join();
  StartClient(folder);
  return exit_code;
}
