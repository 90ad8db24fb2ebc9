/*
 * Makes the push button that can carry a glyph beside its caption, and publishes Glyph, Layout and
 * Spacing to the description reader. Each setter stores its value and repaints. AfterStyleChange
 * takes the button's transparency and font colour from the file theme when one applies, or else
 * from the built-in style. PaintSkinImage draws the face and places the glyph and caption, and it
 * stores the caption's position. PaintCaptionText then reads that position, so the image must be
 * painted before the caption.
 */
#include "controls/button.h"

#include "skin/builtin_style_table.h"
#include "skin/strip_drawing.h"
#include "skin/style_resolution.h"
#include "toolkit/components/class_registry.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/graphics/image_list.h"

namespace {

constexpr int kThemeButtonTransparent = 5;  // SKIN2_BUTTONTRANS
constexpr int kThemeButtonFontColor = 24;   // SKIN2_BUTTONFONTCOLOR

// Maps the layout names stored in descriptions to their values.
const EnumName<TButtonLayout> kLayoutNames[] = {{"blGlyphLeft", TButtonLayout::blGlyphLeft},
                                                {"blGlyphRight", TButtonLayout::blGlyphRight},
                                                {"blGlyphTop", TButtonLayout::blGlyphTop},
                                                {"blGlyphBottom", TButtonLayout::blGlyphBottom}};

}  // namespace

TsuiButton::TsuiButton(TComponent* owner) : TsuiCustomButton(owner) {
  // The base could not reach this class's look while it was being built.
  AfterStyleChange();
}

const ClassInfo& TsuiButton::ClassInfo() const {
  static const ::ClassInfo info(
      "TsuiButton", &TsuiCustomButton::ClassInfo(),
      {PictureProperty<TsuiButton>("Glyph", &TsuiButton::SetGlyphFromBmpBytes, &TsuiButton::SetGlyphFromResource),
       EnumProperty<TsuiButton>("Layout", kLayoutNames, &TsuiButton::Layout, &TsuiButton::SetLayout),
       IntegerProperty<TsuiButton>("Spacing", &TsuiButton::Spacing, &TsuiButton::SetSpacing)});
  return info;
}

void TsuiButton::SetGlyph(const Bitmap& glyph) {
  glyph_.Assign(glyph);
  Repaint();
}

void TsuiButton::SetGlyphFromBmpBytes(std::span<const std::uint8_t> bmp_file) {
  Bitmap loaded;
  loaded.LoadFromBmpBytes(bmp_file);
  SetGlyph(loaded);
}

// The resource is looked up in the module of the running program.
void TsuiButton::SetGlyphFromResource(const std::string& resource_name) {
  Bitmap loaded;
  loaded.LoadFromResourceName(GetModuleHandleA(nullptr), resource_name);
  SetGlyph(loaded);
}

void TsuiButton::SetLayout(TButtonLayout layout) {
  layout_ = layout;
  Repaint();
}

void TsuiButton::SetSpacing(int spacing) {
  spacing_ = spacing;
  Repaint();
}

void TsuiButton::AfterStyleChange() {
  TsuiUIStyle effective;
  // True means the file theme supplies the look. Otherwise `effective` holds the built-in style to
  // read.
  if (ResolveUIStyle(FileTheme(), UIStyle(), effective)) {
    SetTransparent(FileTheme()->GetBoolean(kThemeButtonTransparent));
    Font().SetColor(FileTheme()->GetColor(kThemeButtonFontColor));
  } else {
    SetTransparent(GetBuiltInBoolean(effective, kButtonTransparent));
    Font().SetColor(clBlack);
  }
}

void TsuiButton::PaintSkinImage(::Canvas& canvas, Bitmap& image) {
  canvas.Font().Assign(Font());
  DrawNinePartBitmap(image, canvas, ClientRect(), SkinTransparent());
  // Without a glyph only the face is drawn, and the caption is left to the base class.
  if (glyph_.Empty()) return;

  const SIZE text = canvas.TextExtent(Caption());
  int gw = glyph_.Width();
  const int gh = glyph_.Height();
  // A strip exactly twice as wide as it is high holds two square cells, the enabled one first. A
  // 32×16 glyph gives two 16×16 cells.
  const bool two_images = gw == 2 * gh;
  if (two_images) gw = gh;
  const GlyphPlacement at = PlaceGlyph(layout_, {Width(), Height()}, {static_cast<int>(text.cx), static_cast<int>(text.cy)},
                                       {gw, gh}, spacing_);
  // Stored for PaintCaptionText, which runs after this paint.
  caption_pos_ = {at.caption.x, at.caption.y};
  int gx = at.glyph.x, gy = at.glyph.y;
  // A pressed button shifts its glyph one pixel right and down.
  if (IsPressed()) {
    ++gx;
    ++gy;
  }
  ImageList cells(gw, gh);
  // The top-left pixel's colour becomes the mask colour.
  cells.AddMasked(glyph_, glyph_.Pixel(0, 0));
  if (two_images) {
    cells.Draw(canvas, gx, gy, Enabled() ? 0 : 1);
  } else {
    cells.Draw(canvas, gx, gy, 0, Enabled());
  }
}

void TsuiButton::PaintCaptionText(::Canvas& canvas, const std::string& text) {
  if (glyph_.Empty()) {
    TsuiCustomButton::PaintCaptionText(canvas, text);
    return;
  }
  canvas.Brush().SetStyle(BrushStyle::bsClear);
  canvas.Font().Assign(Font());
  // A disabled caption looks engraved: a white copy one pixel lower and to the right, with the
  // gray text drawn over it.
  if (!Enabled()) {
    canvas.Font().SetColor(clWhite);
    RECT engraving{caption_pos_.x + 1, caption_pos_.y + 1, Width(), Height()};
    canvas.DrawText(text, engraving, DT_SINGLELINE);
    canvas.Font().SetColor(clGray);
  } else if (IsPressed()) {
    ++caption_pos_.x;
    ++caption_pos_.y;
  }
  RECT line{caption_pos_.x, caption_pos_.y, Width(), Height()};
  canvas.DrawText(text, line, DT_SINGLELINE);
}

void TsuiButton::PaintFocusMark(::Canvas& canvas) {
  // In these two styles focus is shown by a bold caption, not by the base class's focus mark.
  if (UIStyle() == TsuiUIStyle::MacOS || UIStyle() == TsuiUIStyle::BlueGlass) {
    SetBoldCaptionOnce(true);
    return;
  }
  TsuiCustomButton::PaintFocusMark(canvas);
}

void RegisterButtonClass() { RegisterComponentClass<TsuiButton>("TsuiButton"); }
