// The updater's small window, in the client's own look: the skinned form in the MacOS
// style with a WinXP button, as the main window. It shows the installed version, what the
// run is doing and the bytes so far, and offers to cancel; at the end it says a result the
// user must know and waits for "确定", or closes by itself after an install or a cancel.
//
//   UpdaterWindow window(installed, progress, cancel);   // adds its form to the application
//   Application().Run();                                 // until the window closes
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "updater/update_run.h"

class TForm;
class TLabel;
class TsuiButton;
class TTimer;

// What the window says for a state of the run and for its outcome (GBK).
std::string StepText(const UpdateProgress::Snapshot& state);
std::string BytesText(std::uint64_t so_far, std::uint64_t total);
// Empty for an outcome the window need not say before it closes.
std::string OutcomeText(const UpdateOutcome& outcome);

// How often the window looks at the run: often enough to look live, rarely enough to cost nothing.
inline constexpr unsigned kRefreshInterval = 100;  // ms

class UpdaterWindow {
 public:
  UpdaterWindow(const std::optional<ProgramVersion>& installed, const UpdateProgress& progress, std::atomic<bool>& cancel);
  UpdaterWindow(const UpdaterWindow&) = delete;
  UpdaterWindow& operator=(const UpdaterWindow&) = delete;

  TForm* Host() const { return host_; }

 private:
  void Refresh();
  void ButtonClick();

  const UpdateProgress& progress_;
  std::atomic<bool>& cancel_;
  bool finished_ = false;
  TForm* host_;
  TLabel* step_;
  TLabel* bytes_;
  TsuiButton* button_;
  TTimer* timer_;
};
