/*
 * Copies a screen rectangle into a memory bitmap with one BitBlt and reads it back pixel by pixel,
 * row by row. ScreenCopy holds the screen DC, a compatible memory DC and bitmap. Its destructor
 * selects the previous bitmap back in before deleting, so the bitmap is no longer selected when it
 * is freed.
 */
#include "tests/support/screen_pixels.h"

namespace {

class ScreenCopy {
 public:
  ScreenCopy(int width, int height)
      : screen_(GetDC(nullptr)),
        memory_(CreateCompatibleDC(screen_)),
        picture_(CreateCompatibleBitmap(screen_, width, height)),
        previous_(SelectObject(memory_, picture_)) {}
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;
  ~ScreenCopy() {
    SelectObject(memory_, previous_);
    DeleteObject(picture_);
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
  }
  HDC screen() const { return screen_; }
  HDC memory() const { return memory_; }

 private:
  HDC screen_;
  HDC memory_;
  HBITMAP picture_;
  HGDIOBJ previous_;
};

}  // namespace

std::vector<COLORREF> ScreenPixels(const RECT& on_screen) {
  const int width = on_screen.right - on_screen.left;
  const int height = on_screen.bottom - on_screen.top;
  const ScreenCopy copy(width, height);
  BitBlt(copy.memory(), 0, 0, width, height, copy.screen(), on_screen.left, on_screen.top, SRCCOPY);
  std::vector<COLORREF> pixels;
  // width times height is computed in size_t, so large rectangles do not overflow int.
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(copy.memory(), x, y));
  return pixels;
}
