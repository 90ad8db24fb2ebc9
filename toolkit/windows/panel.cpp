/*
 * A windowed container that paints itself. It fills its client area with its colour, draws a
 * single raised or sunken edge unless BevelOuter is bvNone, and centres its caption inside that
 * rectangle on one line.
 */
#include "toolkit/windows/panel.h"

#include "toolkit/components/published_properties.h"

namespace {
const EnumName<TBevelCut> kBevelNames[] = {
    {"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered}, {"bvRaised", TBevelCut::bvRaised}};
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

const ClassInfo& TPanel::ClassInfo() const {
  static const ::ClassInfo info("TPanel", &TWinControl::ClassInfo(),
                                {EnumProperty<TPanel>("BevelOuter", kBevelNames, &TPanel::BevelOuter,
                                                      &TPanel::SetBevelOuter)});
  return info;
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  if (bevel == bevel_outer_) return;
  bevel_outer_ = bevel;
  // Only the look changes, so a repaint is enough and no relayout is needed.
  Invalidate();
}

// A caption change only needs a repaint, since the caption is drawn in Paint.
void TPanel::TextChanged() { Invalidate(); }

void TPanel::Paint() {
  RECT rect = ClientRect();
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(rect);
  if (bevel_outer_ != TBevelCut::bvNone) {
    DrawEdge(Canvas().Handle(), &rect, bevel_outer_ == TBevelCut::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
             BF_RECT);
  }
  if (!Caption().empty()) {
    Canvas().Brush().SetStyle(BrushStyle::bsClear);
    Canvas().Font().Assign(Font());
    // DT_NOPREFIX shows an "&" literally instead of underlining the next character.
    Canvas().DrawText(Caption(), rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
}
