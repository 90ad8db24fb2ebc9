/*
 * Takes a form window over for skinning. The constructor checks the owner, and TakeOverHost then
 * records the host's bounds, maximised state and border style, builds the title bar and applies
 * the DeepBlue style. The window-level step runs at once when the host is not loading or already
 * has a window. That step removes the caption, hooks the window procedure and application
 * messages, and recomputes the frame. While a loading host has no window,
 * take_over_window_pending_ defers the step to CreateWnd or CreateHandleDone. ReleaseHost, called
 * from the destructor, restores the hook, caption and shape. Most remaining members forward the
 * published properties to the title bar, and ClassInfo lists them for streaming.
 */
#include "frame/form.h"

#include "controls/main_menu.h"
#include "frame/frame_messages.h"
#include "frame/menu_bar.h"
#include "skin/component_styling.h"
#include "skin/file_theme.h"
#include "skin/ui_style_property.h"
#include "toolkit/components/color_property.h"
#include "toolkit/components/published_properties.h"

namespace {

// The system's frame flags for "recompute the frame, change nothing else".
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
// Checks that the five flags combine to the value expected here, so a change to any of them shows
// at compile time.
static_assert(kFrameChanged == 0x37);

// The frame queries an MDI child's form puts to the main window (no window of ours answers
// them, so the child falls back to the default thickness).
constexpr UINT kFrameBottomQuery = 0x87D0;
constexpr UINT kFrameLeftQuery = 0x87D1;

constexpr char kAboutAddress[] = "http://www.tarn.cn";

// Maps any reported frame thickness outside 0..12 pixels to 4: 15 and -1 both become 4, while 8
// stays 8 and 0 stays 0.
int SaneFrameValue(LRESULT value) { return value < 0 || value > 12 ? 4 : static_cast<int>(value); }

// True only for a skinned form other than except that has actually taken a host over; an inert one
// (owner not a form, or a second skinned form) has no host and does not count.
bool IsActiveSkinnedForm(const TComponent* component, const TsuiForm* except) {
  const auto* form = dynamic_cast<const TsuiForm*>(component);
  return form && form != except && form->HostForm() != nullptr;
}

// Searches both the host's child controls and its owned components, so a skinned form is found
// whether it was parented by the host or only owned by it.
bool HostCarriesSkinnedForm(const TForm& host, const TsuiForm* except) {
  for (const TControl* control : host.Controls()) {
    if (IsActiveSkinnedForm(control, except)) return true;
  }
  for (const TComponent* component : host.Components()) {
    if (IsActiveSkinnedForm(component, except)) return true;
  }
  return false;
}

void SetFrameChanged(HWND window) { SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChanged); }

}  // namespace

// With a non-form owner, or a host already carrying an active skinned form, host_ and title_bar_
// stay null; the title-bar getters then return their fallbacks and the title-bar setters do
// nothing.
TsuiForm::TsuiForm(TComponent* owner) : TPanel(owner) {
  auto* host = dynamic_cast<TForm*>(owner);
  if (!host || HostCarriesSkinnedForm(*host, this)) return;
  host_ = host;
  TakeOverHost();
}

void TsuiForm::TakeOverHost() {
  // A host whose description is still being read has no window yet. Making it now would
  // turn every control that follows into a window at once, and every property after that
  // into window traffic; the window is taken over when it is made, with everything in it
  // already in its final state.
  take_over_window_pending_ = host_->Loading() && !host_->HandleAllocated();
  // Measuring reads host_->Handle(), which would create the window, so while the takeover is
  // deferred it waits for TakeOverPendingHostWindow.
  if (!take_over_window_pending_) MeasureHostFrame();
  bottom_image_.SetPixelFormat(PixelFormat::pf24bit);
  // The host's own border width goes to zero: this panel fills the client area and PaintFrame
  // draws the frame.
  host_->TWinControl::SetBorderWidth(0);
  // Bounds and maximised state are read before the border style below is changed.
  saved_bounds_ = host_->BoundsRect();
  created_maximized_ = host_->WindowState() == TWindowState::wsMaximized;

  SetParent(host_);
  title_bar_ = new TsuiTitleBar(this);
  title_bar_->SetParent(this);
  // The menu-bar colours start as the panel's own colour and the bar height at 22 pixels, before
  // the default style is applied.
  menu_bar_color_ = menu_bar_to_color_ = Color();
  menu_bar_height_ = 22;
  SetUIStyle(TsuiUIStyle::DeepBlue);
  auto_update_sub_ = false;

  SetBevelOuter(TBevelCut::bvNone);
  SetAlign(TAlign::alClient);
  SetCaption(host_->Caption());
  title_bar_wanted_ = true;
  TPanel::SetText(" ");

  host_->SetScaled(false);
  saved_border_style_ = host_->BorderStyle();
  // None, Single and ToolWindow borders become Dialog, and the original is kept in
  // saved_border_style_; all other styles are left as they are.
  if (saved_border_style_ == TFormBorderStyle::bsNone || saved_border_style_ == TFormBorderStyle::bsSingle ||
      saved_border_style_ == TFormBorderStyle::bsToolWindow) {
    host_->SetBorderStyle(TFormBorderStyle::bsDialog);
  }
  if (!take_over_window_pending_) TakeOverHostWindow();
}

void TsuiForm::TakeOverHostWindow() {
  // The frame change below makes the system measure the frame without the caption.
  StripHostCaptionStyle();
  host_->SetAutoScroll(false);

  // The previous window procedure is saved for ReleaseHost to put back. The installed lambda
  // captures this, so it has to be replaced before the object dies, which the destructor does
  // through ReleaseHost.
  saved_window_proc_ = host_->WindowProc;
  host_->WindowProc = [this](TMessage& message) { HostWindowHook(message); };
  // Application-wide messages reach AppMessageHook for as long as app_events_ lives; the
  // destructor drops it first.
  app_events_ = std::make_unique<MessageHook>([this](MSG& message, bool& handled) { AppMessageHook(message, handled); });
  // The frame is recomputed only after the caption style is gone, so the new non-client area has
  // no caption.
  SetFrameChanged(host_->Handle());
}

void TsuiForm::MeasureHostFrame() {
  // An MDI child's frame is not measured on its own window: the main form is asked through the two
  // query messages. With no main window the value is 0, and SaneFrameValue leaves 0 as it is.
  if (HostIsMDIChild()) {
    TForm* main = Application().MainForm();
    const HWND main_window = main && main->HandleAllocated() ? main->Handle() : nullptr;
    frame_bottom_ = SaneFrameValue(main_window ? SendMessageA(main_window, kFrameBottomQuery, 0, 0) : 0);
    frame_left_ = SaneFrameValue(main_window ? SendMessageA(main_window, kFrameLeftQuery, 0, 0) : 0);
    return;
  }
  const HWND window = host_->Handle();
  RECT outer;
  GetWindowRect(window, &outer);
  RECT client;
  GetClientRect(window, &client);
  // The client rectangle is mapped to screen coordinates so both rectangles share an origin: with
  // outer.bottom 600 and client.bottom 596 the bottom frame is 4.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  frame_bottom_ = SaneFrameValue(outer.bottom - client.bottom);
  frame_left_ = SaneFrameValue(client.left - outer.left);
}

TsuiForm::~TsuiForm() {
  // Set first, so that PaintFrame and PaintFrameTo return at once during the teardown below.
  closing_ = true;
  app_events_.reset();
  // The main menu is told to forget this form only while it still points here, so a menu moved to
  // another form keeps that link.
  if (auto* menu = dynamic_cast<TsuiMainMenu*>(menu_); menu && menu->MenuForm() == this) menu->SetMenuForm(nullptr);
  // The host gets its window procedure, caption and full shape back before the title bar and menu
  // bar are deleted.
  ReleaseHost();
  delete menu_bar_;
  menu_bar_ = nullptr;
  delete title_bar_;
  title_bar_ = nullptr;
}

void TsuiForm::ReleaseHost() {
  // A deferred takeover never installed the hook, so there is nothing to restore; an inert form
  // has no host.
  if (!host_ || take_over_window_pending_) return;
  host_->WindowProc = saved_window_proc_;
  // The window procedure is restored even when there is no window, but the caption, region and
  // frame steps need one.
  if (!host_->HandleAllocated()) return;
  const HWND window = host_->Handle();
  SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_CAPTION);
  // The system frame and caption come back whole: a shape cut for the skinned frame
  // would clip them.
  SetWindowRgn(window, nullptr, TRUE);
  // Forgetting the last shape makes a later UpdateRegion give the shape again instead of treating
  // it as unchanged.
  given_shape_.reset();
  SetFrameChanged(window);
}

void TsuiForm::RemoveHostCaption() {
  // The frame is recomputed only when a caption was actually removed.
  if (StripHostCaptionStyle()) SetFrameChanged(host_->Handle());
}

bool TsuiForm::StripHostCaptionStyle() {
  if (!host_ || !host_->HandleAllocated()) return false;
  const HWND window = host_->Handle();
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // When the caption is already gone nothing is written, and the false result makes
  // RemoveHostCaption skip the frame recompute.
  if (!(style & WS_CAPTION)) return false;
  SetWindowLongA(window, GWL_STYLE, style & ~static_cast<LONG>(WS_CAPTION));
  return true;
}

void TsuiForm::RefreshFrame() {
  if (!host_ || !host_->HandleAllocated()) return;
  // The order is frame recompute, panel repaint, frame paint over the new non-client area, and
  // finally the window shape.
  SetFrameChanged(host_->Handle());
  Repaint();
  PaintFrame();
  UpdateRegion();
}

bool TsuiForm::HostIsMDIChild() const { return host_ && host_->FormStyle() == TFormStyle::fsMDIChild; }

const ClassInfo& TsuiForm::ClassInfo() const {
  // Built once on the first call and shared by every instance. It holds the published properties
  // with their getters and setters, followed by the font's own properties under Font. Event
  // properties have setters only. Version and About discard what is written to them, so they
  // always read back their fixed text.
  static const ::ClassInfo info(
      "TsuiForm", &TPanel::ClassInfo(),
      Concatenate(
          {BooleanProperty<TsuiForm>("TitleBarCustom", &TsuiForm::TitleBarCustom, &TsuiForm::SetTitleBarCustom),
           ReferenceProperty<TsuiForm, TsuiFileTheme>("FileTheme", &TsuiForm::FileTheme, &TsuiForm::SetFileTheme),
           EnumProperty<TsuiForm>("UIStyle", kUIStyleNames, &TsuiForm::UIStyle, &TsuiForm::SetUIStyle),
           BooleanProperty<TsuiForm>("UIStyleAutoUpdateSub", &TsuiForm::UIStyleAutoUpdateSub,
                                     &TsuiForm::SetUIStyleAutoUpdateSub),
           ColorProperty<TsuiForm>("BorderColor", &TsuiForm::BorderColor, &TsuiForm::SetBorderColor),
           IntegerProperty<TsuiForm>("BorderWidth", &TsuiForm::BorderWidth, &TsuiForm::SetBorderWidth),
           BooleanProperty<TsuiForm>("TitleBarVisible", &TsuiForm::TitleBarVisible, &TsuiForm::SetTitleBarVisible),
           StringProperty<TsuiForm>("Caption", &TsuiForm::Caption, &TsuiForm::SetCaption),
           ReferenceProperty<TsuiForm, TPanel>("FormPanel", &TsuiForm::FormPanel, &TsuiForm::SetFormPanel),
           CollectionProperty<TsuiForm>("TitleBarButtons", &TsuiForm::ClearTitleBarButtons,
                                        &TsuiForm::AddTitleBarButton),
           CollectionProperty<TsuiForm>("TitleBarSections", &TsuiForm::ClearTitleBarSections,
                                        &TsuiForm::AddTitleBarSection),
           BooleanProperty<TsuiForm>("TitleBarDrawAppIcon", &TsuiForm::TitleBarDrawAppIcon,
                                     &TsuiForm::SetTitleBarDrawAppIcon),
           ReferenceProperty<TsuiForm, TMainMenu>("Menu", &TsuiForm::Menu, &TsuiForm::SetMenu),
           ColorProperty<TsuiForm>("MenuBarColor", &TsuiForm::MenuBarColor, &TsuiForm::SetMenuBarColor),
           ColorProperty<TsuiForm>("MenuBarToColor", &TsuiForm::MenuBarToColor, &TsuiForm::SetMenuBarToColor),
           IntegerProperty<TsuiForm>("MenuBarHeight", &TsuiForm::MenuBarHeight, &TsuiForm::SetMenuBarHeight),
           IntegerProperty<TsuiForm>("RoundCorner", &TsuiForm::RoundCorner, &TsuiForm::SetRoundCorner),
           IntegerProperty<TsuiForm>("RoundCornerBottom", &TsuiForm::RoundCornerBottom,
                                     &TsuiForm::SetRoundCornerBottom),
           StringProperty<TsuiForm>("Version", &TsuiForm::Version, &TsuiForm::SetVersion),
           StringProperty<TsuiForm>("About", &TsuiForm::About, &TsuiForm::SetAbout),
           ColorProperty<TsuiForm>("InactiveCaptionColor", &TsuiForm::InactiveCaptionColor,
                                   &TsuiForm::SetInactiveCaptionColor),
           EventProperty<TsuiForm, TsuiTitleBarButtonClickEvent>("OnTitleBarCustomBtnsClick",
                                                                 &TsuiForm::SetOnTitleBarCustomBtnsClick),
           EventProperty<TsuiForm, TsuiTitleBarButtonClickEvent>("OnTitleBarHelpBtnClick",
                                                                 &TsuiForm::SetOnTitleBarHelpBtnClick),
           EventProperty<TsuiForm, TsuiTitleBarButtonClickEvent2>("OnTitleBarMinBtnClick",
                                                                  &TsuiForm::SetOnTitleBarMinBtnClick),
           EventProperty<TsuiForm, TsuiTitleBarButtonClickEvent2>("OnTitleBarMaxBtnClick",
                                                                  &TsuiForm::SetOnTitleBarMaxBtnClick)},
          FontProperties<TsuiForm>("Font", &TsuiForm::Font)));
  return info;
}

bool TsuiForm::TitleBarCustom() const { return title_bar_ && title_bar_->Custom(); }

void TsuiForm::SetTitleBarCustom(bool custom) {
  if (title_bar_) title_bar_->SetCustom(custom);
}

void TsuiForm::SetBorderColor(TColor color) {
  border_color_ = color;
  PaintFrame();
}

void TsuiForm::SetBorderWidth(int width) {
  border_width_ = width;
  PaintFrame();
}

bool TsuiForm::TitleBarVisible() const { return title_bar_ && title_bar_->Visible(); }

void TsuiForm::SetTitleBarVisible(bool visible) {
  // Asking for the state the title bar already has does nothing, so no repaint or region change
  // follows.
  if (!title_bar_ || visible == title_bar_->Visible()) return;
  // During an internal toggle, toggling_title_bar_ lets the visibility change without overwriting
  // title_bar_wanted_, the visibility last asked for from outside.
  if (!toggling_title_bar_) title_bar_wanted_ = visible;
  title_bar_->SetVisible(visible);
  // A title bar shown again is put back at the top of the panel.
  title_bar_->SetTop(0);
  PaintFrame();
  // The corners are rounded only under a title bar.
  UpdateRegion();
}

// A 26-pixel title bar gives 29, the row at which PaintBuiltInFrame starts the side bands (plus
// any menu bar).
int TsuiForm::TitleBarTotalHeight() const { return TitleBarVisible() ? title_bar_->Height() + 3 : 0; }

const std::string& TsuiForm::Caption() const {
  // Static, so the returned reference to an empty caption stays valid when there is no title bar.
  static const std::string kNone;
  return title_bar_ ? title_bar_->Caption() : kNone;
}

void TsuiForm::SetCaption(const std::string& caption) {
  if (!title_bar_) return;
  title_bar_->SetCaption(caption);
  // The host's own caption is kept equal to the title bar's text.
  host_->SetCaption(caption);
}

void TsuiForm::SetFormPanel(TPanel* panel) {
  if (panel == this) {
    Application().MessageBox("Sorry, you can't select the Form assign to FormPanel property");
    return;
  }
  // The old panel's free notification is dropped only when it is replaced by a different panel;
  // setting the same panel again keeps it.
  if (form_panel_ && form_panel_ != panel) form_panel_->RemoveFreeNotification(this);
  form_panel_ = panel;
  if (!panel) return;
  // Registering for the panel's destruction lets Notification clear form_panel_ before the pointer
  // dangles.
  panel->FreeNotification(this);
  panel->SetAlign(TAlign::alClient);
  // Only a plain TPanel, matched by exact class name, loses its bevel, border and caption; a
  // derived panel keeps its look.
  if (panel->ClassName() == "TPanel") {
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->TWinControl::SetBorderWidth(0);
    panel->SetCaption("");
  }
}

TsuiTitleBarButtons* TsuiForm::TitleBarButtons() const { return title_bar_ ? &title_bar_->Buttons() : nullptr; }

void TsuiForm::SetTitleBarButtons(const TsuiTitleBarButtons& buttons) {
  if (title_bar_) title_bar_->SetButtons(buttons);
}

TsuiTitleBarSections* TsuiForm::TitleBarSections() const { return title_bar_ ? &title_bar_->Sections() : nullptr; }

void TsuiForm::SetTitleBarSections(const TsuiTitleBarSections& sections) {
  if (title_bar_) title_bar_->SetSections(sections);
}

// These are the clear and add hooks that ClassInfo gives to the TitleBarButtons and
// TitleBarSections collection properties.
void TsuiForm::ClearTitleBarButtons() { title_bar_->Buttons().Clear(); }
TPersistent& TsuiForm::AddTitleBarButton() { return title_bar_->Buttons().Add(); }
void TsuiForm::ClearTitleBarSections() { title_bar_->Sections().Clear(); }
TPersistent& TsuiForm::AddTitleBarSection() { return title_bar_->Sections().Add(); }

// Reads true when there is no title bar.
bool TsuiForm::TitleBarDrawAppIcon() const { return !title_bar_ || title_bar_->DrawAppIcon(); }

void TsuiForm::SetTitleBarDrawAppIcon(bool draw) {
  if (title_bar_) title_bar_->SetDrawAppIcon(draw);
}

::Font& TsuiForm::Font() { return title_bar_ ? title_bar_->Font() : no_title_bar_font_; }

// Without a title bar the system inactive-caption colour is reported.
TColor TsuiForm::InactiveCaptionColor() const {
  return title_bar_ ? title_bar_->InactiveCaptionColor() : clInactiveCaption;
}

void TsuiForm::SetInactiveCaptionColor(TColor color) {
  if (title_bar_) title_bar_->SetInactiveCaptionColor(color);
}

int TsuiForm::RoundCorner() const { return TitleBarVisible() ? title_bar_->RoundCorner() : 0; }

void TsuiForm::SetRoundCorner(int radius) {
  if (!title_bar_) return;
  title_bar_->SetRoundCorner(radius);
  // The region is rebuilt at once, because the radius shapes the window.
  UpdateRegion();
}

int TsuiForm::RoundCornerBottom() const { return TitleBarVisible() ? title_bar_->RoundCornerBottom() : 0; }

void TsuiForm::SetRoundCornerBottom(int radius) {
  if (!title_bar_) return;
  title_bar_->SetRoundCornerBottom(radius);
  UpdateRegion();
}

std::string TsuiForm::About() const { return kAboutAddress; }

// Without a title bar these getters return an empty handler, and the matching setters drop the
// handler they are given.
TsuiTitleBarButtonClickEvent TsuiForm::OnTitleBarCustomBtnsClick() const {
  return title_bar_ ? title_bar_->OnCustomBtnsClick : nullptr;
}
void TsuiForm::SetOnTitleBarCustomBtnsClick(TsuiTitleBarButtonClickEvent handler) {
  if (title_bar_) title_bar_->OnCustomBtnsClick = std::move(handler);
}
TsuiTitleBarButtonClickEvent TsuiForm::OnTitleBarHelpBtnClick() const {
  return title_bar_ ? title_bar_->OnHelpBtnClick : nullptr;
}
void TsuiForm::SetOnTitleBarHelpBtnClick(TsuiTitleBarButtonClickEvent handler) {
  if (title_bar_) title_bar_->OnHelpBtnClick = std::move(handler);
}
TsuiTitleBarButtonClickEvent2 TsuiForm::OnTitleBarMinBtnClick() const {
  return title_bar_ ? title_bar_->OnMinClick : nullptr;
}
void TsuiForm::SetOnTitleBarMinBtnClick(TsuiTitleBarButtonClickEvent2 handler) {
  if (title_bar_) title_bar_->OnMinClick = std::move(handler);
}
TsuiTitleBarButtonClickEvent2 TsuiForm::OnTitleBarMaxBtnClick() const {
  return title_bar_ ? title_bar_->OnMaxClick : nullptr;
}
void TsuiForm::SetOnTitleBarMaxBtnClick(TsuiTitleBarButtonClickEvent2 handler) {
  if (title_bar_) title_bar_->OnMaxClick = std::move(handler);
}

void TsuiForm::Notification(TComponent* component, Operation operation) {
  // Only a form that took a host over reacts here; an inert one passes the notification straight
  // on to TPanel.
  if (operation == Operation::Remove && component && host_) {
    if (component == form_panel_) form_panel_ = nullptr;
    if (component == menu_) {
      // The menu is on its way out: it is not asked anything any more.
      menu_ = nullptr;
      RemoveMenuBar();
    }
    if (component == file_theme_) {
      file_theme_ = nullptr;
      // The children are restyled to DeepBlue with a null theme before the form's own style is
      // reset.
      ApplyStyleToChildren(*this, TsuiUIStyle::DeepBlue, nullptr);
      SetUIStyle(TsuiUIStyle::DeepBlue);
    }
  }
  TPanel::Notification(component, operation);
}

void TsuiForm::Loaded() {
  // Once its description has been read, an MDI child's window is given its shape.
  TPanel::Loaded();
  if (HostIsMDIChild()) UpdateRegion();
}

void TsuiForm::CreateWnd() {
  // Ours is made among the host's children, so the host's window has just been made. It is
  // taken over before ours is made: losing its caption changes the client area that we
  // fill, and so we are made at our final size instead of made and resized.
  if (take_over_window_pending_ && host_->HandleAllocated()) TakeOverPendingHostWindow();
  TPanel::CreateWnd();
}

void TsuiForm::CreateHandleDone() {
  TPanel::CreateHandleDone();
  // Runs when the host still had no window at CreateWnd. TakeOverPendingHostWindow clears the
  // flag, so only the first of the two runs the takeover.
  if (take_over_window_pending_) TakeOverPendingHostWindow();
}

void TsuiForm::TakeOverPendingHostWindow() {
  // The host is not shown yet: its frame is measured and it paints when it appears; only
  // its shape has to be ready before that.
  take_over_window_pending_ = false;
  MeasureHostFrame();
  TakeOverHostWindow();
  UpdateRegion();
}

void TsuiForm::ColorChanged() {
  TPanel::ColorChanged();
  // The frame bands beside the client area are painted in the panel's colour, so they are
  // repainted whenever it changes.
  PaintFrame();
}

void TsuiForm::WndProc(TMessage& message) {
  // The title bar's notice that the frame changed is handled here and is not passed on to TPanel.
  if (message.msg == CM_TITLE_FRAME_CHANGED) {
    PaintFrame();
    return;
  }
  TPanel::WndProc(message);
}
