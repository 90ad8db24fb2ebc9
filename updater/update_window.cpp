/*
 * Builds the updater's window and keeps it in step with the run by polling: a timer fires every
 * kRefreshInterval ms and calls Refresh, which reads a Snapshot from UpdateProgress and turns it
 * into label text with StepText, BytesText and OutcomeText. The window shares only the cancel flag
 * with the run; closing it, or pressing the button before the end, sets that flag. Once the
 * Snapshot holds an outcome, Refresh stops the timer and either closes the form when OutcomeText
 * is empty or shows the text and relabels the button with kOk, which then closes the form.
 */
#include "updater/update_window.h"

#include "controls/button.h"
#include "frame/form.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/timer.h"
#include "toolkit/windows/label.h"
#include "updater/updater_texts.h"

namespace {

// Sizes in pixels; the button is placed from them, at left 340 − 100 = 240 and top 170 − 50 = 120.
constexpr int kWidth = 340;
constexpr int kHeight = 170;
constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 300;
constexpr int kLabelHeight = 16;

TLabel* PlaceLabel(TForm& owner, TWinControl& parent, int top, const std::string& text) {
  auto* label = new TLabel(&owner);
  label->SetParent(&parent);
  label->SetBounds(kLabelLeft, top, kLabelWidth, kLabelHeight);
  label->SetTransparent(true);
  label->SetCaption(text);
  return label;
}

// A value outside the listed cases falls back to the malformed text.
std::string RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::Oversized: return updater_text::kOversized;
    case Refusal::Malformed: return updater_text::kMalformed;
    case Refusal::BadSignature: return updater_text::kBadSignature;
    case Refusal::OtherProduct: return updater_text::kOtherProduct;
    case Refusal::Expired: return updater_text::kExpired;
    case Refusal::NotNewer: return updater_text::kAlreadyNewest;
  }
  return updater_text::kMalformed;
}

// Order matters: an installer exit code wins, then an incomplete download, then the download
// reason; an outcome with none of them, such as a local exception caught by RunUpdate, gets
// kLocalError.
std::string FailureText(const UpdateOutcome& outcome) {
  if (outcome.installer_exit_code) return updater_text::kInstallerFailed + std::to_string(*outcome.installer_exit_code);
  if (outcome.incomplete) return updater_text::kIncomplete;
  if (!outcome.download_failure) return updater_text::kLocalError;
  // Network, TooLarge and Cancelled share the network text.
  switch (*outcome.download_failure) {
    case DownloadFailure::Refused: return updater_text::kServerRefused;
    case DownloadFailure::TooSlow: return updater_text::kTooSlow;
    case DownloadFailure::TooLong: return updater_text::kTooLong;
    case DownloadFailure::Network:
    case DownloadFailure::TooLarge:
    case DownloadFailure::Cancelled: break;
  }
  return updater_text::kNetwork;
}

}  // namespace

std::string StepText(const UpdateProgress::Snapshot& state) {
  switch (state.step) {
    case UpdateStep::Checking: return updater_text::kChecking;
    case UpdateStep::Downloading: return updater_text::kDownloading + state.version;
    case UpdateStep::Verifying: return updater_text::kVerifying;
    case UpdateStep::Installing: return updater_text::kInstalling + state.version;
  }
  return {};
}

// Bytes so far round down and the total rounds up: 1500 of 2049 bytes shows "1 / 3 KB", and a
// total of 0 shows "0 / 0 KB".
std::string BytesText(std::uint64_t so_far, std::uint64_t total) {
  constexpr std::uint64_t kKilobyte = 1024;
  return updater_text::kDownloaded + std::to_string(so_far / kKilobyte) + " / " +
         std::to_string((total + kKilobyte - 1) / kKilobyte) + " KB";
}

// Installed and Cancelled give empty text, so Refresh closes the window without waiting for the
// user.
std::string OutcomeText(const UpdateOutcome& outcome) {
  switch (outcome.result) {
    case UpdateResult::Installed:
    case UpdateResult::Cancelled: return {};
    case UpdateResult::AlreadyNewest: return updater_text::kAlreadyNewest;
    case UpdateResult::Refused:
      // A description refusal is checked first, then the unknown installed version; anything else
      // is an installer refusal, and one without installer_refusal gets the mismatch text.
      if (outcome.refusal) return updater_text::kRefused + RefusalText(*outcome.refusal);
      if (outcome.installed_unknown) return std::string(updater_text::kRefused) + updater_text::kInstalledUnknown;
      return updater_text::kRefused + std::string(outcome.installer_refusal == InstallerRefusal::TooLarge
                                                      ? updater_text::kInstallerTooLarge
                                                      : updater_text::kInstallerMismatch);
    case UpdateResult::Failed: return updater_text::kFailed + FailureText(outcome);
  }
  return {};
}

UpdaterWindow::UpdaterWindow(const std::optional<ProgramVersion>& installed, const UpdateProgress& progress, std::atomic<bool>& cancel)
    : progress_(progress), cancel_(cancel) {
  // The host form has no owner and is handed to the application by AddForm at the end; every
  // control below takes host_ as owner.
  host_ = new TForm(nullptr);
  host_->SetBorderStyle(TFormBorderStyle::bsDialog);
  host_->SetBorderIcons(biSystemMenu);
  host_->SetCaption(updater_text::kCaption);
  host_->SetPosition(TPosition::poScreenCenter);
  host_->SetBounds(0, 0, kWidth, kHeight);
  // Closing the window asks the run to stop; the program waits for it before it ends.
  host_->OnClose = [this](TComponent*) { cancel_ = true; };

  auto* skinned = new TsuiForm(host_);
  skinned->SetUIStyle(TsuiUIStyle::MacOS);
  skinned->SetCaption(updater_text::kCaption);

  PlaceLabel(*host_, *skinned, 40, updater_text::kInstalledVersion +
                                          (installed ? FormatProgramVersion(*installed) : updater_text::kUnknownVersion));
  step_ = PlaceLabel(*host_, *skinned, 64, updater_text::kChecking);
  bytes_ = PlaceLabel(*host_, *skinned, 88, "");

  button_ = new TsuiButton(host_);
  button_->SetParent(skinned);
  button_->SetUIStyle(TsuiUIStyle::WinXP);
  button_->SetBounds(kWidth - 100, kHeight - 50, 75, 25);
  button_->SetCaption(updater_text::kCancel);
  button_->OnClick = [this](TComponent*) { ButtonClick(); };

  timer_ = new TTimer(host_);
  timer_->SetInterval(kRefreshInterval);
  timer_->SetOnTimer([this](TComponent*) { Refresh(); });

  Application().AddForm(host_);
}

// After the end the button closes the form; before it, the button sets cancel and is disabled, so
// a second click cannot happen while the run winds down.
void UpdaterWindow::ButtonClick() {
  if (finished_) {
    host_->Close();
    return;
  }
  cancel_ = true;
  button_->SetEnabled(false);
}

void UpdaterWindow::Refresh() {
  // Once an outcome has been shown, later ticks leave the window as it is.
  if (finished_) return;
  const UpdateProgress::Snapshot state = progress_.Read();
  if (state.outcome) {
    finished_ = true;
    timer_->SetEnabled(false);
    const std::string text = OutcomeText(*state.outcome);
    if (text.empty()) {
      host_->Close();
      return;
    }
    step_->SetCaption(text);
    button_->SetCaption(updater_text::kOk);
    button_->SetEnabled(true);
    return;
  }
  step_->SetCaption(StepText(state));
  // The bytes line appears at Downloading and stays through Verifying and Installing once any
  // bytes have arrived; before the download it stays empty.
  if (state.step == UpdateStep::Downloading || state.bytes_so_far > 0)
    bytes_->SetCaption(BytesText(state.bytes_so_far, state.bytes_total));
  // Once the installer runs there is nothing left to cancel.
  if (state.step == UpdateStep::Installing) button_->SetEnabled(false);
}
