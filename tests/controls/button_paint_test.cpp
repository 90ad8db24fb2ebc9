// What a skinned button paints: the face by state and style, the caption in its states,
// the focus mark, glyphs, and the look that follows a file theme and its removal.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "controls/button.h"
#include "skin/file_theme.h"
#include "tests/controls/button_fixture.h"
#include "tests/skin/skin_fixture.h"
#include "toolkit/graphics/gdi_handles.h"

namespace {

// One state per face case; Default checks that being the default button changes nothing in the
// face.
enum class FaceState { Normal, Hover, Pressed, Focused, Disabled, Default };

struct FaceCase {
  std::string description;
  TsuiUIStyle style;
  FaceState state;
  int frame;        // of the style's three-frame strip
  bool focus_rect;  // the dotted rectangle at the margin
};

// Lets gtest print a failing case by its description rather than as raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.description; }

// The styles expected to report Transparent and SkinTransparent, and whose reference face is drawn
// over the form's colour with the key colour left out.
bool SeeThrough(TsuiUIStyle style) { return style == TsuiUIStyle::MacOS || style == TsuiUIStyle::BlueGlass; }

// Builds five styles times six states, 30 cases. The descriptions become test names, so they hold
// only letters, digits and underscores.
std::vector<FaceCase> FaceCases() {
  const std::pair<TsuiUIStyle, const char*> styles[] = {{TsuiUIStyle::MacOS, "MacOS"},
                                                        {TsuiUIStyle::WinXP, "WinXP"},
                                                        {TsuiUIStyle::DeepBlue, "DeepBlue"},
                                                        {TsuiUIStyle::Protein, "Protein"},
                                                        {TsuiUIStyle::BlueGlass, "BlueGlass"}};
  std::vector<FaceCase> cases;
  for (const auto& [style, name] : styles) {
    const std::string n = name;
    cases.push_back({n + "_normal_frame_1", style, FaceState::Normal, 1, false});
    cases.push_back({n + "_hover_frame_2", style, FaceState::Hover, 2, false});
    cases.push_back({n + "_pressed_frame_3", style, FaceState::Pressed, 3, false});
    // A disabled button with no caption shows the normal frame unchanged, unlike the base class,
    // which greys its frame.
    cases.push_back({n + "_disabled_frame_1", style, FaceState::Disabled, 1, false});
    cases.push_back({n + "_default_is_not_marked", style, FaceState::Default, 1, false});
    // The see-through styles mark the focus by a bold caption instead.
    cases.push_back({n + "_focused", style, FaceState::Focused, 1, !SeeThrough(style)});
  }
  return cases;
}

class ButtonFaceTest : public ButtonFormTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ButtonFaceTest, ShowsTheStatesFrameStretchedOverItsBackground) {
  const FaceCase& c = GetParam();
  TsuiButton* button = AddButton(c.style, 20, 20);
  // Only the Focused case keeps a tab stop. Without that, the press in the Pressed case would take
  // the focus and add a focus rectangle to the pressed face.
  button->SetTabStop(c.state == FaceState::Focused);
  switch (c.state) {
    case FaceState::Hover:
      CursorOver(*button);
      SendMessageA(button->Handle(), WM_MOUSEMOVE, 0, PointParam(40, 13));
      ASSERT_TRUE(button->IsHovered());
      break;
    case FaceState::Pressed:
      // (40, 13) is the middle of the 80 by 27 button.
      SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 13));
      ASSERT_TRUE(button->IsPressed());
      break;
    case FaceState::Focused:
      button->SetFocus();
      Pump();
      ASSERT_TRUE(button->Focused());
      break;
    case FaceState::Disabled:
      button->SetEnabled(false);
      break;
    case FaceState::Default:
      button->SetDefault(true);
      break;
    case FaceState::Normal:
      break;
  }
  const bool see_through = SeeThrough(c.style);
  EXPECT_EQ(button->Transparent(), see_through);
  EXPECT_EQ(button->SkinTransparent(), see_through);
  // See-through styles let the form show through; opaque ones sit on the button's own colour.
  const Bitmap expected =
      ReferenceFace(c.style, c.frame, see_through ? kFormBackground : kButtonBackground, 80, 27, see_through, c.focus_rect);
  EXPECT_EQ(FirstDifference(Shoot(*button), expected), "");
}

INSTANTIATE_TEST_SUITE_P(StylesAndStates, ButtonFaceTest, ::testing::ValuesIn(FaceCases()),
                         [](const auto& info) { return info.param.description; });

// Without this the face table could not tell the states apart.
TEST(ButtonFaceFrames, TheThreeFacesDifferInEveryStyle) {
  for (const TsuiUIStyle style : {TsuiUIStyle::MacOS, TsuiUIStyle::WinXP, TsuiUIStyle::DeepBlue,
                                  TsuiUIStyle::Protein, TsuiUIStyle::BlueGlass}) {
    // All three faces are drawn opaque over the same colour, so any difference between them comes
    // from the frames themselves.
    const Bitmap normal = ReferenceFace(style, 1, kButtonBackground, 80, 27, false);
    const Bitmap hover = ReferenceFace(style, 2, kButtonBackground, 80, 27, false);
    const Bitmap pressed = ReferenceFace(style, 3, kButtonBackground, 80, 27, false);
    // The enum class has no stream operator, so the failing style is printed as its number.
    EXPECT_NE(FirstDifference(normal, hover), "") << static_cast<int>(style);
    EXPECT_NE(FirstDifference(normal, pressed), "") << static_cast<int>(style);
    EXPECT_NE(FirstDifference(hover, pressed), "") << static_cast<int>(style);
  }
}

// The base class draws the face unstretched in the top-left corner.
class CustomButtonFaceTest : public ButtonFormTest {
 protected:
  // The button is registered with Keep for deletion in TearDown. Tab stop is off so that no focus
  // mark enters the shots.
  TsuiCustomButton* AddCustomButton() {
    auto* button = Keep(new TsuiCustomButton(form_));
    button->SetParent(form_);
    button->SetUIStyle(TsuiUIStyle::WinXP);
    button->SetColor(kButtonBackground);
    button->SetTabStop(false);
    return button;
  }
  // Frame 1 of the three in the WinXP button strip, unstretched, as the base class paints it.
  static Bitmap Frame() {
    Bitmap frame;
    GetBuiltInBitmap(TsuiUIStyle::WinXP, kButtonImage, &frame, 1, 3);
    return frame;
  }
};

TEST_F(CustomButtonFaceTest, DrawsTheFrameAtItsOwnSize) {
  TsuiCustomButton* button = AddCustomButton();
  const Bitmap frame = Frame();
  ASSERT_EQ(frame.Width(), 18);
  const Bitmap shot = Shoot(*button);
  for (int y = 0; y < 27; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Inside the frame's 18 by 21 pixels each pixel must be the frame's own, and everywhere else
      // the button's colour, which shows that nothing is stretched.
      const TColor expected = (x < 18 && y < 21) ? frame.Pixel(x, y) : kButtonBackground;
      ASSERT_EQ(shot.Pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(CustomButtonFaceTest, GreysTheFrameWhileDisabled) {
  TsuiCustomButton* button = AddCustomButton();
  button->SetEnabled(false);
  const Bitmap shot = Shoot(*button);
  // (9, 10) lies inside the 18 by 21 frame. Equal red, green and blue parts below mean the colour
  // was turned to a grey.
  const TColor centre = shot.Pixel(9, 10);
  EXPECT_NE(centre, Frame().Pixel(9, 10));
  EXPECT_EQ(RedOf(centre), GreenOf(centre));
  EXPECT_EQ(GreenOf(centre), BlueOf(centre));
}

TEST_F(CustomButtonFaceTest, ATransparentButtonLeavesOutTheFramesTopLeftColour) {
  TsuiCustomButton* button = AddCustomButton();
  button->SetTransparent(true);
  EXPECT_TRUE(button->SkinTransparent());
  const Bitmap frame = Frame();
  const Bitmap shot = Shoot(*button);
  int left_out = 0;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 18; ++x) {
      // Every pixel matching the frame's top-left colour must show the form's colour, and every
      // other pixel the frame's own.
      const bool key = frame.Pixel(x, y) == frame.Pixel(0, 0);
      EXPECT_EQ(shot.Pixel(x, y), key ? kFormBackground : frame.Pixel(x, y)) << x << "," << y;
      left_out += key;
    }
  }
  // At least one pixel was left out, so the check above was not empty.
  EXPECT_GT(left_out, 0);
  EXPECT_EQ(shot.Pixel(40, 13), kFormBackground) << "the parent shows beside the face";
}

class ButtonCaptionTest : public ButtonFormTest {
 protected:
  // The caption's pixels: the paint with the caption against the same paint without it.
  static Ink CaptionInk(TsuiButton& button, const std::string& caption) {
    button.SetCaption(caption);
    const Bitmap with_caption = Shoot(button);
    button.SetCaption("");
    const Bitmap without_caption = Shoot(button);
    // Puts the caption back, so the button keeps it after the two shots.
    button.SetCaption(caption);
    return InkBetween(with_caption, without_caption);
  }
};

TEST_F(ButtonCaptionTest, DisabledCaptionIsGreyOverAWhiteCopyOnePixelDownAndRight) {
  TsuiButton* button = AddButton(TsuiUIStyle::DeepBlue, 20, 20);
  button->SetEnabled(false);
  const Ink ink = CaptionInk(*button, "HIH");
  ASSERT_FALSE(ink.points.empty());
  const Bitmap shot = Shoot(*button);
  // The inked points as a set, for the one-down-and-right lookups below.
  std::set<std::pair<LONG, LONG>> inked;
  for (const POINT p : ink.points) inked.insert({p.x, p.y});
  int white = 0, grey = 0;
  for (const POINT p : ink.points) {
    const TColor colour = shot.Pixel(p.x, p.y);
    if (colour == clWhite) ++white;
    if (colour != clGray) continue;
    ++grey;
    // Under every grey pixel lies the white copy's pixel one down and right, seen or
    // covered by grey.
    EXPECT_TRUE(inked.count({p.x + 1, p.y + 1})) << p.x << "," << p.y;
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(grey, 0);
  // The grey copy sits one pixel higher than the white one, so the top row of the ink can hold no
  // white, and the bottom row no grey.
  for (int x = ink.bounds.left; x < ink.bounds.right; ++x) {
    const TColor top = shot.Pixel(x, ink.bounds.top);
    const TColor bottom = shot.Pixel(x, ink.bounds.bottom - 1);
    EXPECT_NE(top, clWhite) << "the top row is the grey copy's, at x " << x;
    EXPECT_NE(bottom, clGray) << "the bottom row is the white copy's, at x " << x;
  }
}

TEST_F(ButtonCaptionTest, PressedCaptionMovesOnePixelDownAndRight) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetTabStop(false);
  const Ink normal = CaptionInk(*button, "Press");
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 13));
  ASSERT_TRUE(button->IsPressed());
  const Ink pressed = CaptionInk(*button, "Press");
  ASSERT_FALSE(normal.points.empty());
  // InkBetween scans rows top to bottom and each row left to right, so shifting the whole caption
  // by one pixel keeps the order, and the i-th points of both lists belong together.
  ASSERT_EQ(pressed.points.size(), normal.points.size());
  for (std::size_t i = 0; i < normal.points.size(); ++i) {
    EXPECT_EQ(pressed.points[i].x, normal.points[i].x + 1);
    EXPECT_EQ(pressed.points[i].y, normal.points[i].y + 1);
  }
}

TEST_F(ButtonCaptionTest, CaptionIsCentredInTheButton) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  const Ink ink = CaptionInk(*button, "Centre");
  ASSERT_FALSE(ink.points.empty());
  const int left_gap = ink.bounds.left;
  const int right_gap = button->Width() - ink.bounds.right;
  // Allows 3 pixels of imbalance for the rounding of the caption's width against the button's; the
  // vertical checks only ask for a margin above and below.
  EXPECT_LE(std::abs(left_gap - right_gap), 3) << left_gap << " against " << right_gap;
  EXPECT_GT(ink.bounds.top, 3);
  EXPECT_LT(ink.bounds.bottom, button->Height() - 3);
}

struct FocusCase {
  const char* description;
  TsuiUIStyle style;
  bool bold;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.description; }

// Derived from the caption fixture to reuse CaptionInk.
class ButtonFocusMarkTest : public ButtonCaptionTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ButtonFocusMarkTest, FocusShowsABoldCaptionOrTheFocusRectangle) {
  const FocusCase& c = GetParam();
  TsuiButton* button = AddButton(c.style, 20, 20);
  const Ink unfocused = CaptionInk(*button, "Bold");
  // The caption is cleared so that the face, with or without a focus rectangle, can be compared
  // alone.
  button->SetCaption("");
  const Bitmap unfocused_face = Shoot(*button);
  button->SetFocus();
  Pump();
  ASSERT_TRUE(button->Focused());
  const Ink focused = CaptionInk(*button, "Bold");
  // After the paint the flag reads false again.
  EXPECT_FALSE(button->BoldCaptionOnce()) << "the caption paint uses the bold font once";
  button->SetCaption("");
  const Bitmap focused_face = Shoot(*button);
  if (c.bold) {
    // A bold caption inks more than 4 extra pixels, while the face stays as it was without focus.
    EXPECT_GT(focused.points.size(), unfocused.points.size() + 4);
    EXPECT_EQ(FirstDifference(focused_face, unfocused_face), "") << "no focus rectangle";
  } else {
    // The rectangle styles keep the caption's weight, and the mark shows in the face instead.
    EXPECT_EQ(focused.points.size(), unfocused.points.size());
    EXPECT_NE(FirstDifference(focused_face, unfocused_face), "");
    // The rectangle starts at the default margin of 2, as in ReferenceFace; after the move to 5,
    // row 2 must match the unfocused face again.
    button->SetFocusedRectMargin(5);
    const Bitmap wider_margin = Shoot(*button);
    int changed_at_2 = 0, changed_at_5 = 0;
    for (int x = 0; x < button->Width(); ++x) {
      changed_at_2 += wider_margin.Pixel(x, 2) != unfocused_face.Pixel(x, 2);
      changed_at_5 += wider_margin.Pixel(x, 5) != unfocused_face.Pixel(x, 5);
    }
    EXPECT_EQ(changed_at_2, 0) << "the rectangle moved in with the margin";
    // The dotted top edge now lies on row 5, and more than 20 changed pixels across the width
    // confirm it.
    EXPECT_GT(changed_at_5, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, ButtonFocusMarkTest, ::testing::Values(
    FocusCase{"MacOS_bold", TsuiUIStyle::MacOS, true},
    FocusCase{"BlueGlass_bold", TsuiUIStyle::BlueGlass, true},
    FocusCase{"WinXP_rectangle", TsuiUIStyle::WinXP, false},
    FocusCase{"DeepBlue_rectangle", TsuiUIStyle::DeepBlue, false},
    FocusCase{"Protein_rectangle", TsuiUIStyle::Protein, false}),
    [](const auto& info) { return std::string(info.param.description); });

// Glyph pictures: lime around the images (the top-left pixel masks it out), a 12 x 12
// square inside each 16 x 16 image.
constexpr TColor kGlyphKey = clLime;
// Red and blue let the shots find each image by its colour alone.
constexpr TColor kEnabledImage = clRed;
constexpr TColor kDisabledImage = clBlue;

// Lays the images side by side, each 16 pixels wide, over lime. The square spans 2 to 14 on each
// axis, 12 by 12, or 144 pixels.
Bitmap GlyphPicture(int images) {
  Bitmap glyph;
  glyph.SetSize(16 * images, 16);
  glyph.Canvas().Brush().SetColor(kGlyphKey);
  glyph.Canvas().FillRect({0, 0, 16 * images, 16});
  for (int i = 0; i < images; ++i) {
    glyph.Canvas().Brush().SetColor(i == 0 ? kEnabledImage : kDisabledImage);
    glyph.Canvas().FillRect({16 * i + 2, 2, 16 * i + 14, 14});
  }
  return glyph;
}

struct ColourArea {
  int count = 0;
  RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// With no matching pixel, count stays 0 and bounds stays inverted, with left above right.
ColourArea AreaOf(const Bitmap& shot, TColor colour) {
  ColourArea area;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.Pixel(x, y) != colour) continue;
      ++area.count;
      area.bounds.left = std::min<LONG>(area.bounds.left, x);
      area.bounds.top = std::min<LONG>(area.bounds.top, y);
      area.bounds.right = std::max<LONG>(area.bounds.right, x + 1);
      area.bounds.bottom = std::max<LONG>(area.bounds.bottom, y + 1);
    }
  }
  return area;
}

class ButtonGlyphTest : public ButtonFormTest {};

TEST_F(ButtonGlyphTest, AGlyphTwiceAsWideAsHighHoldsTheEnabledAndTheDisabledImage) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetTabStop(false);
  button->SetGlyph(GlyphPicture(2));
  // 32 pixels is twice the height of 16, which is what makes the button split the glyph into two
  // images.
  ASSERT_EQ(button->Glyph().Width(), 32);
  // One 16 x 16 image, centred with the (empty) caption and the spacing of 4.
  const int gx = (80 - (16 + 4)) / 2, gy = (27 - 16) / 2;

  const Bitmap enabled = Shoot(*button);
  const ColourArea red = AreaOf(enabled, kEnabledImage);
  // gx is (80 - 20) / 2 = 30 and gy is (27 - 16) / 2 = 5, so the 144 red pixels start at (32, 7),
  // two pixels into the image.
  EXPECT_EQ(red.count, 144);
  EXPECT_EQ(red.bounds.left, gx + 2);
  EXPECT_EQ(red.bounds.top, gy + 2);
  EXPECT_EQ(AreaOf(enabled, kDisabledImage).count, 0);
  // Lime, the picture's top-left colour, is masked out everywhere.
  EXPECT_EQ(AreaOf(enabled, kGlyphKey).count, 0) << "the key colour is masked out";

  button->SetEnabled(false);
  const Bitmap disabled = Shoot(*button);
  const ColourArea blue = AreaOf(disabled, kDisabledImage);
  EXPECT_EQ(blue.count, 144) << "the disabled image is drawn as it is, not greyed";
  EXPECT_EQ(blue.bounds.left, gx + 2);
  EXPECT_EQ(AreaOf(disabled, kEnabledImage).count, 0);

  button->SetEnabled(true);
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 13));
  const ColourArea pressed = AreaOf(Shoot(*button), kEnabledImage);
  // While pressed, the glyph moves one pixel down and right, to (33, 8), as the caption does.
  EXPECT_EQ(pressed.bounds.left, gx + 3);
  EXPECT_EQ(pressed.bounds.top, gy + 3);
}

TEST_F(ButtonGlyphTest, AOneImageGlyphIsGreyedWhileDisabled) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetGlyph(GlyphPicture(1));
  // cx = 30 + 8 = 38 and cy = 5 + 8 = 13, the middle of the 16 by 16 image and so inside its red
  // square.
  const int cx = (80 - 20) / 2 + 8, cy = (27 - 16) / 2 + 8;
  EXPECT_EQ(Shoot(*button).Pixel(cx, cy), kEnabledImage);
  button->SetEnabled(false);
  const TColor greyed = Shoot(*button).Pixel(cx, cy);
  EXPECT_NE(greyed, kEnabledImage);
  // Equal red, green and blue parts mean the lone image was greyed, unlike the two-image glyph,
  // whose disabled image is drawn as it is.
  EXPECT_EQ(RedOf(greyed), GreenOf(greyed));
  EXPECT_EQ(GreenOf(greyed), BlueOf(greyed));
}

struct LayoutCase {
  const char* description;
  TButtonLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.description; }

class ButtonGlyphLayoutTest : public ButtonFormTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ButtonGlyphLayoutTest, PutsTheGlyphOnItsSideOfTheCaption) {
  const LayoutCase& c = GetParam();
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20, "Ab");
  // 90 by 60 leaves room for the glyph and the caption side by side or stacked in every layout.
  button->SetBounds(20, 20, 90, 60);
  button->SetGlyph(GlyphPicture(1));
  button->SetLayout(c.layout);
  const Bitmap shot = Shoot(*button);
  const ColourArea glyph = AreaOf(shot, kEnabledImage);
  ASSERT_EQ(glyph.count, 144);
  // The caption is black; the face has no pixel that dark.
  RECT text{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.Pixel(x, y) != clBlack) continue;
      // Grows the box to take in each black pixel; if no pixel matches, it stays inverted, which
      // the next assertion catches.
      text = {std::min<LONG>(text.left, x), std::min<LONG>(text.top, y), std::max<LONG>(text.right, x + 1),
              std::max<LONG>(text.bottom, y + 1)};
    }
  }
  ASSERT_LT(text.left, text.right) << "no caption drawn";
  const POINT caption = button->CaptionPos();
  EXPECT_GE(text.left, caption.x);
  EXPECT_GE(text.top, caption.y);
  // The red square starts 2 pixels into the glyph's image, so subtracting 2 gives the image's own
  // corner.
  const int glyph_left = glyph.bounds.left - 2, glyph_top = glyph.bounds.top - 2;
  switch (c.layout) {
    case TButtonLayout::blGlyphLeft:
      // The caption starts after the 16-pixel image and the spacing of 4, and the glyph is centred
      // vertically: (60 - 16) / 2 = 22.
      EXPECT_EQ(caption.x, glyph_left + 16 + 4);
      EXPECT_EQ(glyph_top, (60 - 16) / 2);
      break;
    case TButtonLayout::blGlyphRight:
      // The glyph lies right of the inked text, with at least the spacing of 4 between them.
      EXPECT_LE(text.right + 4, glyph_left);
      EXPECT_EQ(glyph_top, (60 - 16) / 2);
      break;
    case TButtonLayout::blGlyphTop:
      EXPECT_EQ(caption.y, glyph_top + 16 + 4);
      // In the vertical layouts the glyph is centred across the width: (90 - 16) / 2 = 37.
      EXPECT_EQ(glyph_left, (90 - 16) / 2);
      break;
    case TButtonLayout::blGlyphBottom:
      EXPECT_LE(text.bottom + 4, glyph_top);
      EXPECT_EQ(glyph_left, (90 - 16) / 2);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ButtonGlyphLayoutTest, ::testing::Values(
    LayoutCase{"left", TButtonLayout::blGlyphLeft}, LayoutCase{"right", TButtonLayout::blGlyphRight},
    LayoutCase{"top", TButtonLayout::blGlyphTop}, LayoutCase{"bottom", TButtonLayout::blGlyphBottom}),
    [](const auto& info) { return std::string(info.param.description); });

// A skin whose button strip has three plain frames, so that each face shows by colour.
constexpr std::uint32_t kThemeFrameRgb[3] = {0x2060A0, 0x60A020, 0xA02060};  // 0x00RRGGBB
constexpr TColor kThemeCaptionColour = RGBColor(0, 0, 255);

// frame runs from 1 to 3 and selects the entry frame - 1. The three bytes of the 0x00RRGGBB value
// are split into RGBColor's red, green and blue.
TColor ThemeFrameColour(int frame) {
  const std::uint32_t rgb = kThemeFrameRgb[frame - 1];
  return RGBColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb));
}

// The strip is 30 by 21, and x / 10 gives columns 0 to 9 frame 1, 10 to 19 frame 2 and 20 to 29
// frame 3, each one flat colour. The skin also sets the button's transparency flag and caption
// colour.
Bytes ButtonSkin() {
  return MakeSkinFile(
      BuildSkinDataFile({
          BitmapEntry("SKIN2_BUTTON", MakeBmpFile(30, 21, [](int x, int) { return kThemeFrameRgb[x / 10]; })),
          BooleanEntry("SKIN2_BUTTONTRANS", true),
          IntegerEntry("SKIN2_BUTTONFONTCOLOR", static_cast<std::int32_t>(kThemeCaptionColour)),
      }),
      {});
}

class ButtonFileThemeTest : public ButtonFormTest {
 protected:
  SkinFolder folder_;
};

TEST_F(ButtonFileThemeTest, TakesItsLookFromTheThemeAndFallsBackToDeepBlueWhenTheThemeGoes) {
  // Not passed to Keep, because the test deletes it itself; Keep would have TearDown delete it a
  // second time.
  auto* theme = new TsuiFileTheme(form_);
  theme->SetThemeFile(folder_.Write("button.skn", ButtonSkin()));
  ASSERT_TRUE(theme->Ready());
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetTabStop(false);
  button->SetFileTheme(theme);
  button->SetUIStyle(TsuiUIStyle::FromThemeFile);
  EXPECT_TRUE(button->Transparent());
  EXPECT_TRUE(button->SkinTransparent());
  EXPECT_EQ(button->Font().Color(), kThemeCaptionColour);
  // The centre shows frame 1's flat colour, and frame 3's once pressed.
  EXPECT_EQ(Shoot(*button).Pixel(40, 13), ThemeFrameColour(1));
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 13));
  EXPECT_EQ(Shoot(*button).Pixel(40, 13), ThemeFrameColour(3));
  // The press is released before the theme goes, so the state checks below start from an unpressed
  // button.
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, PointParam(40, 13));

  // Deleting the theme clears the button's reference and sends it back to DeepBlue: opaque, with a
  // black caption and DeepBlue's normal face.
  delete theme;
  EXPECT_EQ(button->FileTheme(), nullptr);
  EXPECT_EQ(button->UIStyle(), TsuiUIStyle::DeepBlue);
  EXPECT_FALSE(button->Transparent());
  EXPECT_FALSE(button->SkinTransparent());
  EXPECT_EQ(button->Font().Color(), clBlack);
  EXPECT_EQ(FirstDifference(Shoot(*button), ReferenceFace(TsuiUIStyle::DeepBlue, 1, kButtonBackground, 80, 27, false)),
            "");
}

TEST_F(ButtonFileThemeTest, AThemeLoadedLaterReachesTheButtonsThatUseIt) {
  auto* theme = Keep(new TsuiFileTheme(form_));
  theme->SetName("suiFileTheme1");
  TsuiButton* button = AddButton(TsuiUIStyle::FromThemeFile, 20, 20);
  button->SetTabStop(false);
  button->SetFileTheme(theme);
  EXPECT_FALSE(button->Transparent()) << "DeepBlue while the theme is not ready";
  // Loading the theme afterwards updates the button with no further SetFileTheme call.
  theme->SetThemeFile(folder_.Write("later.skn", ButtonSkin()));
  ASSERT_TRUE(theme->Ready());
  EXPECT_TRUE(button->Transparent());
  EXPECT_EQ(Shoot(*button).Pixel(40, 13), ThemeFrameColour(1));
}

TEST_F(ButtonFileThemeTest, AThemeThatIsNotReadyGivesTheDeepBlueFace) {
  auto* theme = Keep(new TsuiFileTheme(form_));
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetTabStop(false);
  button->SetFileTheme(theme);
  button->SetUIStyle(TsuiUIStyle::FromThemeFile);
  EXPECT_FALSE(button->Transparent());
  EXPECT_EQ(FirstDifference(Shoot(*button), ReferenceFace(TsuiUIStyle::DeepBlue, 1, kButtonBackground, 80, 27, false)),
            "");
}

TEST_F(ButtonFileThemeTest, AThemeWithoutAButtonStripStillShowsTheCaption) {
  auto* theme = Keep(new TsuiFileTheme(form_));
  // This skin sets only the transparency flag and has no button bitmap.
  theme->SetThemeFile(folder_.Write("bare.skn", MakeSkinFile(BuildSkinDataFile({BooleanEntry("SKIN2_BUTTONTRANS",
                                                                                              false)}),
                                                             {})));
  ASSERT_TRUE(theme->Ready());
  TsuiButton* button = AddButton(TsuiUIStyle::FromThemeFile, 20, 20, "Text");
  button->SetFileTheme(theme);
  button->SetTabStop(false);
  // A black caption can be counted by colour, and the background at (1, 1) shows that no face was
  // drawn.
  button->Font().SetColor(clBlack);
  const Bitmap shot = Shoot(*button);
  EXPECT_EQ(shot.Pixel(1, 1), kButtonBackground) << "no face over the background";
  EXPECT_GT(AreaOf(shot, clBlack).count, 0) << "the caption is drawn";
}

struct AutoSizeCase {
  const char* description;
  TsuiUIStyle style;
  int width, height;
};

void PrintTo(const AutoSizeCase& c, std::ostream* os) { *os << c.description; }

class ButtonAutoSizeTest : public ButtonFormTest, public ::testing::WithParamInterface<AutoSizeCase> {};

TEST_P(ButtonAutoSizeTest, TakesOneFrameOfTheStylesStrip) {
  const AutoSizeCase& c = GetParam();
  TsuiButton* button = AddButton(c.style, 20, 20);
  button->SetAutoSize(true);
  // Each size is one frame of the style's strip; FromThemeFile with no theme gives 24 by 21.
  EXPECT_EQ(button->Width(), c.width);
  EXPECT_EQ(button->Height(), c.height);
  RECT window;
  GetWindowRect(button->Handle(), &window);
  // The real window's width must change too, not only the stored value.
  EXPECT_EQ(window.right - window.left, c.width);
}

INSTANTIATE_TEST_SUITE_P(Styles, ButtonAutoSizeTest, ::testing::Values(
    AutoSizeCase{"MacOS", TsuiUIStyle::MacOS, 84, 23},
    AutoSizeCase{"WinXP", TsuiUIStyle::WinXP, 18, 21},
    AutoSizeCase{"DeepBlue", TsuiUIStyle::DeepBlue, 74, 21},
    AutoSizeCase{"Protein", TsuiUIStyle::Protein, 74, 21},
    AutoSizeCase{"BlueGlass", TsuiUIStyle::BlueGlass, 77, 27},
    AutoSizeCase{"FromThemeFile_has_no_strip", TsuiUIStyle::FromThemeFile, 24, 21}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(ButtonFormTest, AutoSizeOnlyActsWhenAssigned) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20);
  button->SetAutoSize(true);
  // A style change after auto-sizing keeps the WinXP width of 18.
  button->SetUIStyle(TsuiUIStyle::MacOS);
  EXPECT_EQ(button->Width(), 18) << "a style change does not size the button";
  // Switching auto-size off keeps the size it gave.
  button->SetAutoSize(false);
  EXPECT_EQ(button->Width(), 18);
}

TEST_F(ButtonFormTest, TheWindowShowsWhatThePaintDraws) {
  TsuiButton* button = AddButton(TsuiUIStyle::WinXP, 20, 20, "On");
  button->SetTabStop(false);
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(40, 13));
  // UpdateWindow makes the pending paint happen now, so the window's pixels show the pressed face
  // before they are copied.
  UpdateWindow(button->Handle());
  Pump();
  Bitmap screen;
  screen.SetSize(80, 27);
  {
    const WindowDC dc(button->Handle());
    // Copies what the window shows on screen, which must match the same paint drawn off-screen.
    BitBlt(screen.Canvas().Handle(), 0, 0, 80, 27, dc.Get(), 0, 0, SRCCOPY);
  }
  EXPECT_EQ(FirstDifference(screen, Shoot(*button)), "");
}

}  // namespace
