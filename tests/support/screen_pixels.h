// What the screen shows, read back through GDI: the pixels a user would see, after every
// window above and below has been drawn.
//
//   std::vector<COLORREF> seen = ScreenPixels(RECT{x, y, x + width, y + height});
#pragma once

#include <windows.h>

#include <vector>

// The pixels of a rectangle in screen coordinates, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& on_screen);
