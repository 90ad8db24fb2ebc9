/*
 * Measures and paints single owner-drawn menu items for both skinned menus. DrawSkinMenuItem may
 * first frame the menu's window. It then either paints a separator and stops, or paints the
 * background, sets the font, draws the caption and shortcut, and puts the check mark and image on
 * top. Every step reads only the SkinMenuStyle passed in. The MacOS style swaps colour fills for
 * stretched pictures, and right to left, the bar and the image column move to the right edge.
 */
#include "controls/skin_menu_item.h"

#include <algorithm>
#include <string>

#include "skin/builtin_style_table.h"
#include "skin/file_theme.h"
#include "skin/fill_drawing.h"
#include "skin/menu_setup.h"
#include "skin/style_resolution.h"
#include "skin/window_drawing.h"
#include "toolkit/graphics/bitmap.h"

namespace {

// An item's width is the caption plus shortcut plus bar plus this value; for example, a 60-pixel
// caption, a 30-pixel shortcut and a 20-pixel bar give 150.
constexpr int kExtraWidth = 40;      // room for the check mark, the image and the gaps
constexpr int kCaptionIndent = 4;    // between the bar and the caption
constexpr int kShortCutMargin = 16;  // right of the shortcut, where the sub-menu arrow goes
constexpr int kImageInset = 4;       // image column from the item's near edge
// Right to left, a 16-pixel image that starts 20 pixels from the right edge ends 4 pixels in,
// which mirrors kImageInset.
constexpr int kImageColumnFromRight = 20;
constexpr int kImageTop = 3;
constexpr int kThemeFormColor = 2;
constexpr TColor kDisabledTextColor = clGray;

bool HasImage(const TMenuItem& item, const ImageList* images) {
  // A negative index means the item has no image, and an index past the list's end is treated the
  // same way.
  return images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count();
}

void DrawLeftBar(const SkinMenuStyle& style, Canvas& canvas, const RECT& rect, bool left_to_right) {
  const RECT bar = left_to_right ? RECT{rect.left, rect.top, rect.left + style.bar_width, rect.bottom}
                                 : RECT{rect.right - style.bar_width, rect.top, rect.right, rect.bottom};
  // Equal end colours give a plain fill instead of a gradient.
  if (style.bar_color == style.bar_to_color) {
    FillRectColor(canvas, bar, style.bar_color);
  } else {
    FillGradientHorizontal(canvas, bar, style.bar_color, style.bar_to_color);
  }
}

// The bar (when there is one) and the item colour beside it.
void DrawPlainBackground(const SkinMenuStyle& style, Canvas& canvas, const RECT& rect, bool left_to_right) {
  // A zero bar width skips the bar, and the item colour then fills the whole rectangle.
  if (style.bar_width > 0) DrawLeftBar(style, canvas, rect, left_to_right);
  const RECT rest = left_to_right ? RECT{rect.left + style.bar_width, rect.top, rect.right, rect.bottom}
                                  : RECT{rect.left, rect.top, rect.right - style.bar_width, rect.bottom};
  FillRectColor(canvas, rest, style.color);
}

void DrawFlatFrame(const SkinMenuStyle& style, Canvas& canvas) {
  // The frame goes on the window that owns the item's drawing context; without one, nothing is
  // framed.
  const HWND window = WindowFromDC(canvas.Handle());
  if (!window) return;
  TsuiUIStyle effective;
  // The line uses the theme's form colour when the theme is resolved, otherwise the built-in
  // table's colour.
  const TColor line = ResolveUIStyle(style.file_theme, style.ui_style, effective)
                          ? style.file_theme->GetColor(kThemeFormColor)
                          : GetBuiltInColor(effective, kFormColor);
  DrawMenuShadowFrame(window, clBlack, line);
}

void DrawSeparator(const SkinMenuStyle& style, Canvas& canvas, const RECT& rect, bool left_to_right) {
  // The MacOS separator is a stretched picture, with no bar or line.
  if (style.ui_style == TsuiUIStyle::MacOS) {
    StretchMacMenuSeparator(canvas, rect);
    return;
  }
  DrawPlainBackground(style, canvas, rect, left_to_right);
  // The line is drawn after the background, so it lies on top of the bar and the item colour.
  DrawMenuSeparatorLine(canvas, rect, style.separator_color, left_to_right, style.bar_width);
}

void DrawBackground(const SkinMenuStyle& style, Canvas& canvas, const RECT& rect, bool highlighted,
                    bool left_to_right) {
  const bool mac = style.ui_style == TsuiUIStyle::MacOS;
  if (highlighted) {
    if (mac) {
      StretchMacMenuSelect(canvas, rect);
    } else {
      // The selection fills the whole rectangle, bar included, and the frame is drawn after the
      // fill so it stays visible.
      FillRectColor(canvas, rect, style.selected_color);
      FrameRectColor(canvas, rect, style.selected_border_color);
    }
  } else if (mac) {
    StretchMacMenuItem(canvas, rect);
  } else {
    DrawPlainBackground(style, canvas, rect, left_to_right);
  }
}

void SelectFont(const SkinMenuStyle& style, const TMenuItem& item, Canvas& canvas, bool selected) {
  Font& font = canvas.Font();
  if (style.use_system_font) {
    CreateMenuFont(font);
  } else {
    font.SetName(style.font_name);
    font.SetSize(style.font_size);
    font.SetCharset(style.font_charset);
  }
  // The default item is shown in bold.
  font.SetBold(item.Default());
  // The disabled grey wins over the selected colour.
  font.SetColor(!item.Enabled() ? kDisabledTextColor : selected ? style.selected_font_color : style.font_color);
  // A clear brush keeps the text from painting over the bar or the gradient behind it.
  canvas.Brush().SetStyle(BrushStyle::bsClear);
}

void DrawTexts(const SkinMenuStyle& style, const TMenuItem& item, Canvas& canvas, const RECT& rect,
               bool left_to_right) {
  // Right to left, the caption ends where the bar begins, as it starts after the bar left
  // to right: over the bar it would cover the check mark and the image.
  RECT caption = left_to_right
                     ? RECT{rect.left + style.bar_width + kCaptionIndent, rect.top, rect.right, rect.bottom}
                     : RECT{rect.left, rect.top, rect.right - style.bar_width - kCaptionIndent, rect.bottom};
  // Right to left, the caption is right-aligned against the bar.
  canvas.DrawText(item.Caption(), caption,
                  (left_to_right ? 0u : static_cast<UINT>(DT_RIGHT)) | DT_SINGLELINE | DT_VCENTER);
  const std::string shortcut = ShortCutToText(item.ShortCut());
  // Items without a shortcut stop after the caption.
  if (shortcut.empty()) return;
  const int shortcut_width = canvas.TextWidth(shortcut);
  // Left to right, the shortcut starts at right − width − 16, so it ends 16 pixels before the
  // edge; for example, right 200 and width 40 give 144 to 184. Right to left, it starts just after
  // the caption indent.
  RECT place = left_to_right ? RECT{rect.right - shortcut_width - kShortCutMargin, rect.top, rect.right, rect.bottom}
                             : RECT{rect.left + style.bar_width + kCaptionIndent, rect.top, rect.right, rect.bottom};
  canvas.DrawText(shortcut, place, DT_SINGLELINE | DT_VCENTER);
}

void DrawMarks(const SkinMenuStyle& style, const SkinMenuImages& images, const TMenuItem& item, Canvas& canvas,
               const RECT& rect, bool left_to_right) {
  const int x = left_to_right ? rect.left + kImageInset : rect.right - kImageColumnFromRight;
  const bool has_image = HasImage(item, images.images);
  if (item.Checked()) {
    if (has_image) {
      // A checked item with an image gets a black box from x−2 to x+17, filled with the selection
      // colour, behind the 16-pixel image instead of the check mark.
      FrameRectColor(canvas, {x - 2, rect.top + 1, x + 17, rect.top + 20}, clBlack);
      FillRectColor(canvas, {x - 1, rect.top + 2, x + 16, rect.top + 19}, style.selected_color);
    } else if (images.check_marks) {
      // Cell 0 of the check mark list is the mark, greyed when the item is disabled.
      images.check_marks->Draw(canvas, x, rect.top + kImageTop, 0, item.Enabled());
    }
  }
  // The image is drawn last, over the checked box.
  if (has_image) images.images->Draw(canvas, x, rect.top + kImageTop, item.ImageIndex(), item.Enabled());
}

}  // namespace

void MeasureSkinMenuItem(const SkinMenuStyle& style, const TMenuItem& item, Canvas& canvas, int& width, int& height) {
  const SIZE caption = canvas.TextExtent(item.Caption());
  // Separators take the style's height; other items are at least menu_item_height and grow when
  // the caption's font is taller.
  height = item.IsLine() ? style.separator_height : std::max<int>(caption.cy, style.menu_item_height);
  width = caption.cx + canvas.TextWidth(ShortCutToText(item.ShortCut())) + style.bar_width + kExtraWidth;
}

void DrawSkinMenuItem(const SkinMenuStyle& style, const SkinMenuImages& images, const TMenuItem& item, Canvas& canvas,
                      RECT rect, bool selected, bool left_to_right) {
  // The window frame is drawn again with every item that is painted.
  if (style.flat_menu) DrawFlatFrame(style, canvas);
  if (item.IsLine()) {
    DrawSeparator(style, canvas, rect, left_to_right);
    return;
  }
  // A disabled item cannot be chosen, so it never shows as chosen.
  DrawBackground(style, canvas, rect, selected && item.Enabled(), left_to_right);
  // The font has to be set before the texts, and the marks come last so that they sit on the
  // background.
  SelectFont(style, item, canvas, selected);
  DrawTexts(style, item, canvas, rect, left_to_right);
  DrawMarks(style, images, item, canvas, rect, left_to_right);
}

void AddMenuCheckMark(ImageList& list) {
  Bitmap mark;
  try {
    // The mark is read from the resources of the running program's own module.
    mark.LoadFromResourceName(GetModuleHandleA(nullptr), "MENU_CHECKED");
  } catch (const ResourceNotFoundError&) {
    return;
  }
  // White pixels become transparent in the mask.
  list.AddMasked(mark, clWhite);
}

