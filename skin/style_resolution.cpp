/*
 * Works out the UI style a component really uses, and reads the style of the first skinned form
 * among a form's controls.
 */
#include "skin/style_resolution.h"

#include <cstdint>

#include "skin/file_theme.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/forms/form.h"

namespace {

bool IsSkinnedForm(const TControl& control) {
  return control.ClassName() == "TsuiForm" || control.ClassInfo().InheritsFrom("TsuiForm");
}

}  // namespace

bool ResolveUIStyle(const TsuiFileTheme* file_theme, TsuiUIStyle style, TsuiUIStyle& effective) {
  // The top bit is dropped, so a style with 0x80 set resolves like the same style without it.
  const auto masked = static_cast<TsuiUIStyle>(static_cast<std::uint8_t>(style) & 0x7F);
  if (masked != TsuiUIStyle::FromThemeFile) {
    effective = masked;
    return false;
  }
  // True comes back only when the theme-file style stands; without a ready theme the style falls
  // back to DeepBlue.
  if (file_theme && file_theme->Ready()) {
    effective = TsuiUIStyle::FromThemeFile;
    return true;
  }
  effective = TsuiUIStyle::DeepBlue;
  return false;
}

TsuiUIStyle GetFormUIStyle(const TComponent* owner) {
  const auto* form = dynamic_cast<const TForm*>(owner);
  if (!form) return TsuiUIStyle::DeepBlue;
  // Only the first skinned child counts; no such child, no property or an unknown identifier all
  // give DeepBlue.
  for (const TControl* child : form->Controls()) {
    if (!IsSkinnedForm(*child)) continue;
    if (!HasPublishedProperty(*child, "UIStyle")) return TsuiUIStyle::DeepBlue;
    return UIStyleFromIdentifier(GetPublishedProperty(*child, "UIStyle")).value_or(TsuiUIStyle::DeepBlue);
  }
  return TsuiUIStyle::DeepBlue;
}
