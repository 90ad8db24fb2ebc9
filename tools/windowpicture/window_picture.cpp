/*
 * Photographs a window from inside its own program, then ends the program. TakePictureWhenIdle
 * stores the window, path and margin in one function-static PendingPicture and starts a thread
 * timer. Each tick runs CheckQueue, which counts consecutive quiet ticks; once there are enough,
 * it stops the timer, copies the window's screen area to a 24-bit bitmap file and terminates the
 * application, or reports and exits with code 1. The timer is delivered through the calling
 * thread's message loop, so that loop must be running. TakePictureOption strips the option from
 * argv beforehand.
 */
#include "tools/windowpicture/window_picture.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "toolkit/forms/application.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/gdi_handles.h"

namespace {

// WM_TIMER comes only when nothing else, painting included, is waiting; a quarter of a
// second between checks and four quiet checks in a row give Wine time to hand the painted
// window to the X server before the screen is read.
constexpr UINT kCheckMilliseconds = 250;
// At 250 ms per check, four in a row mean at least about one second of quiet.
constexpr int kQuietChecksNeeded = 4;

struct PendingPicture {
  HWND window = nullptr;
  std::string path;
  int margin = 0;
  int quiet_checks = 0;
  // The id SetTimer returned; with no window given, KillTimer needs this id to stop the timer.
  UINT_PTR timer = 0;
};

// A function-local static, since a timer callback receives no pointer of the caller's.
PendingPicture& Pending() {
  static PendingPicture pending;
  return pending;
}

bool QueueIsQuiet(HWND window) {
  // The high word lists the kinds of message now queued. The timer bit is masked because the check
  // itself runs from a timer. An empty update rect means painting has finished.
  const DWORD waiting = HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER;
  return waiting == 0 && IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE);
}

void WriteScreenArea(const RECT& area, const std::string& path) {
  Bitmap picture;
  picture.SetPixelFormat(PixelFormat::pf24bit);
  picture.SetSize(area.right - area.left, area.bottom - area.top);
  const ClientDC screen(nullptr);
  if (!BitBlt(picture.Canvas().Handle(), 0, 0, picture.Width(), picture.Height(), screen.Get(), area.left, area.top,
              SRCCOPY)) {
    throw std::runtime_error("cannot read the screen");
  }
  // GDI may batch the blit; flushing makes sure the pixels are in the bitmap before it is saved.
  GdiFlush();
  picture.SaveToFile(path);
}

// Screen coordinates grown by the margin on every side, then cut to the primary screen. A window
// partly off screen gives a smaller picture; one wholly off screen gives an empty rectangle.
RECT PictureArea(HWND window, int margin) {
  RECT area{};
  GetWindowRect(window, &area);
  InflateRect(&area, margin, margin);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&area, &area, &screen);
  return area;
}

void CALLBACK CheckQueue(HWND, UINT, UINT_PTR, DWORD) {
  PendingPicture& pending = Pending();
  // Any busy tick resets the count, so the needed checks must come in a row.
  pending.quiet_checks = QueueIsQuiet(pending.window) ? pending.quiet_checks + 1 : 0;
  if (pending.quiet_checks < kQuietChecksNeeded) return;
  KillTimer(nullptr, pending.timer);
  const RECT area = PictureArea(pending.window, pending.margin);
  try {
    if (IsRectEmpty(&area)) throw std::runtime_error("the window is off the screen");
    WriteScreenArea(area, pending.path);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot take the picture \"%s\": %s\n", pending.path.c_str(), error.what());
    std::fflush(stderr);
    ExitProcess(1);
  }
  // Ends the message loop; the caller's Run returns after this.
  Application().Terminate();
}

}  // namespace

// Looks only at argv[1]. The shift runs up to index == argc so the null terminator moves too:
// {prog, --picture, a.bmp, x, null} with argc 4 becomes {prog, x, null} with argc 2.
std::optional<std::string> TakePictureOption(int& argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "--picture") != 0) return std::nullopt;
  std::string path = argv[2];
  for (int index = 3; index <= argc; ++index) argv[index - 2] = argv[index];
  argc -= 2;
  return path;
}

void TakePictureWhenIdle(HWND window, std::string path, int margin) {
  PendingPicture& pending = Pending();
  pending = PendingPicture{window, std::move(path), margin, 0, 0};
  // With no window, the system picks the timer id. CheckQueue is then called while this thread's
  // loop dispatches the WM_TIMER.
  pending.timer = SetTimer(nullptr, 0, kCheckMilliseconds, CheckQueue);
}
