/*
 * Title bar control of a skinned form. It holds sections (pictures laid out left, right or across
 * the middle) and caption buttons. SetUIStyle rebuilds the sections from built-in bitmaps or from
 * a file theme's title pictures, restyles the buttons and the window popup menu, sets the font
 * colour and takes the bar's height from the first section. Free notifications on the theme and on
 * the control-box menus let Notification clear pointers to freed components. The bar reaches its
 * form through HostForm, and asks it for the frame inset with kFrameInsetQuery.
 */
#include "frame/title_bar.h"

#include <windows.h>

#include "frame/frame_messages.h"
#include "frame/title_bar_popup_menu.h"
#include "frame/title_bar_theme_keys.h"
#include "skin/builtin_bitmaps.h"
#include "skin/file_theme.h"
#include "skin/style_resolution.h"
#include "skin/ui_style_property.h"
#include "toolkit/components/color_property.h"
#include "toolkit/forms/application.h"

namespace keys = title_bar_keys;

TsuiTitleBar::TsuiTitleBar(TComponent* owner)
    : TCustomControl(owner),
      ui_style_(GetFormUIStyle(owner)),
      sections_(this, [this] { Repaint(); }),
      buttons_(this),
      popup_menu_(std::make_unique<TsuiTitleBarPopupMenu>(*this)) {
  Font().SetName("Tahoma");
  Font().SetBold(true);
  Font().SetColor(clWhite);
  SetAlign(TAlign::alTop);
  // Four buttons are added in this order: control box, close, maximise, minimise.
  for (const auto type : {TsuiTitleBarBtnType::suiControlBox, TsuiTitleBarBtnType::suiClose,
                          TsuiTitleBarBtnType::suiMax, TsuiTitleBarBtnType::suiMin}) {
    buttons_.Add().SetButtonType(type);
  }
  // The style is applied at once, so a new bar already has sections and a height.
  SetUIStyle(ui_style_);
}

TsuiTitleBar::~TsuiTitleBar() {
  if (file_theme_) file_theme_->RemoveFreeNotification(this);
  for (int i = 0; i < buttons_.Count(); ++i) {
    if (TPopupMenu* menu = buttons_.Item(i).ControlBoxMenu()) menu->RemoveFreeNotification(this);
  }
}

const ClassInfo& TsuiTitleBar::ClassInfo() const {
  // The property table is built once, on the first call. Sections and Buttons are read through
  // clear and add pairs instead of a setter.
  static const ::ClassInfo info(
      "TsuiTitleBar", &TCustomControl::ClassInfo(),
      {BooleanProperty<TsuiTitleBar>("Custom", &TsuiTitleBar::Custom, &TsuiTitleBar::SetCustom),
       ReferenceProperty<TsuiTitleBar, TsuiFileTheme>("FileTheme", &TsuiTitleBar::FileTheme,
                                                      &TsuiTitleBar::SetFileTheme),
       EnumProperty<TsuiTitleBar>("UIStyle", kUIStyleNames, &TsuiTitleBar::UIStyle, &TsuiTitleBar::SetUIStyle),
       BooleanProperty<TsuiTitleBar>("AutoSize", &TsuiTitleBar::AutoSize, &TsuiTitleBar::SetAutoSize),
       CollectionProperty<TsuiTitleBar>("Sections", &TsuiTitleBar::ClearSectionItems, &TsuiTitleBar::AddSectionItem),
       CollectionProperty<TsuiTitleBar>("Buttons", &TsuiTitleBar::ClearButtonItems, &TsuiTitleBar::AddButtonItem),
       IntegerProperty<TsuiTitleBar>("ButtonInterval", &TsuiTitleBar::ButtonInterval,
                                     &TsuiTitleBar::SetButtonInterval),
       BooleanProperty<TsuiTitleBar>("FormActive", &TsuiTitleBar::FormActive, &TsuiTitleBar::SetFormActive),
       IntegerProperty<TsuiTitleBar>("LeftBtnXOffset", &TsuiTitleBar::LeftBtnXOffset,
                                     &TsuiTitleBar::SetLeftBtnXOffset),
       IntegerProperty<TsuiTitleBar>("RightBtnXOffset", &TsuiTitleBar::RightBtnXOffset,
                                     &TsuiTitleBar::SetRightBtnXOffset),
       BooleanProperty<TsuiTitleBar>("DrawAppIcon", &TsuiTitleBar::DrawAppIcon, &TsuiTitleBar::SetDrawAppIcon),
       IntegerProperty<TsuiTitleBar>("RoundCorner", &TsuiTitleBar::RoundCorner, &TsuiTitleBar::SetRoundCorner),
       IntegerProperty<TsuiTitleBar>("RoundCornerBottom", &TsuiTitleBar::RoundCornerBottom,
                                     &TsuiTitleBar::SetRoundCornerBottom),
       ColorProperty<TsuiTitleBar>("InactiveCaptionColor", &TsuiTitleBar::InactiveCaptionColor,
                                   &TsuiTitleBar::SetInactiveCaptionColor),
       EventMember<TsuiTitleBar, TsuiTitleBarButtonClickEvent>("OnCustomBtnsClick", &TsuiTitleBar::OnCustomBtnsClick),
       EventMember<TsuiTitleBar, TsuiTitleBarButtonClickEvent>("OnHelpBtnClick", &TsuiTitleBar::OnHelpBtnClick),
       EventMember<TsuiTitleBar, TsuiTitleBarButtonClickEvent2>("OnMinClick", &TsuiTitleBar::OnMinClick),
       EventMember<TsuiTitleBar, TsuiTitleBarButtonClickEvent2>("OnMaxClick", &TsuiTitleBar::OnMaxClick)});
  return info;
}

void TsuiTitleBar::SetFileTheme(TsuiFileTheme* theme) {
  // The old theme stops notifying only when it is being replaced. The new theme is registered even
  // when it is the same one.
  if (file_theme_ && file_theme_ != theme) file_theme_->RemoveFreeNotification(this);
  file_theme_ = theme;
  if (theme) theme->FreeNotification(this);
  // The flag keeps SetUIStyle from changing the font colour while a theme is being applied.
  applying_file_theme_ = true;
  SetUIStyle(ui_style_);
  applying_file_theme_ = false;
}

void TsuiTitleBar::SetUIStyle(TsuiUIStyle style) {
  ui_style_ = style;
  // A custom bar keeps the sections and buttons it was given; only the style value is recorded.
  if (custom_) return;
  // Sections are rebuilt from scratch, so repeated calls do not pile them up.
  sections_.Clear();
  uses_file_theme_ = ResolveUIStyle(file_theme_, style, effective_style_);
  if (uses_file_theme_) {
    ApplyFileThemeLayout();
  } else {
    ApplyBuiltInLayout(effective_style_);
  }
  for (int i = 0; i < buttons_.Count(); ++i) buttons_.Item(i).SetUIStyle(effective_style_);
  popup_menu_->SetUIStyle(effective_style_);
  popup_menu_->SetFileTheme(file_theme_);
  // The MacOS style gets a black caption, a file theme its title font colour, and the other
  // built-in styles white.
  if (!applying_file_theme_) {
    if (style == TsuiUIStyle::MacOS) {
      Font().SetColor(clBlack);
    } else if (uses_file_theme_) {
      Font().SetColor(file_theme_->GetColor(keys::kTitleFontColor));
    } else {
      Font().SetColor(clWhite);
    }
  }
  // Auto size is switched on every time, which sets the height from the new first section.
  SetAutoSize(true);
  Repaint();
}

void TsuiTitleBar::ApplyBuiltInLayout(TsuiUIStyle style) {
  struct Part {
    int element;
    TsuiTitleBarAlign align;
    bool auto_size;
  };
  // Left and right pictures keep their own width, and the client picture fills the space between
  // them.
  for (const Part part : {Part{kTitleLeftImage, TsuiTitleBarAlign::suiLeft, true},
                          Part{kTitleRightImage, TsuiTitleBarAlign::suiRight, true},
                          Part{kTitleClientImage, TsuiTitleBarAlign::suiClient, false}}) {
    TsuiTitleBarSection& section = sections_.Add();
    Picture picture;
    LoadBuiltInBitmap(style, part.element, &picture.Bitmap());
    section.SetPicture(picture);
    if (part.auto_size) section.SetAutoSize(true);
    section.SetAlign(part.align);
  }
  left_btn_x_offset_ = GetBuiltInInteger(style, kTitleLeftButtonOffsetX);
  right_btn_x_offset_ = GetBuiltInInteger(style, kTitleRightButtonOffsetX);
  // On a skinned form buttons sit 3 pixels higher, matching the 3 pixels taken off the bar's
  // height in SetAutoSize.
  button_top_ = GetBuiltInInteger(style, kTitleButtonTop) - (IsOnSkinnedForm() ? 3 : 0);
  icon_top_ = button_top_;
  back_color_ = clBlack;
  if (TForm* host = HostForm()) {
    host->SetMinWidth(GetBuiltInInteger(style, kFormMinWidth));
    host->SetMinHeight(50);
  }
  round_corner_ = GetBuiltInInteger(style, kFormRoundCorner);
  // Built-in styles keep square bottom corners.
  round_corner_bottom_ = 0;
}

void TsuiTitleBar::ApplyFileThemeLayout() {
  TsuiFileTheme& theme = *file_theme_;
  five_sections_ = theme.GetBoolean(keys::kFiveSections);
  trans_color_ = theme.GetColor(keys::kTransColor);
  // The title pictures are under consecutive keys starting at kTitleBar1, and number counts from
  // 1.
  const auto add = [&](int number) -> TsuiTitleBarSection& {
    TsuiTitleBarSection& section = sections_.Add();
    Picture picture;
    picture.SetBitmap(theme.GetBitmap(keys::kTitleBar1 + number - 1));
    section.SetPicture(picture);
    return section;
  };
  // Three-section layout: 1 keeps its width, 2 fills the space and 3 keeps its width on the right.
  // Five-section layout: 2 is the caption section, 4 fills the space and 5 keeps its width on the
  // right.
  add(1).SetAutoSize(true);
  TsuiTitleBarSection& second = add(2);
  if (five_sections_) {
    second.SetCapSec(true);
  } else {
    second.SetAlign(TsuiTitleBarAlign::suiClient);
  }
  TsuiTitleBarSection& third = add(3);
  third.SetAutoSize(true);
  if (!five_sections_) third.SetAlign(TsuiTitleBarAlign::suiRight);
  if (five_sections_) {
    add(4).SetAlign(TsuiTitleBarAlign::suiClient);
    TsuiTitleBarSection& fifth = add(5);
    fifth.SetAutoSize(true);
    fifth.SetAlign(TsuiTitleBarAlign::suiRight);
  }
  left_btn_x_offset_ = theme.GetInteger(keys::kIconPosX);
  right_btn_x_offset_ = theme.GetInteger(keys::kButtonPosX);
  Bitmap* strip = theme.GetBitmap(keys::kTitleButtons);
  // The button strip is converted to 24-bit pixels.
  if (strip) strip->SetPixelFormat(PixelFormat::pf24bit);
  button_top_ = theme.GetInteger(keys::kButtonPosY);
  icon_top_ = theme.GetInteger(keys::kIconPosY);
  caption_top_ = theme.GetInteger(keys::kCaptionTop);
  back_color_ = theme.GetColor(keys::kFormColor);
  if (IsOnSkinnedForm()) {
    button_top_ -= 3;
    icon_top_ -= 3;
  }
  if (TForm* host = HostForm()) {
    const auto width_of = [&](int number) {
      const Bitmap* picture = theme.GetBitmap(keys::kTitleBar1 + number - 1);
      return picture ? picture->Width() : 0;
    };
    // A right cap also has to hold the button row.
    const auto right_part = [&](int number) {
      // The strip holds 18 equal-width pictures. A 342-pixel strip gives 19 per button, so 4
      // buttons with an offset of 10 need 86 pixels, which wins over a 60-pixel right cap.
      const int button_width = strip ? strip->Width() / 18 : 0;
      return std::max(width_of(number), button_width * buttons_.Count() + right_btn_x_offset_);
    };
    // Five sections need pictures 1 and 3, the right part of 5 and 16 more pixels. Three sections
    // need picture 1 and the right part of 3.
    host->SetMinWidth(five_sections_ ? width_of(1) + width_of(3) + right_part(5) + 16 : width_of(1) + right_part(3));
  }
}

void TsuiTitleBar::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  // With no sections, auto size stays off and the height is left unchanged.
  if (sections_.Count() == 0) {
    auto_size_ = false;
    return;
  }
  // A 30-pixel first picture gives a height of 27 on a skinned form and 30 elsewhere, never less
  // than 0.
  SetHeight(std::max(sections_.Item(0).Picture().Height() - (IsOnSkinnedForm() ? 3 : 0), 0));
}

void TsuiTitleBar::SetSections(const TsuiTitleBarSections& sections) {
  sections_.Assign(sections);
  Repaint();
}

void TsuiTitleBar::SetButtons(const TsuiTitleBarButtons& buttons) {
  buttons_.Assign(buttons);
  Repaint();
}

void TsuiTitleBar::SetButtonInterval(int interval) {
  button_interval_ = interval;
  Repaint();
}

void TsuiTitleBar::SetFormActive(bool active) {
  form_active_ = active;
  Repaint();
}

void TsuiTitleBar::SetLeftBtnXOffset(int offset) {
  left_btn_x_offset_ = offset;
  Repaint();
}

void TsuiTitleBar::SetRightBtnXOffset(int offset) {
  right_btn_x_offset_ = offset;
  Repaint();
}

void TsuiTitleBar::SetDrawAppIcon(bool draw) {
  draw_app_icon_ = draw;
  Repaint();
}

void TsuiTitleBar::SetInactiveCaptionColor(TColor color) {
  inactive_caption_color_ = color;
  Repaint();
}

Bitmap* TsuiTitleBar::GetFrameImage(int which, Bitmap* unchanged) {
  if (which == -1) return &frame_image_;
  if (which == -2) return &frame_image_on_back_;
  // -1 and -2 select the two frame images. Section indexes are honoured only when there are more
  // than two sections, and otherwise the caller's fallback comes back.
  if (which >= 0 && which < sections_.Count() && sections_.Count() > 2) {
    if (Bitmap* picture = sections_.Item(which).PictureBitmap()) return picture;
  }
  return unchanged;
}

bool TsuiTitleBar::HasStandardSections() const { return sections_.Count() == 3 || sections_.Count() == 5; }

bool TsuiTitleBar::IsOnSkinnedForm() const {
  const TWinControl* parent = Parent();
  // Either an exact class-name match or inheritance from TsuiForm counts.
  return parent && (parent->ClassName() == "TsuiForm" || parent->ClassInfo().InheritsFrom("TsuiForm"));
}

void TsuiTitleBar::UpdateMaxButtonPictures() {
  for (int i = 0; i < buttons_.Count(); ++i) {
    if (buttons_.Item(i).ButtonType() == TsuiTitleBarBtnType::suiMax) buttons_.Item(i).UpdateMaxPicture();
  }
}

TForm* TsuiTitleBar::HostForm() const {
  // The nearest TForm up the parent chain is the host.
  for (TWinControl* parent = Parent(); parent; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) return form;
  }
  return nullptr;
}

int TsuiTitleBar::FrameInset() {
  TForm* host = HostForm();
  if (!host || !host->HandleAllocated()) return 0;
  // The form's window hook answers this message with its computed inset, and the answer is 0 while
  // the host has no window handle.
  return static_cast<int>(SendMessageA(host->Handle(), kFrameInsetQuery, 0, 0));
}

void TsuiTitleBar::PopupWindowMenu() {
  // The menu opens at the bar's lower-left corner in screen coordinates. Without a handle, the
  // client point is used as it is.
  POINT corner{0, Height()};
  if (HandleAllocated()) ClientToScreen(Handle(), &corner);
  popup_menu_->Popup(corner.x, corner.y);
}

void TsuiTitleBar::MinimizeHost() {
  bool allow = true;
  // The handler can cancel by clearing allow.
  if (OnMinClick) OnMinClick(this, allow);
  TForm* host = HostForm();
  if (!allow || !host) return;
  // The main form is minimised through WM_SYSCOMMAND, and any other form through its window state.
  if (host == Application().MainForm()) {
    SendMessageA(host->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else {
    host->SetWindowState(TWindowState::wsMinimized);
  }
}

void TsuiTitleBar::Notification(TComponent* component, Operation operation) {
  if (operation == Operation::Remove && component) {
    for (int i = 0; i < buttons_.Count(); ++i) {
      TsuiTitleBarButton& button = buttons_.Item(i);
      if (button.ControlBoxMenu() == component) button.ForgetControlBoxMenu();
    }
    if (component == file_theme_) {
      file_theme_ = nullptr;
      // Losing the theme falls back to the DeepBlue built-in style.
      SetUIStyle(TsuiUIStyle::DeepBlue);
    }
  }
  // The base class is notified of every operation, not only removals.
  TCustomControl::Notification(component, operation);
}
