/*
 * Applies a UI style to the skinned form and passes it on to the parts that draw it.
 * ResolveUIStyle decides whether the file theme or a built-in style is in effect. One of two Apply
 * methods then fills the border sizes, colours and region settings that UpdateRegion and the frame
 * painting read later. After that the title bar, main menu, menu bar and, optionally, child
 * controls are restyled. SetFileTheme moves the free-notification registration to the new theme
 * and runs SetUIStyle again with the stored style.
 */
#include "controls/main_menu.h"
#include "frame/form.h"
#include "frame/form_theme_keys.h"
#include "frame/menu_bar.h"
#include "skin/builtin_style_table.h"
#include "skin/component_styling.h"
#include "skin/file_theme.h"
#include "skin/form_state.h"
#include "skin/style_resolution.h"

namespace keys = form_keys;

void TsuiForm::SetUIStyle(TsuiUIStyle style) {
  ui_style_ = style;
  // Without a host only the style is recorded; it takes effect on the next call.
  if (!host_) return;
  // The bounds are taken before restyling so that an MDI child can be put back to them afterwards.
  const RECT host_bounds = host_->BoundsRect();
  // effective_style_ receives the style actually in force.
  uses_file_theme_ = ResolveUIStyle(file_theme_, style, effective_style_);
  if (uses_file_theme_) {
    ApplyFileThemeStyle();
  } else {
    ApplyBuiltInStyle(effective_style_);
  }
  // Setting the theme re-applies the title bar's style on its own; the style is applied
  // right after anyway, so the theme is only handed over when it changes.
  if (title_bar_->FileTheme() != file_theme_) title_bar_->SetFileTheme(file_theme_);
  title_bar_->SetUIStyle(style);
  // The region colour is made the title picture's transparent colour, so the drawn frame matches
  // the region cut from it.
  if (uses_file_theme_ && title_needs_region_) {
    // The region and the frame are cut from the title picture as the title bar has just
    // drawn it for the new theme.
    Bitmap* frame_image = title_bar_->GetFrameImage(-1);
    frame_image->SetTransparentColor(region_trans_color_);
    frame_image->SetTransparent(true);
    title_bar_->DrawFrameImage();
    title_bar_->Repaint();
  }
  if (auto* menu = dynamic_cast<TsuiMainMenu*>(menu_)) {
    menu->SetUIStyle(style);
    menu->SetFileTheme(file_theme_);
  }
  if (menu_bar_) {
    menu_bar_->SetColor(menu_bar_color_);
    menu_bar_->Invalidate();
  }
  if (auto_update_sub_) ApplyStyleToChildren(*this, style, file_theme_);
  if (HostIsMDIChild()) SetBoundsFromRect(*host_, host_bounds);
  RefreshFrame();
  // The minimum height keeps the menu bar, the title bar, the bottom border and 3 more pixels
  // visible.
  host_->SetMinHeight(MenuBarHeight() + title_bar_->Height() + bottom_border_height_ + 3);
}

void TsuiForm::ApplyBuiltInStyle(TsuiUIStyle style) {
  title_bar_->SetRoundCornerBottom(0);
  left_border_width_ = right_border_width_ = bottom_border_height_ = 0;
  title_needs_region_ = bottom_needs_region_ = false;
  // Built-in styles cut no region, but the transparent colour is still set to a fixed value.
  region_trans_color_ = 0xFF00FF;
  border_color_ = GetBuiltInColor(style, kFormBorderColor);
  border_width_ = GetBuiltInInteger(style, kFormBorderWidth);
  SetColor(GetBuiltInColor(style, kFormColor));
  menu_bar_color_ = menu_bar_to_color_ = Color();
  title_bar_->SetRoundCorner(GetBuiltInInteger(style, kFormRoundCorner));
}

void TsuiForm::ApplyFileThemeStyle() {
  TsuiFileTheme& theme = *file_theme_;
  SetColor(theme.GetColor(keys::kFormColor));
  menu_bar_color_ = theme.GetColor(keys::kMenuBarStartColor);
  menu_bar_to_color_ = theme.GetColor(keys::kMenuBarEndColor);
  // A picture the theme lacks counts as width 0.
  const auto width_of = [&](int key) {
    const Bitmap* picture = theme.GetBitmap(key);
    return picture ? picture->Width() : 0;
  };
  left_border_width_ = width_of(keys::kLeftBorder);
  right_border_width_ = width_of(keys::kRightBorder);
  // The bottom border's height comes from the picture under kBottomBorder1 alone.
  const Bitmap* bottom = theme.GetBitmap(keys::kBottomBorder1);
  bottom_border_height_ = bottom ? bottom->Height() : 0;
  region_trans_color_ = theme.GetColor(keys::kTransColor);
  title_needs_region_ = theme.GetBoolean(keys::kTitleNeedsRegion);
  bottom_needs_region_ = theme.GetBoolean(keys::kBottomNeedsRegion);
  bottom_image_.SetTransparentColor(region_trans_color_);
  // The bottom picture is drawn transparent only when the bottom of the window is cut out.
  bottom_image_.SetTransparent(bottom_needs_region_);
  region_limits_ = {theme.GetInteger(keys::kTitleRegionMinY), theme.GetInteger(keys::kTitleRegionMaxY),
                    theme.GetInteger(keys::kBottomRegionMinY), theme.GetInteger(keys::kBottomRegionMaxY)};
}

void TsuiForm::SetFileTheme(TsuiFileTheme* theme) {
  if (theme == file_theme_) return;
  // While loading, a theme whose owner is not the host enlarges the client area by 4 by 3 pixels
  // before it is applied.
  if (Loading() && theme && host_ && theme->Owner() != host_) {
    host_->SetClientSize(host_->ClientWidth() + 4, host_->ClientHeight() + 3);
  }
  // The registration moves to the new theme, so the form is told when that theme is freed.
  if (file_theme_) file_theme_->RemoveFreeNotification(this);
  file_theme_ = theme;
  if (theme) theme->FreeNotification(this);
  SetUIStyle(ui_style_);
}
