/*
 * Checks ApplyStyleToChildren, which passes a theme and a UI style to the direct children of a
 * form. It also checks PublishedReferenceIs and AssignPublishedReference, which read and write a
 * published component reference by property name. A shared fixture builds one form that owns a
 * named theme, several probes and a label. The tests read each probe's log as the sequence of
 * properties set on it, so a call's effects are compared as one string.
 */
#include "skin/component_styling.h"

#include <gtest/gtest.h>

#include "skin/file_theme.h"
#include "tests/skin/skinned_probe.h"
#include "toolkit/forms/form.h"
#include "toolkit/windows/label.h"

namespace {

// Every member is created with form_ as owner, and the constructor then gives each one a parent.
// grandchild_ is put under container_ rather than the form, so it sits one level too deep to be
// styled.
class ApplyStyleToChildrenTest : public ::testing::Test {
 protected:
  ApplyStyleToChildrenTest() {
    theme_->SetName("suiFileTheme1");
    button_->SetParent(form_);
    plain_->SetParent(form_);
    style_only_->SetParent(form_);
    container_->SetParent(form_);
    grandchild_->SetParent(container_);
    label_->SetParent(form_);
  }
  // Only form_ is deleted here; each other member was created with form_ as its owner.
  ~ApplyStyleToChildrenTest() override { delete form_; }

  TForm* form_ = new TForm(nullptr);
  TsuiFileTheme* theme_ = new TsuiFileTheme(form_);
  SkinnedProbe* button_ = new SkinnedProbe(form_, "TsuiButton");
  SkinnedProbe* plain_ = new SkinnedProbe(form_, "TOtherButton");
  SkinnedProbe* style_only_ = new SkinnedProbe(form_, "TsuiStyleOnly", ProbeProperties::StyleOnly);
  SkinnedProbe* container_ = new SkinnedProbe(form_, "TsuiPanel");
  SkinnedProbe* grandchild_ = new SkinnedProbe(form_, "TsuiEdit");
  TLabel* label_ = new TLabel(form_);
};

TEST_F(ApplyStyleToChildrenTest, SetsThemeThenStyleOnDirectChildrenThatPublishBoth) {
  // Both properties are expected in this order, FileTheme first and UIStyle second, on each direct
  // child whose class publishes both.
  ApplyStyleToChildren(*form_, TsuiUIStyle::WinXP, theme_);
  EXPECT_EQ(button_->log, "FileTheme=suiFileTheme1;UIStyle=WinXP;");
  EXPECT_EQ(plain_->log, "FileTheme=suiFileTheme1;UIStyle=WinXP;") << "any class that publishes both";
  EXPECT_EQ(container_->log, "FileTheme=suiFileTheme1;UIStyle=WinXP;");
  // A child that publishes UIStyle alone gets neither property, not even the style.
  EXPECT_EQ(style_only_->log, "") << "publishes no FileTheme";
  EXPECT_EQ(grandchild_->log, "") << "grandchildren are not visited";
  EXPECT_EQ(button_->FileTheme(), theme_);
  EXPECT_EQ(button_->UIStyle(), TsuiUIStyle::WinXP);
}

TEST_F(ApplyStyleToChildrenTest, NoThemeClearsTheReference) {
  // The button is given a theme first and its log is cleared, so the test sees only the call's own
  // assignment, which must write nil over the old reference.
  button_->SetFileTheme(theme_);
  button_->log.clear();
  ApplyStyleToChildren(*form_, TsuiUIStyle::MacOS, nullptr);
  EXPECT_EQ(button_->log, "FileTheme=nil;UIStyle=MacOS;");
  EXPECT_EQ(button_->FileTheme(), nullptr);
}

TEST_F(ApplyStyleToChildrenTest, AnUnnamedThemeOfAnotherOwnerIsHandedOverAsItIs) {
  // This theme is owned by no component and has no name, which the log shows as unnamed; the
  // pointer must still arrive unchanged.
  TsuiFileTheme stranger(nullptr);
  ApplyStyleToChildren(*form_, TsuiUIStyle::FromThemeFile, &stranger);
  EXPECT_EQ(button_->FileTheme(), &stranger);
  EXPECT_EQ(button_->log, "FileTheme=unnamed;UIStyle=FromThemeFile;");
}

TEST_F(ApplyStyleToChildrenTest, PublishedReferenceIsRecognisesOnlyTheTarget) {
  // other has the same class and owner as theme_ and only a different name, so the check must tell
  // apart two themes that differ this little.
  TsuiFileTheme other(form_);
  other.SetName("suiFileTheme2");
  button_->SetFileTheme(theme_);
  EXPECT_TRUE(PublishedReferenceIs(*button_, "FileTheme", *theme_));
  EXPECT_FALSE(PublishedReferenceIs(*button_, "FileTheme", other));
  EXPECT_FALSE(PublishedReferenceIs(*plain_, "FileTheme", *theme_)) << "refers to none";
  EXPECT_FALSE(PublishedReferenceIs(*style_only_, "FileTheme", *theme_)) << "publishes none";
  EXPECT_FALSE(PublishedReferenceIs(*label_, "FileTheme", *theme_));
}

TEST_F(ApplyStyleToChildrenTest, AssigningAReferenceThatIsNotPublishedIsRefused) {
  // A property that is not published and a value of the wrong class both throw PropertyValueError,
  // and the refused call leaves the button's reference null.
  EXPECT_THROW(AssignPublishedReference(*label_, "FileTheme", theme_), PropertyValueError);
  EXPECT_THROW(AssignPublishedReference(*button_, "FileTheme", label_), PropertyValueError)
      << "a label is no file theme";
  EXPECT_EQ(button_->FileTheme(), nullptr);
}

}  // namespace
