/*
 * Checks that LiveGdiObjectCount tracks live pens, brushes, fonts, bitmaps, regions, device
 * contexts and icons per kind, and that the owning handle wrappers give up or hand over ownership.
 * Counts takes a snapshot of every kind, so a test can compare the numbers before, during and
 * after a scope in which the objects live.
 */
#include "toolkit/graphics/gdi_handles.h"

#include <gtest/gtest.h>

#include "tests/toolkit/graphics/graphics_test_support.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/icon.h"
#include "toolkit/graphics/image_list.h"
#include "toolkit/graphics/picture.h"

namespace {

struct Counts {
  int kinds[kGdiKindCount];
  static Counts Now() {
    Counts counts{};
    for (int i = 0; i < kGdiKindCount; ++i) counts.kinds[i] = LiveGdiObjectCount(static_cast<GdiKind>(i));
    return counts;
  }
  int operator[](GdiKind kind) const { return kinds[static_cast<int>(kind)]; }
};

// Indexed by GdiKind's integer value, so this order must follow the enum for failure messages to
// name the right kind.
const char* const kKindNames[] = {"pen", "brush", "font", "bitmap", "region", "device context", "icon"};

TEST(LiveGdiObjectCount, EveryKindGoesBackToItsStartWhenTheObjectsDie) {
  const Counts start = Counts::Now();
  const int total = LiveGdiObjectCount();
  {
    Bitmap surface = graphics_test::WhiteSurface(8, 8);
    Canvas& canvas = surface.Canvas();
    canvas.Pen().SetColor(clRed);
    canvas.Font().SetName("Tahoma");
    const Bitmap tile = graphics_test::BitmapOf(2, 2, {clRed, clBlue, clBlue, clRed});
    canvas.Brush().SetBitmap(&tile);
    canvas.FillRect({0, 0, 8, 8});
    ImageList list(4, 4);
    list.AddMasked(surface, clWhite);
    list.Draw(canvas, 0, 0, 0, false);
    OwnedRegion region(CreateRectRgn(0, 0, 4, 4));
    Icon icon;
    icon.Attach(CopyIcon(LoadIcon(nullptr, IDI_APPLICATION)));
    Picture picture;
    picture.SetBitmap(&surface);
    // Copying and then moving the bitmap exercises both paths; after the scope the copy and the
    // moved-to bitmap must together release exactly what they took.
    Bitmap copy = surface;
    Bitmap moved = std::move(copy);
    moved.Canvas().FillRect({0, 0, 2, 2});

    const Counts during = Counts::Now();
    for (GdiKind kind : {GdiKind::Pen, GdiKind::Brush, GdiKind::Font, GdiKind::Bitmap, GdiKind::Region,
                         GdiKind::DeviceContext, GdiKind::Icon}) {
      EXPECT_GT(during[kind], start[kind]) << kKindNames[static_cast<int>(kind)] << " is counted while alive";
    }
  }
  // Every object made in the block has been destroyed here, so each kind and the total must be
  // back at their starting values.
  const Counts end = Counts::Now();
  for (int i = 0; i < kGdiKindCount; ++i) EXPECT_EQ(end.kinds[i], start.kinds[i]) << kKindNames[i];
  EXPECT_EQ(LiveGdiObjectCount(), total);
}

TEST(LiveGdiObjectCount, ChangingToolsOverAndOverHoldsOneHandleEach) {
  Bitmap surface = graphics_test::WhiteSurface(4, 4);
  Canvas& canvas = surface.Canvas();
  // Drawing once before the baseline puts whatever the canvas creates on first use into the count
  // that the loop is compared against.
  canvas.FillRect({0, 0, 1, 1});
  const int before = LiveGdiObjectCount();
  // Each of the 200 rounds changes the colours, the font height and the surface size; every change
  // must replace the old handle rather than add one.
  for (int i = 0; i < 200; ++i) {
    canvas.Pen().SetColor(RGBColor(static_cast<std::uint8_t>(i), 0, 0));
    canvas.Brush().SetColor(RGBColor(0, static_cast<std::uint8_t>(i), 0));
    canvas.Font().SetHeight(-10 - i % 7);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 3);
    canvas.FillRect({0, 0, 2, 2});
    canvas.TextOut(0, 0, "x");
    surface.SetSize(4 + i % 3, 4);
  }
  EXPECT_EQ(LiveGdiObjectCount(), before);
}

TEST(OwnedGdiHandle, DetachGivesTheHandleAwayAndStopsCountingIt) {
  const int regions = LiveGdiObjectCount(GdiKind::Region);
  OwnedRegion region(CreateRectRgn(0, 0, 1, 1));
  ASSERT_EQ(LiveGdiObjectCount(GdiKind::Region), regions + 1);
  HRGN given = region.Detach();
  EXPECT_FALSE(region);
  EXPECT_EQ(LiveGdiObjectCount(GdiKind::Region), regions);
  // GetObjectType returns 0 for a deleted handle, so OBJ_REGION shows that Detach gave up
  // ownership without deleting; the test deletes it itself to keep the counts balanced.
  EXPECT_EQ(GetObjectType(given), static_cast<DWORD>(OBJ_REGION)) << "a detached handle stays alive";
  DeleteObject(given);
}

TEST(OwnedGdiHandle, MovingHandsOwnershipOverAndResetReleases) {
  OwnedBrush first(CreateSolidBrush(RGB(1, 2, 3)));
  HBRUSH handle = first.Get();
  OwnedBrush second(std::move(first));
  EXPECT_FALSE(first);
  EXPECT_EQ(second.Get(), handle);
  second.Reset();
  EXPECT_EQ(GetObjectType(handle), 0u) << "the brush is deleted";
}

}  // namespace
