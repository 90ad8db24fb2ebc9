/*
 * Paint draws on canvas_, which has the device context and a copy of the control's font only while
 * PaintWindow runs, and loses the context even when Paint throws.
 */
#include "toolkit/windows/custom_control.h"

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintTo(HDC dc) { PaintWindow(dc); }

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.SetHandle(dc);
  canvas_.Font().Assign(Font());
  try {
    Paint();
  } catch (...) {
    canvas_.SetHandle(nullptr);
    throw;
  }
  canvas_.SetHandle(nullptr);
}

void TCustomControl::Paint() {
  canvas_.Brush().SetColor(Color());
  canvas_.FillRect(ClientRect());
}
