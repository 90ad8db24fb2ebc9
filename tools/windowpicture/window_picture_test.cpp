/*
 * Tests the option parser against a table of argument lists, checking the returned path, the
 * remaining arguments and the null terminator. It also tests the picture function end to end: it
 * shows a coloured form, pumps messages until the application terminates or 20 seconds pass, then
 * loads the written bitmap and checks its size and the pixels at the client area's edges.
 */
#include "tools/windowpicture/window_picture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/graphics/bitmap.h"

namespace {

// One case: the arguments in, the expected path, and the argv expected afterwards.
struct OptionCase {
  std::vector<std::string> arguments;
  std::optional<std::string> picture;
  std::vector<std::string> left;
};

TEST(TakePictureOption, TakesTheOptionOnlyFromTheStart) {
  const OptionCase cases[] = {
      {{"demo.exe", "--picture", "a.bmp", "MacOS", "secret"}, "a.bmp", {"demo.exe", "MacOS", "secret"}},
      {{"demo.exe", "--picture", "a.bmp"}, "a.bmp", {"demo.exe"}},
      {{"demo.exe", "MacOS", "--picture", "a.bmp"}, std::nullopt, {"demo.exe", "MacOS", "--picture", "a.bmp"}},
      {{"demo.exe", "--picture"}, std::nullopt, {"demo.exe", "--picture"}},
      {{"demo.exe"}, std::nullopt, {"demo.exe"}},
  };
  for (const OptionCase& option : cases) {
    // A copy, so that data() yields writable char pointers as a real argv has.
    std::vector<std::string> texts = option.arguments;
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    // Ends with a null pointer like a real argv; the test checks it is still in place after the
    // shift.
    argv.push_back(nullptr);
    int argc = static_cast<int>(texts.size());
    // Streams the argument count so a failure shows which case broke.
    EXPECT_EQ(TakePictureOption(argc, argv.data()), option.picture) << option.arguments.size();
    ASSERT_EQ(argc, static_cast<int>(option.left.size()));
    for (int index = 0; index < argc; ++index) EXPECT_EQ(argv[index], option.left[index]);
    EXPECT_EQ(argv[argc], nullptr);
  }
}

TEST(TakePictureWhenIdle, WritesTheWindowAndItsMarginFromTheScreenAndEnds) {
  constexpr TColor kFace = RGBColor(0x20, 0xA0, 0x60);
  constexpr int kMargin = 6;
  char folder[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  const std::string path = std::string(folder) + "window_picture_test.bmp";
  // Removes any leftover file, so a picture from an earlier run cannot pass.
  std::remove(path.c_str());

  Application().Initialize();
  TForm form(nullptr);
  // Placed well inside the screen (right edge at 346 with the margin), so clipping does not shrink
  // the picture below window size plus twice the margin.
  form.SetBounds(100, 120, 240, 160);
  form.SetColor(kFace);
  form.Show();
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  TakePictureWhenIdle(form.Handle(), path, kMargin);
  const DWORD start = GetTickCount();
  // The unsigned tick difference stays correct across a tick-count wrap.
  while (!Application().Terminated() && GetTickCount() - start < 20000) {
    // Sleeps up to 10 ms until input arrives so the loop does not spin; ProcessMessages then
    // dispatches the timer ticks.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application().ProcessMessages();
  }
  ASSERT_TRUE(Application().Terminated());

  Bitmap picture;
  picture.LoadFromFile(path);
  EXPECT_EQ(picture.Width(), window.right - window.left + 2 * kMargin);
  EXPECT_EQ(picture.Height(), window.bottom - window.top + 2 * kMargin);
  // The client area's left edge at half its height: the face begins exactly there, so a
  // picture shifted by a pixel or more shows it elsewhere.
  RECT client{};
  GetClientRect(form.Handle(), &client);
  POINT edge{0, client.bottom / 2};
  ClientToScreen(form.Handle(), &edge);
  // Picture x is 0 at window.left minus the margin. An edge at screen x 108, with a window left of
  // 100 and a margin of 6, lands at picture x 14.
  const int x = edge.x - window.left + kMargin;
  const int y = edge.y - window.top + kMargin;
  EXPECT_EQ(picture.Pixel(x, y), kFace);
  EXPECT_NE(picture.Pixel(x - 1, y), kFace);
  // The client rect starts at 0, so right is the width and the face's last column is x + width -
  // 1.
  EXPECT_EQ(picture.Pixel(x + client.right - 1, y), kFace);
  EXPECT_NE(picture.Pixel(x + client.right, y), kFace);
  // The margin is the desktop beside the window.
  EXPECT_NE(picture.Pixel(kMargin / 2, y), kFace);
  std::remove(path.c_str());
}

}  // namespace
