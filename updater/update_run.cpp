/*
 * Runs one update on the worker thread. RunUpdate refuses at once when the installed version is
 * unknown; otherwise FetchRelease downloads the release description within its size limit and
 * hands it to AcceptRelease, and Install downloads the installer into a fresh admin-only folder,
 * checks its size and SHA-256 against the signed values and runs it. Steps are reported through
 * UpdateProgress, whose setters and Read all take one mutex, so the window's timer reads a
 * consistent Snapshot. Each exception on the way becomes an UpdateOutcome whose result and extra
 * fields say which way the run ended.
 */
#include "updater/update_run.h"

#include <chrono>

#include "updater/installer_file.h"
#include "updater/release_acceptance.h"
#include "updater/release_location.h"

namespace {

// The current time, in seconds since the Unix epoch, that AcceptRelease judges the description
// against.
std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

UpdateOutcome Outcome(UpdateResult result, std::string detail) {
  UpdateOutcome outcome;
  outcome.result = result;
  outcome.detail = std::move(detail);
  return outcome;
}

// A cancelled download becomes Cancelled and any other reason Failed; the reason is kept in
// download_failure so the window can choose its text.
UpdateOutcome FromDownload(const DownloadError& error) {
  UpdateOutcome outcome =
      Outcome(error.reason() == DownloadFailure::Cancelled ? UpdateResult::Cancelled : UpdateResult::Failed,
              error.what());
  outcome.download_failure = error.reason();
  return outcome;
}

ReleaseDescription FetchRelease(const UpdateSource& source, const std::atomic<bool>& cancel) {
  std::string text;
  try {
    DownloadBody(source.server + kReleaseDescriptionPath, kDescriptionSizeLimit, source.limits, cancel,
                 [&](std::span<const std::uint8_t> bytes) { text.append(bytes.begin(), bytes.end()); });
  } catch (const DownloadError& error) {
    // An oversized description counts as a refused release rather than a download failure, so
    // RunUpdate reports it as Refused; every other download error is rethrown unchanged.
    if (error.reason() == DownloadFailure::TooLarge) throw ReleaseRefused(Refusal::Oversized, error.what());
    throw;
  }
  // Dereferencing installed relies on RunUpdate having returned before this when it is empty.
  return AcceptRelease(text, source.key, *source.installed, SecondsSince1970());
}

UpdateOutcome Install(const UpdateSource& source, const ReleaseDescription& release, UpdateProgress& progress,
                      const std::atomic<bool>& cancel) {
  progress.SetStep(UpdateStep::Downloading);
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFresh();
  InstallerFile installer(folder.Path() + L"\\tarnwick-setup.exe");
  std::uint64_t received = 0;
  try {
    // The signed installer_size is the download's limit, so a server sending more ends in
    // TooLarge, reported as a refused installer; other download errors go through FromDownload.
    received = DownloadBody(
        source.server + release.installer_path, release.installer_size, source.limits, cancel,
        [&](std::span<const std::uint8_t> bytes) { installer.Write(bytes); },
        [&](std::uint64_t so_far) { progress.SetBytes(so_far); });
  } catch (const DownloadError& error) {
    if (error.reason() != DownloadFailure::TooLarge) return FromDownload(error);
    UpdateOutcome outcome = Outcome(UpdateResult::Refused, error.what());
    outcome.installer_refusal = InstallerRefusal::TooLarge;
    return outcome;
  }
  // Fewer bytes than signed is a failure, not a refusal: with 5,000,000 signed and 4,800,000
  // received, the outcome is Failed with incomplete set.
  if (received != release.installer_size) {
    UpdateOutcome outcome = Outcome(UpdateResult::Failed, "the server sent less than the signed size");
    outcome.incomplete = true;
    return outcome;
  }

  progress.SetStep(UpdateStep::Verifying);
  // From here until the installer has ended, the file is open without write sharing: the
  // bytes hashed are the bytes that run.
  const Sha256Digest digest = installer.Seal();
  // Size and hash are taken from the sealed file, not from the count received during the download.
  if (installer.Size() != release.installer_size || digest != release.installer_sha256) {
    UpdateOutcome outcome = Outcome(UpdateResult::Refused, "the installer's size or SHA-256 is not the signed one");
    outcome.installer_refusal = InstallerRefusal::SizeOrHash;
    return outcome;
  }
  // The last point where cancel is honoured; once the installer starts, the run waits for it to
  // end.
  if (cancel) return Outcome(UpdateResult::Cancelled, "cancelled before installing");

  progress.SetStep(UpdateStep::Installing);
  const DWORD exit_code = RunInstallerAndWait(installer.Path(), source.program_folder);
  if (exit_code != 0) {
    UpdateOutcome outcome = Outcome(UpdateResult::Failed, "the installer ended with " + std::to_string(exit_code));
    outcome.installer_exit_code = exit_code;
    return outcome;
  }
  return Outcome(UpdateResult::Installed, "installed " + FormatProgramVersion(release.version));
}

}  // namespace

void UpdateProgress::SetStep(UpdateStep step) {
  std::lock_guard lock(mutex_);
  state_.step = step;
}

void UpdateProgress::SetRelease(const std::string& version, std::uint64_t size) {
  std::lock_guard lock(mutex_);
  state_.version = version;
  state_.bytes_total = size;
}

void UpdateProgress::SetBytes(std::uint64_t so_far) {
  std::lock_guard lock(mutex_);
  state_.bytes_so_far = so_far;
}

void UpdateProgress::Finish(UpdateOutcome outcome) {
  std::lock_guard lock(mutex_);
  state_.outcome = std::move(outcome);
}

UpdateProgress::Snapshot UpdateProgress::Read() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// Without the installed version nothing is fetched.
UpdateOutcome RunUpdate(const UpdateSource& source, UpdateProgress& progress, const std::atomic<bool>& cancel) {
  if (!source.installed) {
    UpdateOutcome outcome = Outcome(UpdateResult::Refused, "the installed client's version could not be read");
    outcome.installed_unknown = true;
    return outcome;
  }
  try {
    progress.SetStep(UpdateStep::Checking);
    const ReleaseDescription release = FetchRelease(source, cancel);
    // The version and total size go to the window before the download starts, so its bytes line
    // has a total.
    progress.SetRelease(FormatProgramVersion(release.version), release.installer_size);
    return Install(source, release, progress, cancel);
  } catch (const ReleaseRefused& refused) {
    UpdateOutcome outcome = Outcome(
        refused.reason() == Refusal::NotNewer ? UpdateResult::AlreadyNewest : UpdateResult::Refused, refused.what());
    outcome.refusal = refused.reason();
    return outcome;
  } catch (const DownloadError& error) {
    return FromDownload(error);
  } catch (const std::exception& error) {
    // The folder, the file, CNG or the installer's start: nothing was installed.
    return Outcome(UpdateResult::Failed, error.what());
  }
}
