// The title bar's picture: sections, buttons, icon and caption, drawn off-screen and
// copied to the window in one step.
#include <windows.h>

#include <algorithm>

#include "frame/frame_messages.h"
#include "frame/title_bar.h"
#include "skin/fill_drawing.h"
#include "skin/text_fitting.h"
#include "toolkit/windows/system_locale.h"

namespace {

constexpr char kEllipsis[] = "...";

// The byte length of the text without its last character (a GBK pair counts as one).
std::size_t WithoutLastCharacter(const std::string& text) {
  // Steps one byte at a time, or two when a lead byte has a byte after it, so last ends on the
  // start of the final character. For "ab" followed by one two-byte character (four bytes), i runs
  // 0, 1, 2, 4 and the result is 2; a lone lead byte at the end counts as one byte.
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size();) {
    last = i;
    i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

void CopyPicture(Bitmap& target, const Picture& picture) {
  const Bitmap& source = *picture.Graphic();
  BitBlt(target.Canvas().Handle(), 0, 0, source.Width(), source.Height(), source.SourceDC(), 0, 0, SRCCOPY);
}

// The off-screen picture a paint starts from: the control's size, the caption font and a
// clear brush.
bool PrepareImage(Bitmap& image, const RECT& client, const ::Font& font) {
  // A client area with no width or height paints nothing, and the callers stop there.
  if (client.right <= 0 || client.bottom <= 0) return false;
  image.SetSize(client.right, client.bottom);
  image.Canvas().Brush().SetStyle(BrushStyle::bsClear);
  image.Canvas().Font().Assign(font);
  return true;
}

}  // namespace

// Paints only the sections, so frame_image_, frame_image_on_back_ and section_caption_ are brought
// up to date; the local image is dropped and nothing reaches the window.
void TsuiTitleBar::DrawFrameImage() {
  const RECT client = ClientRect();
  Bitmap image;
  if (PrepareImage(image, client, Font())) PaintSections(image);
}

void TsuiTitleBar::Paint() {
  const RECT client = ClientRect();
  Bitmap image;
  // Buttons go on after the sections so they cover them, and one BitBlt copies the finished
  // picture. A null canvas handle skips only the copy.
  if (!PrepareImage(image, client, Font())) return;
  PaintSections(image);
  PaintButtons(image);
  if (HDC target = Canvas().Handle()) {
    BitBlt(target, 0, 0, client.right, client.bottom, image.Canvas().Handle(), 0, 0, SRCCOPY);
  }
}

void TsuiTitleBar::PaintSections(Bitmap& image) {
  if (!Parent()) return;
  const int width = image.Width();
  const int height = image.Height();
  const int inset = FrameInset();
  int dx = 0;
  int dy = 0;
  // On a skinned form the frame picture reaches dx past each side and dy above the bar. With width
  // 200 and an inset of 4, frame_image_ is 208 wide, x starts at -4 and r at 204.
  if (IsOnSkinnedForm()) {
    dx = inset != 0 ? inset : 3;
    dy = 3;
  }
  int buttons_width = 0;
  // Counts every button, visible or not, each with its interval, as the room the caption cannot
  // use.
  for (int i = 0; i < buttons_.Count(); ++i) buttons_width += buttons_.Item(i).PicNormal().Width() + button_interval_;

  frame_image_.SetSize(width + 2 * dx, height + dy);
  frame_image_on_back_.SetSize(width + 2 * dx, height + dy);
  FillRectColor(frame_image_on_back_.Canvas(), {0, 0, frame_image_on_back_.Width(), frame_image_on_back_.Height()},
                back_color_);

  ::Canvas& canvas = image.Canvas();
  ::Canvas& frame = frame_image_.Canvas();
  int x = -dx;
  int r = width + dx;
  const TsuiTitleBarSection* client = nullptr;
  int left_width = 0;
  bool caption_drawn = false;
  for (int i = 0; i < sections_.Count(); ++i) {
    const TsuiTitleBarSection& section = sections_.Item(i);
    // A section without an image is skipped outright, even a caption section; then caption_drawn
    // stays false and PaintButtons fits the caption itself.
    if (!section.Picture().HasImage()) continue;
    const Bitmap& picture = *section.Picture().Graphic();
    if (section.CapSec()) {
      // The caption gets the bar width less the left offset, the buttons, the next section and 21
      // pixels. With width 300, offset 10, buttons 60 and next section 20, that leaves 189. The
      // section is then stretched to the fitted text plus the offset, less the last left cap's
      // width, plus 17.
      const int next_width = i + 1 < sections_.Count() ? sections_.Item(i + 1).Width() : 0;
      section_caption_ =
          FitTextWithEllipsis(canvas, Caption(), width - left_btn_x_offset_ - buttons_width - next_width - 21);
      const int w = canvas.TextWidth(section_caption_) + left_btn_x_offset_ - left_width + 17;
      canvas.StretchDraw({x, -dy, x + w, -dy + picture.Height()}, picture);
      frame.StretchDraw({x + dx, 0, x + dx + w, picture.Height()}, picture);
      x += w;
      caption_drawn = true;
      continue;
    }
    // Left caps advance x and right caps pull r back. A client section is only noted here; if
    // there are several, the last one noted is the one drawn once both ends are known.
    switch (section.Align()) {
      case TsuiTitleBarAlign::suiLeft:
        canvas.Draw(x, -dy, picture);
        frame.Draw(x + dx, 0, picture);
        x += picture.Width();
        left_width = picture.Width();
        break;
      case TsuiTitleBarAlign::suiRight:
        if (uses_file_theme_) {
          // Where the theme's cap is see-through, the form's colour shows.
          Bitmap backed;
          backed.SetSize(picture.Width(), picture.Height());
          FillRectColor(backed.Canvas(), {0, 0, picture.Width(), picture.Height()}, back_color_);
          Bitmap keyed(picture);
          keyed.SetTransparentColor(trans_color_);
          keyed.SetTransparent(true);
          backed.Canvas().Draw(0, 0, keyed);
          canvas.Draw(r - picture.Width(), -dy, backed);
        } else {
          canvas.Draw(r - picture.Width(), -dy, picture);
        }
        frame.Draw(r + dx - picture.Width(), 0, picture);
        r -= picture.Width();
        break;
      case TsuiTitleBarAlign::suiClient:
        client = &section;
        break;
    }
  }
  // Caps wider than the bar leave no room for the middle; a reversed rectangle would
  // draw it mirrored.
  if (client && r > x) {
    const Bitmap& picture = *client->Picture().Graphic();
    canvas.StretchDraw({x, -dy, r, -dy + picture.Height()}, picture);
    frame.StretchDraw({x + dx, 0, r + dx, picture.Height()}, picture);
  }
  // The back copy is back_color_ under the frame picture, so its see-through parts show that
  // colour.
  frame_image_on_back_.Canvas().Draw(0, 0, frame_image_);
  // Only a caption drawn on a skinned form notifies the parent. With no caption section the stored
  // caption is emptied, so PaintButtons fits Caption() itself.
  if (caption_drawn && IsOnSkinnedForm()) {
    Parent()->Perform(CM_TITLE_FRAME_CHANGED);
  } else if (!caption_drawn) {
    section_caption_.clear();
  }
}

void TsuiTitleBar::PaintButtons(Bitmap& image) {
  if (!Parent()) return;
  const int width = image.Width();
  const int inset = FrameInset();
  Bitmap scratch;
  if (uses_file_theme_) {
    scratch.SetPixelFormat(PixelFormat::pf24bit);
    scratch.SetTransparentColor(trans_color_);
  }
  // If GetCursorPos fails the point stays at -1,-1, which hits no button; hot_button_ is reset
  // each paint and set again only by the button under the pointer.
  POINT mouse{-1, -1};
  GetCursorPos(&mouse);
  if (HandleAllocated()) ScreenToClient(Handle(), &mouse);
  hot_button_ = -1;
  int control_box = -1;
  ::Canvas& canvas = image.Canvas();

  const auto draw_state = [&](const TsuiTitleBarButton& button, int index, int x, int y, const RECT& hit) {
    if (PointInRect(mouse, hit)) {
      hot_button_ = index;
      CopyPicture(scratch, mouse_is_down_ ? button.PicMouseDown() : button.PicMouseOn());
    } else {
      CopyPicture(scratch, button.PicNormal());
    }
    canvas.Draw(x, y, scratch);
  };

  // c starts at the right edge and moves left past each button in turn, with the interval plus one
  // pixel unless the button is a close button. With width 200, inset 0, right offset 5 and a close
  // button 20 wide, c becomes 174. A button that would reach past width - 1 is pulled back to
  // width - w - 1.
  int c = width + inset - right_btn_x_offset_ - 1;
  for (int i = 0; i < buttons_.Count(); ++i) {
    const TsuiTitleBarButton& button = buttons_.Item(i);
    if (!button.Visible() || !button.HasAllPictures()) continue;
    const int w = button.PicNormal().Width();
    const int h = button.PicNormal().Height();
    scratch.SetSize(w, h);
    scratch.SetTransparent(button.Transparent());
    // The control box is left out of the right-hand row and drawn afterwards at the left.
    if (button.ButtonType() == TsuiTitleBarBtnType::suiControlBox) {
      control_box = i;
      continue;
    }
    c -= button.ButtonType() == TsuiTitleBarBtnType::suiClose ? w : w + button_interval_ + 1;
    if (width < c + w + 1) c = width - w - 1;
    draw_state(button, i, c, button_top_, {c, button_top_, c + w, button_top_ + h});
  }

  int x0 = std::max(left_btn_x_offset_ - inset - 3, 0);
  if (control_box >= 0) {
    const TsuiTitleBarButton& button = buttons_.Item(control_box);
    const int w = button.PicNormal().Width();
    const int h = button.PicNormal().Height();
    const RECT hit{x0, icon_top_, x0 + w, icon_top_ + h};
    // The application icon takes 21 pixels and lights no picture, though it still sets
    // hot_button_. Otherwise the control box's own picture takes its width plus 5.
    if (draw_app_icon_) {
      if (PointInRect(mouse, hit)) hot_button_ = control_box;
      LoadAppIcon();
      app_icon_.Draw(canvas, x0 + 3, icon_top_);
      x0 += 21;
    } else {
      scratch.SetSize(w, h);
      scratch.SetTransparent(button.Transparent());
      draw_state(button, control_box, x0, icon_top_ - 1, hit);
      x0 += w + 5;
    }
  }
  // With no control box and a small left offset, the caption starts 6 pixels in.
  if (x0 == 0) x0 = 6;

  if (!form_active_) canvas.Font().SetColor(inactive_caption_color_);
  // The caption fitted by PaintSections wins. Otherwise the text must fit between x0 and c, the
  // left edge of the leftmost right button.
  const std::string text = section_caption_.empty() ? FittedCaption(canvas, c - x0) : section_caption_;
  int y = button_top_;
  if (uses_file_theme_) {
    y = caption_top_ - 3;
  } else if (effective_style_ == TsuiUIStyle::Protein) {
    y += 3;
  }
  int x = x0;
  // Right-to-left text ends 10 pixels before the first button.
  if (UseRightToLeftReading() && SystemLocaleReadsRightToLeft()) x = c - canvas.TextWidth(text) - 10;
  canvas.TextOut(x, y, text);
}

std::string TsuiTitleBar::FittedCaption(::Canvas& canvas, int space) {
  std::string text = Caption();
  if (canvas.TextWidth(text) <= space) return text;
  // Whole characters only: half a GBK pair would show as a stray glyph.
  while (!text.empty() && canvas.TextWidth(text + kEllipsis) > space) text.resize(WithoutLastCharacter(text));
  return text + kEllipsis;
}

void TsuiTitleBar::LoadAppIcon() {
  if (app_icon_loaded_) return;
  // The flag is set before loading, so one 16 by 16 load is tried only once, whether or not it
  // succeeds.
  app_icon_loaded_ = true;
  app_icon_.LoadFromResourceName(GetModuleHandleA(nullptr), "MAINICON", 16, 16);
}
