/*
 * Paints the host window's non-client frame for a skinned form, onto the window's DC or onto any
 * DC laid out like the whole window. The built-in path draws the border in border_color_ and
 * extends the title bar's frame pictures into the rows and columns around it. It fills the
 * remaining gaps up to the client area with the panel colour, or with the menu-bar colours beside
 * a menu bar. The file-theme path copies the ends of the title image and stretches the theme's
 * side pictures. It also draws a bottom strip that ComposeBottomImage rebuilds into bottom_image_
 * on each paint.
 */
#include <algorithm>

#include "frame/form.h"
#include "frame/form_theme_keys.h"
#include "frame/menu_bar.h"
#include "skin/file_theme.h"
#include "skin/fill_drawing.h"
#include "skin/strip_drawing.h"

namespace keys = form_keys;

namespace {

// Side widths below 4 count as 4 when the title image's ends are copied: 2 gives 4, and 6 stays 6.
int AtLeastFour(int value) { return std::max(value, 4); }

// A part of the source picture copied one to one to the same size elsewhere.
void CopyPart(Canvas& target, const RECT& to, const Bitmap& source, const RECT& from) {
  // An empty or inverted target copies nothing.
  if (to.right <= to.left || to.bottom <= to.top) return;
  BitBlt(target.Handle(), to.left, to.top, to.right - to.left, to.bottom - to.top, source.SourceDC(), from.left,
         from.top, SRCCOPY);
}

// The bands between a border and the client area vanish or turn upside down once the border
// is as wide as the frame (WinXP's 3 pixels); the system would still fill one row of such a
// rectangle, over the border.
bool IsEmptyBand(const RECT& band) { return band.right <= band.left || band.bottom <= band.top; }

void FillBand(Canvas& canvas, const RECT& band, TColor color) {
  if (!IsEmptyBand(band)) FillRectColor(canvas, band, color);
}

}  // namespace

void TsuiForm::PaintFrame() {
  // A minimised window shows no frame, so it is not painted.
  if (closing_ || !host_ || !host_->HandleAllocated() || IsIconic(host_->Handle())) return;
  const WindowDC dc(host_->Handle());
  PaintFrameTo(dc.Get());
}

void TsuiForm::PaintFrameTo(HDC dc) {
  if (closing_ || !host_ || !host_->HandleAllocated()) return;
  RECT bounds;
  // Width and height come from the window rectangle, so both paths draw in window coordinates with
  // 0,0 at the window's top-left corner.
  GetWindowRect(host_->Handle(), &bounds);
  ::Canvas canvas(dc);
  if (uses_file_theme_) {
    PaintFileThemeFrame(canvas, bounds.right - bounds.left, bounds.bottom - bounds.top);
  } else {
    PaintBuiltInFrame(canvas, bounds.right - bounds.left, bounds.bottom - bounds.top);
  }
}

void TsuiForm::FillMenuBarBand(::Canvas& canvas, const RECT& band) {
  if (IsEmptyBand(band)) return;
  // Equal colours give a solid band; otherwise the band is a vertical gradient between
  // MenuBarColor and MenuBarToColor.
  if (menu_bar_color_ == menu_bar_to_color_) {
    FillRectColor(canvas, band, menu_bar_color_);
  } else {
    FillGradientVertical(canvas, band, menu_bar_color_, menu_bar_to_color_);
  }
}

void TsuiForm::PaintBuiltInFrame(::Canvas& canvas, int w, int h) {
  const int bw = border_width_;
  const int t = TitleBarTotalHeight();
  // The menu bar's height counts only while the bar is shown; it moves down the row where the
  // plain side bands start.
  const int mb = menu_bar_ && menu_bar_->Visible() ? menu_bar_->Height() : 0;
  if (TitleBarVisible() && title_bar_->HasStandardSections()) {
    const Bitmap* left = title_bar_->GetFrameImage(0);
    const Bitmap* right = title_bar_->GetFrameImage(1);
    const Bitmap* client = title_bar_->GetFrameImage(2);
    if (left && right && client) {
      Bitmap strip;
      // With a one-pixel border the strip is two columns wide. The left picture's first two
      // columns go to x 1..2, and the right picture's last two go to x w-3..w-2.
      if (bw < 3) {
        // The columns between the border and the title bar continue the title pictures.
        strip.SetSize(3 - bw, left->Height());
        strip.Canvas().Draw(0, 0, *left);
        canvas.Draw(bw, 0, strip);
        if (right->Width() >= 3) {
          strip.Canvas().Draw(2 - right->Width(), 0, *right);
        } else {
          strip.Canvas().StretchDraw({0, 0, strip.Width(), strip.Height()}, *right);
        }
        canvas.Draw(w - 3, 0, strip);
      }
      // So do the three rows above it, whatever the border width: a wide border covers
      // only their ends.
      strip.SetSize(w - 5, 3);
      // The strip is drawn at window x 2, so drawing left at -2 and right at right_at puts both
      // pictures at the window's own edges. For example, w 400 and a 20-pixel right picture give
      // right_at 378 (window x 380..400), and the client picture is stretched between the two.
      const int right_at = w - 5 - right->Width() + 3;
      strip.Canvas().Draw(-2, 0, *left);
      strip.Canvas().Draw(right_at, 0, *right);
      strip.Canvas().StretchDraw({left->Width() - 2, 0, right_at, client->Height()}, *client);
      canvas.Draw(2, 0, strip);
    }
    const int r = RoundCorner();
    // The two top corner arcs are traced in the border colour only for a one-pixel border with
    // radius 11.
    if (bw == 1 && r == 11) {
      canvas.Pen().SetColor(border_color_);
      canvas.Arc(w - 2 * r + 1, -1, w + 1, 2 * r - 1, w + 1, r - 1, w - r + 1, -1);
      canvas.Arc(-1, -1, 2 * r - 1, 2 * r - 1, r - 1, -1, -1, r - 1);
    }
  }
  // Without a title bar the top edge is one border row over two rows of panel colour.
  if (!TitleBarVisible()) {
    FillRectColor(canvas, {0, 0, w, 1}, border_color_);
    FillRectColor(canvas, {bw, 1, w - bw, 3}, Color());
  }
  FillRectColor(canvas, {0, 0, bw, h}, border_color_);
  FillRectColor(canvas, {0, h - bw, w, h}, border_color_);
  FillRectColor(canvas, {w - bw, 0, w, h}, border_color_);
  // A border of 4 or more covers every band below, so they are skipped.
  if (bw >= 4) return;
  // The bands follow a 3-column side and 2-row bottom frame. With bw 1 and h 300, the bottom band
  // is row 298 and the side bands are columns 1..2 and w-3..w-2.
  FillBand(canvas, {bw, h - 2, w - bw, h - bw}, Color());
  FillBand(canvas, {bw, t + mb, 3, h - bw}, Color());
  FillBand(canvas, {w - 3, t + mb, w - bw, h - bw}, Color());
  // Only the rows beside the menu bar are painted in the menu-bar colours, because the plain side
  // bands start below them.
  if (mb > 0) {
    FillMenuBarBand(canvas, {bw, t, 3, t + mb});
    FillMenuBarBand(canvas, {w - 3, t, w - bw, t + mb});
  }
}

void TsuiForm::PaintFileThemeFrame(::Canvas& canvas, int w, int h) {
  TsuiFileTheme& theme = *file_theme_;
  const int t = TitleBarTotalHeight();
  const int mb = menu_bar_ && menu_bar_->Visible() ? menu_bar_->Height() : 0;
  const TColor form_color = theme.GetColor(keys::kFormColor);
  if (TitleBarVisible() && title_bar_->HasStandardSections()) {
    const Bitmap& image = *title_bar_->GetFrameImage(-2);
    const int left = AtLeastFour(left_border_width_);
    const int right = AtLeastFour(right_border_width_);
    CopyPart(canvas, {0, 0, left, image.Height()}, image, {0, 0, left, image.Height()});
    // The left and right blocks run the full image height, while only the top 3 rows are copied
    // across the whole image width.
    CopyPart(canvas, {0, 0, image.Width(), 3}, image, {0, 0, image.Width(), 3});
    CopyPart(canvas, {w - right, 0, w, image.Height()}, image,
             {image.Width() - right, 0, image.Width(), image.Height()});
  }
  // The side pictures end where the bottom strip starts: h 300 with a 6-row bottom border gives
  // 294.
  const int side_bottom = h - bottom_border_height_;
  const auto side = [&](int key, bool at_left) {
    const Bitmap* picture = theme.GetBitmap(key);
    const int width = picture ? picture->Width() : 0;
    if (picture) {
      canvas.StretchDraw(at_left ? RECT{0, t, width, side_bottom} : RECT{w - width, t, w, side_bottom}, *picture);
    }
    // A side picture 4 or more pixels wide reaches the client area by itself, so no band is
    // filled.
    if (width >= 4) return;
    // A narrow side picture leaves a band up to the client area.
    const RECT band = at_left ? RECT{width, t, 4, side_bottom} : RECT{w - 4, t, w - width, side_bottom};
    FillRectColor(canvas, band, form_color);
    // The band's rows beside the menu bar are painted over in the menu-bar colours.
    if (mb > 0) FillMenuBarBand(canvas, {band.left, t, band.right, t + mb});
  };
  side(keys::kLeftBorder, true);
  side(keys::kRightBorder, false);

  // The bottom strip is rebuilt at the current window width on every paint.
  ComposeBottomImage(w);
  // When the bottom needs a region, its area is first filled with the form colour and the image is
  // drawn over it; otherwise the image is copied one to one.
  if (bottom_needs_region_) {
    FillRectColor(canvas, {0, side_bottom, w, h}, form_color);
    canvas.Draw(0, side_bottom, bottom_image_);
  } else {
    CopyPart(canvas, {0, side_bottom, w, side_bottom + bottom_image_.Height()}, bottom_image_,
             {0, 0, w, bottom_image_.Height()});
  }
  // A bottom border under 4 rows leaves a gap up to the client area: h 300 with 2 rows fills rows
  // 296..297 between the side borders.
  if (bottom_border_height_ < 4) {
    FillRectColor(canvas, {left_border_width_, h - 4, w - right_border_width_, side_bottom}, form_color);
  }
}

void TsuiForm::ComposeBottomImage(int width) {
  TsuiFileTheme& theme = *file_theme_;
  const Bitmap* first = theme.GetBitmap(keys::kBottomBorder1);
  // Without a first bottom picture the image is emptied, and the one-to-one copy of it then draws
  // nothing.
  if (!first) {
    bottom_image_.SetSize(0, 0);
    return;
  }
  bottom_image_.SetSize(width, first->Height());
  ::Canvas& target = bottom_image_.Canvas();
  const Bitmap* middle = theme.GetBitmap(keys::kBottomBorder1 + 1);
  const Bitmap* last = theme.GetBitmap(keys::kBottomBorder1 + 2);
  // Three separate pictures are used only when the theme asks for them and both extra keys exist.
  // A width of 400 with 10- and 12-pixel ends stretches the middle over x 10..388.
  if (theme.GetBoolean(keys::kBottomThreeSections) && middle && last) {
    target.Draw(0, 0, *first);
    target.Draw(width - last->Width(), 0, *last);
    target.StretchDraw({first->Width(), 0, width - last->Width(), first->Height()}, *middle);
  } else {
    // Otherwise DrawThreePartBitmap spreads the first picture over the whole width, with
    // region_trans_color_ passed to it.
    DrawThreePartBitmap(*first, target, {0, 0, width, first->Height()}, region_trans_color_, false);
  }
}
