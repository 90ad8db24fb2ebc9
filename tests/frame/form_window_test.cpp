// The skinned form at window level: the window region of each style, the maximised
// geometry and restore picture, the refusals, and giving the host its caption back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "frame/form_classes.h"
#include "skin/builtin_bitmaps.h"
#include "tests/frame/form_test_support.h"
#include "tests/support/message_box_watch.h"
#include "tests/support/window_message_counter.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/forms/standard_classes.h"
#include "toolkit/windows/panel.h"

namespace {

using WindowTest = SkinnedFormTest;

// One row of the region table. The two cut flags say whether the corner pixels on that edge must
// fall outside the window region once the style and the optional bottom radius are applied.
struct RegionCase {
  const char* description;
  TsuiUIStyle style;
  int bottom_radius;  // RoundCornerBottom set after the style; -2 leaves it as the style set it
  // True when both top corner pixels, (0,0) and (w-1,0), must lie outside the region.
  bool top_corners_cut;
  bool bottom_corners_cut;
};

// Lets gtest print a failing case by its description instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const RegionCase& c) { return out << c.description; }

// MacOS keeps the whole rectangle, while WinXP and BlueGlass cut only the top corners. A bottom
// radius of -1 leaves the bottom square, just as the -2 "leave it" case does. A radius of 9 cuts
// the bottom corners as well.
const RegionCase kRegionCases[] = {
    {"MacOSWholeWindow", TsuiUIStyle::MacOS, -2, false, false},
    {"WinXPRoundTop", TsuiUIStyle::WinXP, -2, true, false},
    {"BlueGlassRoundTop", TsuiUIStyle::BlueGlass, -2, true, false},
    {"BottomMinusOneCountsAsSquare", TsuiUIStyle::WinXP, -1, true, false},
    {"BottomRadiusRoundsTheBottom", TsuiUIStyle::WinXP, 9, true, true},
};

class RegionTest : public SkinnedFormTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, CornersFollowTheRadii) {
  const RegionCase& c = GetParam();
  form_->SetUIStyle(c.style);
  // Skipping the setter for -2 keeps the bottom radius the style itself chose, which is different
  // from explicitly setting -1.
  if (c.bottom_radius != -2) form_->SetRoundCornerBottom(c.bottom_radius);
  const HWND window = host_.Handle();
  const SIZE size = WindowSize(window);
  const int w = size.cx, h = size.cy;
  // InWindowRegion is true for a pixel inside the region, so a cut corner reads false and its
  // negation matches the expected flag.
  EXPECT_EQ(!InWindowRegion(window, 0, 0), c.top_corners_cut);
  EXPECT_EQ(!InWindowRegion(window, w - 1, 0), c.top_corners_cut);
  EXPECT_EQ(!InWindowRegion(window, 0, h - 1), c.bottom_corners_cut);
  EXPECT_EQ(!InWindowRegion(window, w - 1, h - 1), c.bottom_corners_cut);
  // Edges, the middle and the inner corners of each half stay in.
  for (const POINT p : {POINT{w / 2, 0}, POINT{0, h / 2}, POINT{w - 1, h / 2 - 1}, POINT{w / 2, h - 1},
                        POINT{w / 2, h / 2}, POINT{0, h / 2 - 1}, POINT{w - 1, h / 2}}) {
    // The streamed coordinates name the point that fell outside when the check fails.
    EXPECT_TRUE(InWindowRegion(window, p.x, p.y)) << p.x << "," << p.y;
  }
  // x = w is one column past the right edge, so this checks the region is no wider than the
  // window.
  EXPECT_FALSE(InWindowRegion(window, w, h / 2));
}

// Each instance is named after its description, so a failure reports the case by name.
INSTANTIATE_TEST_SUITE_P(Styles, RegionTest, ::testing::ValuesIn(kRegionCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST_F(WindowTest, TheWindowIsGivenEachShapeOnce) {
  form_->SetUIStyle(TsuiUIStyle::WinXP);
  // Pumping here lets the style change's own window updates finish before the counter starts, so
  // only the calls below are counted.
  Pump();
  WindowMessageCounter counted;
  form_->UpdateRegion();
  // Calling UpdateRegion again with an unchanged shape must not reposition the window.
  EXPECT_EQ(counted.PositionChangesOf(host_.Handle()), 0) << "the same shape was given again";
  form_->SetRoundCornerBottom(9);
  EXPECT_GT(counted.PositionChangesOf(host_.Handle()), 0) << "the new shape was not given";
  // The bottom-left pixel is now outside, which confirms the counted change really applied the
  // radius-9 shape.
  EXPECT_FALSE(InWindowRegion(host_.Handle(), 0, WindowSize(host_.Handle()).cy - 1));
}

// WinXP gives radius 13, a 3-pixel border and its border colour, and BlueGlass gives radius 11.
// With the title bar hidden, RoundCorner reads 0 and the top-left pixel is back inside the region.
TEST_F(WindowTest, RoundCornerFollowsTheStyleAndReadsZeroWithoutTitleBar) {
  form_->SetUIStyle(TsuiUIStyle::WinXP);
  EXPECT_EQ(form_->RoundCorner(), 13);
  EXPECT_EQ(form_->BorderWidth(), 3);
  EXPECT_EQ(form_->BorderColor(), 0xC82C00u);
  form_->SetUIStyle(TsuiUIStyle::BlueGlass);
  EXPECT_EQ(form_->RoundCorner(), 11);
  form_->SetTitleBarVisible(false);
  EXPECT_EQ(form_->RoundCorner(), 0);
  EXPECT_TRUE(InWindowRegion(host_.Handle(), 0, 0));
  // Restores the title bar so the fixture is torn down in its usual state.
  form_->SetTitleBarVisible(true);
}

// Checks that the picture equals the given frame of the MacOS title-button strip, pixel by pixel.
// It returns false for an empty picture or a width mismatch.
bool ShowsStripFrame(const Picture& picture, int frame) {
  Bitmap expected;
  GetBuiltInBitmap(TsuiUIStyle::MacOS, kTitleButtonsImage, &expected, frame, 18);
  if (!picture.HasImage() || picture.Graphic()->Width() != expected.Width()) return false;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (picture.Graphic()->Pixel(x, y) != expected.Pixel(x, y)) return false;
    }
  }
  return true;
}

// Returns the first button of type suiMax. If there is none it throws, which gtest reports as a
// failure of the calling test.
const TsuiTitleBarButton& MaxButton(TsuiForm& form) {
  TsuiTitleBarButtons& buttons = *form.TitleBarButtons();
  for (int i = 0; i < buttons.Count(); ++i) {
    if (buttons.Item(i).ButtonType() == TsuiTitleBarBtnType::suiMax) return buttons.Item(i);
  }
  throw std::logic_error("no maximise button");
}

// A maximised window reaches 2 pixels past the work area on the left, top and right, and ends 1
// pixel short of the bottom. For a work area of 0,0 to 1920,1040, the rect is -2,-2 to 1922,1039.
// The maximise button switches from frame 7 to frames 10 and 12 (normal, pressed), then back to 7
// after the restore.
TEST_F(WindowTest, MaximisedWindowCoversTheWorkAreaAndShowsTheRestorePicture) {
  RECT work;
  // The work area is read before maximising so the expected geometry does not depend on the
  // window's own state.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ASSERT_TRUE(ShowsStripFrame(MaxButton(*form_).PicNormal(), 7));
  host_.SetWindowState(TWindowState::wsMaximized);
  Pump();
  RECT r;
  GetWindowRect(host_.Handle(), &r);
  EXPECT_EQ(r.left, work.left - 2);
  EXPECT_EQ(r.top, work.top - 2);
  EXPECT_EQ(r.right - r.left, work.right - work.left + 4);
  EXPECT_EQ(r.bottom - r.top, work.bottom - work.top + 1);
  EXPECT_TRUE(ShowsStripFrame(MaxButton(*form_).PicNormal(), 10));
  EXPECT_TRUE(ShowsStripFrame(MaxButton(*form_).PicMouseDown(), 12));
  host_.SetWindowState(TWindowState::wsNormal);
  Pump();
  EXPECT_TRUE(ShowsStripFrame(MaxButton(*form_).PicNormal(), 7));
}

// A host whose description makes it maximised, with the skinned form inside, as a form
// description gives them.
TForm* MaximisedHost(const RECT& normal) {
  // Registering both class sets lets the description reader create TForm and TsuiForm by name.
  RegisterStandardClasses();
  RegisterFormClasses();
  auto* host = new TForm(nullptr);
  // The normal rect becomes Left, Top, Width and Height. For kNormal {90,80,370,270} this gives
  // Left 90, Top 80, Width 280 and Height 190.
  const std::string text = "object Host: TForm\n"
                           "  Left = " + std::to_string(normal.left) + "\n"
                           "  Top = " + std::to_string(normal.top) + "\n"
                           "  Width = " + std::to_string(normal.right - normal.left) + "\n"
                           "  Height = " + std::to_string(normal.bottom - normal.top) + "\n"
                           "  BorderStyle = bsSizeable\n"
                           "  WindowState = wsMaximized\n"
                           "  object suiForm1: TsuiForm\n"
                           "    UIStyle = MacOS\n"
                           "  end\n"
                           "end\n";
  // Properties are applied from the text, then Show and Pump let the maximise and its size
  // messages run. The caller owns and deletes the returned host.
  ReadDescription(*host, text, "maximised.dfm", HandlerTable());
  host->Show();
  Pump();
  return host;
}

// Sends the WM_SIZE the system would send for a maximised window, carrying its current outer size.
void SizeMaximised(TForm& host) {
  RECT r;
  GetWindowRect(host.Handle(), &r);
  SendMessageA(host.Handle(), WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(r.right - r.left, r.bottom - r.top));
}

// The maximised-size counter is static across all forms and tops out at 2. Starting from 1, the
// rounds expect 2, 2, 2; starting from 2, it stays at 2.
TEST(CreatedMaximizedTest, SizesAreCountedForAllFormsAndRestoringGivesTheSavedBounds) {
  constexpr RECT kNormal{90, 80, 90 + 280, 80 + 190};
  TForm* first = MaximisedHost(kNormal);
  ASSERT_TRUE(IsZoomed(first->Handle()));
  int count = TsuiForm::MaximizedSizeCount();
  EXPECT_GE(count, 1) << "showing it maximised sized it";
  for (int round = 0; round < 3; ++round) {
    SizeMaximised(*first);
    // Mirrors the cap: each maximised size adds one, but never beyond 2.
    count = std::min(count + 1, 2);
    EXPECT_EQ(TsuiForm::MaximizedSizeCount(), count) << "round " << round;
  }
  // The count is one for every form: a second host made maximised finds it at 2 and
  // leaves it there.
  TForm* second = MaximisedHost(kNormal);
  SizeMaximised(*second);
  EXPECT_EQ(TsuiForm::MaximizedSizeCount(), 2);
  EXPECT_TRUE(IsZoomed(second->Handle()));

  // Restored, the window goes back to the bounds it was made with, once.
  first->SetWindowState(TWindowState::wsNormal);
  // Lets the restore be handled before the window rect is read.
  Pump();
  RECT r;
  GetWindowRect(first->Handle(), &r);
  // The first restore puts back exactly the bounds given in the description, not a size derived
  // from the maximised window.
  EXPECT_EQ(r.left, kNormal.left);
  EXPECT_EQ(r.top, kNormal.top);
  EXPECT_EQ(r.right, kNormal.right);
  EXPECT_EQ(r.bottom, kNormal.bottom);
  // After new bounds and a second maximise, the restore must use these system-kept bounds. This
  // shows the saved creation bounds are applied only once.
  first->SetBounds(60, 50, 300, 200);
  first->SetWindowState(TWindowState::wsMaximized);
  Pump();
  first->SetWindowState(TWindowState::wsNormal);
  Pump();
  GetWindowRect(first->Handle(), &r);
  EXPECT_EQ(r.left, 60) << "a later restore keeps the system's own bounds";
  EXPECT_EQ(r.right - r.left, 300);

  // Both hosts were made by MaximisedHost and are owned here. Pumping lets their window
  // destruction be processed.
  delete first;
  delete second;
  Pump();
}

// Deleting the skinned form must put back WS_CAPTION and the system caption's client inset. It
// must also unhook the host, so the probe message answers 0, and leave the whole region. A new
// form then takes the caption away again and the probe answers 2.
TEST_F(WindowTest, RemovingTheFormGivesTheHostItsCaptionBack) {
  // The skinned inset is kept so the plain inset can be compared against it.
  const RECT skinned = ClientInset(host_.Handle());
  delete form_;
  // Cleared straight after the delete so form_ never points at the freed form until it is
  // reassigned below.
  form_ = nullptr;
  Pump();
  EXPECT_NE(GetWindowLongA(host_.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  const RECT plain = ClientInset(host_.Handle());
  EXPECT_GT(plain.top, skinned.top + 10);  // room for the system caption again
  EXPECT_EQ(SendMessageA(host_.Handle(), 0x26C3, 0, 0), 0) << "the hook is still in place";
  EXPECT_TRUE(InWindowRegion(host_.Handle(), 0, 0));
  // The host takes a new skinned form as readily as the first.
  form_ = new TsuiForm(&host_);
  // A fresh form on the same host removes the caption again and the probe message answers 2, as it
  // does with the first form attached.
  EXPECT_EQ(GetWindowLongA(host_.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(SendMessageA(host_.Handle(), 0x26C3, 0, 0), 2);
}

// The host already has a skinned form, so the second one attaches to nothing: it has no host, no
// title bar, and reads the title bar as hidden. Deleting it leaves the first form's frame and hook
// in place.
TEST_F(WindowTest, SecondSkinnedFormOnTheSameHostStaysInert) {
  auto* second = new TsuiForm(&host_);
  EXPECT_EQ(second->HostForm(), nullptr);
  EXPECT_EQ(second->TitleBar(), nullptr);
  EXPECT_FALSE(second->TitleBarVisible());
  delete second;
  EXPECT_EQ(GetWindowLongA(host_.Handle(), GWL_STYLE) & WS_CAPTION, 0) << "the first form keeps the frame";
  EXPECT_EQ(SendMessageA(host_.Handle(), 0x26C3, 0, 0), 2);
}

TEST_F(WindowTest, ComponentThatIsNoFormMakesAnInertSkinnedForm) {
  TComponent owner(nullptr);
  TsuiForm inert(&owner);
  // An owner that is no form leaves HostForm null. The getters still answer plain defaults: no
  // menu bar height, the app icon drawn, and an empty caption.
  EXPECT_EQ(inert.HostForm(), nullptr);
  EXPECT_EQ(inert.MenuBarHeight(), 0);
  EXPECT_TRUE(inert.TitleBarDrawAppIcon());
  EXPECT_EQ(inert.Caption(), "");
}

TEST_F(WindowTest, FormPanelRefusesTheFormItselfAndFillsTheFormWithAPanel) {
  // WatchMessageBox runs the call and reports any message box it raised. Assigning the form to its
  // own FormPanel is refused with that text, and FormPanel stays null.
  const SeenMessageBox seen = WatchMessageBox([&] { form_->SetFormPanel(form_); });
  EXPECT_TRUE(seen.found);
  EXPECT_EQ(seen.text, "Sorry, you can't select the Form assign to FormPanel property");
  EXPECT_EQ(form_->FormPanel(), nullptr);

  auto* panel = new TPanel(&host_);
  panel->SetParent(form_);
  panel->SetCaption("inside");
  // Assigning a panel makes it fill the client area with no outer bevel and clears its caption.
  form_->SetFormPanel(panel);
  EXPECT_EQ(form_->FormPanel(), panel);
  EXPECT_EQ(panel->Align(), TAlign::alClient);
  EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
  EXPECT_EQ(panel->Caption(), "");
  // Freeing the panel must also clear FormPanel, so the form is told when its panel goes away.
  delete panel;
  EXPECT_EQ(form_->FormPanel(), nullptr);
}

TEST_F(WindowTest, CaptionGoesToTheTitleBarAndTheHost) {
  // One SetCaption call must reach both the title bar and the host's window text. The text mixes
  // ASCII and non-ASCII characters.
  form_->SetCaption("Tarnwick动态域名解析客户端");
  EXPECT_EQ(form_->TitleBar()->Caption(), "Tarnwick动态域名解析客户端");
  char text[64] = {};
  GetWindowTextA(host_.Handle(), text, sizeof text);
  EXPECT_EQ(std::string(text), "Tarnwick动态域名解析客户端");
}

TEST_F(WindowTest, ActivationReachesTheTitleBar) {
  // WM_ACTIVATE's low word drives the title bar's active flag, here first inactive and then
  // active.
  SendMessageA(host_.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(form_->TitleBar()->FormActive());
  SendMessageA(host_.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(form_->TitleBar()->FormActive());
  // Answering 1 to WM_NCACTIVATE with FALSE lets the system go ahead with the deactivation.
  EXPECT_EQ(SendMessageA(host_.Handle(), WM_NCACTIVATE, FALSE, 0), 1);
}

// A system menu bar is attached and confirmed present. Showing the host must then detach it both
// from the TForm and from the window.
TEST_F(WindowTest, ShowingTheHostTakesItsSystemMenuBarAway) {
  TMainMenu menu(&host_);
  auto* item = new TMenuItem(&menu);
  item->SetCaption("&File");
  menu.Items().Add(item);
  host_.SetMenu(&menu);
  ASSERT_NE(GetMenu(host_.Handle()), nullptr);
  SendMessageA(host_.Handle(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_EQ(host_.Menu(), nullptr);
  EXPECT_EQ(GetMenu(host_.Handle()), nullptr);
}

TEST_F(WindowTest, RecreatedHostLosesItsCaptionAgain) {
  // Recreating the window handle must strip the caption again and keep the 3-pixel top client
  // inset of the skinned frame.
  host_.RecreateWnd();
  Pump();
  EXPECT_EQ(GetWindowLongA(host_.Handle(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(ClientInset(host_.Handle()).top, 3);
}

}  // namespace
