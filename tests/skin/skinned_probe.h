// A stand-in for the skinned components: a windowed control under any class name that
// publishes `UIStyle` and (unless told otherwise) `FileTheme`, and logs every assignment.
//
//   auto* button = new SkinnedProbe(form, "TsuiButton");
//   button->SetParent(form);
//   ApplyStyleToChildren(*form, TsuiUIStyle::WinXP, nullptr);
//   EXPECT_EQ(button->log, "FileTheme=nil;UIStyle=WinXP;");
#pragma once

#include <string>

#include "skin/file_theme.h"
#include "skin/ui_style.h"
#include "skin/ui_style_property.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/windows/win_control.h"

// Stands in for a skinned control under whatever class name the test passes: ClassName reports
// that name, and ClassInfo publishes one of two property tables that the enum chooses, one with
// UIStyle and FileTheme and one with UIStyle alone. Both setters store their value and append
// "Name=value;" to the public log, so a test can check which properties were assigned and in what
// order. The held FileTheme pointer is cleared by Notification when that theme is removed.
enum class ProbeProperties { StyleAndTheme, StyleOnly };

class SkinnedProbe : public TWinControl {
 public:
  SkinnedProbe(TComponent* owner, std::string class_name, ProbeProperties properties = ProbeProperties::StyleAndTheme)
      : TWinControl(owner), class_name_(std::move(class_name)), properties_(properties) {}

  std::string_view ClassName() const override { return class_name_; }
  // Both tables are function statics built once and shared by every probe. A StyleOnly probe
  // reports the "SkinnedStyleProbe" table, which has no FileTheme entry.
  const ::ClassInfo& ClassInfo() const override {
    static const ::ClassInfo both(
        "SkinnedProbe", &TWinControl::ClassInfo(),
        {EnumProperty<SkinnedProbe>("UIStyle", kUIStyleNames, &SkinnedProbe::UIStyle, &SkinnedProbe::SetUIStyle),
         ReferenceProperty<SkinnedProbe, TsuiFileTheme>("FileTheme", &SkinnedProbe::FileTheme,
                                                        &SkinnedProbe::SetFileTheme)});
    static const ::ClassInfo style_only(
        "SkinnedStyleProbe", &TWinControl::ClassInfo(),
        {EnumProperty<SkinnedProbe>("UIStyle", kUIStyleNames, &SkinnedProbe::UIStyle, &SkinnedProbe::SetUIStyle)});
    return properties_ == ProbeProperties::StyleAndTheme ? both : style_only;
  }

  TsuiUIStyle UIStyle() const { return style_; }
  void SetUIStyle(TsuiUIStyle style) {
    style_ = style;
    log += "UIStyle=" + std::string(UIStyleIdentifier(style)) + ";";
  }
  TsuiFileTheme* FileTheme() const { return theme_; }
  void SetFileTheme(TsuiFileTheme* theme) {
    theme_ = theme;
    // Registering for free notification is what lets Notification below see the theme's Remove and
    // null theme_.
    if (theme) theme->FreeNotification(this);
    // A null theme is logged as nil and a theme with an empty Name as unnamed; any other theme is
    // logged by its Name.
    log += "FileTheme=" + (theme ? (theme->Name().empty() ? std::string("unnamed") : theme->Name()) : "nil") + ";";
  }

  void Notification(TComponent* component, Operation operation) override {
    if (operation == Operation::Remove && component == theme_) theme_ = nullptr;
    TWinControl::Notification(component, operation);
  }

  std::string log;

 private:
  std::string class_name_;
  ProbeProperties properties_;
  TsuiUIStyle style_ = TsuiUIStyle::DeepBlue;
  TsuiFileTheme* theme_ = nullptr;
};
