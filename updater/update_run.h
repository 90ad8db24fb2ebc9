// One run of the updater, from the release description to the installer's end, on a
// thread of its own; the window follows it through UpdateProgress.
//
//   UpdateProgress progress;
//   std::atomic<bool> cancel{false};
//   std::thread worker([&] { progress.Finish(RunUpdate(source, progress, cancel)); });
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "updater/cng_crypto.h"
#include "updater/release_description.h"
#include "updater/release_download.h"

enum class UpdateStep { Checking, Downloading, Verifying, Installing };

enum class UpdateResult { Installed, AlreadyNewest, Refused, Failed, Cancelled };

// The installer's download or file is not the one signed.
enum class InstallerRefusal { SizeOrHash, TooLarge };

struct UpdateOutcome {
  UpdateResult result = UpdateResult::Failed;
  std::optional<Refusal> refusal;                    // of the description
  std::optional<InstallerRefusal> installer_refusal;  // of the installer
  bool installed_unknown = false;                    // the installed version could not be read
  std::optional<DownloadFailure> download_failure;
  bool incomplete = false;                           // the server sent less than the signed size
  std::optional<DWORD> installer_exit_code;          // a non-zero one
  std::string detail;                                // for whoever debugs, not for the window
};

class UpdateProgress {
 public:
  struct Snapshot {
    UpdateStep step = UpdateStep::Checking;
    std::string version;  // of the release, once known
    std::uint64_t bytes_so_far = 0;
    std::uint64_t bytes_total = 0;
    std::optional<UpdateOutcome> outcome;
  };

  void SetStep(UpdateStep step);
  void SetRelease(const std::string& version, std::uint64_t size);
  void SetBytes(std::uint64_t so_far);
  void Finish(UpdateOutcome outcome);
  Snapshot Read() const;

 private:
  mutable std::mutex mutex_;
  Snapshot state_;
};

struct UpdateSource {
  std::string server;  // "http://host[:port]", the update host
  EcdsaP256PublicKey key;
  // The installed client's version; without it nothing is installed, since no release
  // could be told from an older one.
  std::optional<ProgramVersion> installed;
  std::wstring program_folder;  // where the installer installs to
  DownloadLimits limits;
};

// Never throws: every way out is an outcome.
UpdateOutcome RunUpdate(const UpdateSource& source, UpdateProgress& progress, const std::atomic<bool>& cancel);
