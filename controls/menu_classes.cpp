/*
 * Registers both skinned menu classes under their class names, so descriptions can create them.
 */
#include "controls/menu_classes.h"

#include "controls/main_menu.h"
#include "controls/popup_menu.h"
#include "toolkit/components/class_registry.h"

void RegisterMenuClasses() {
  RegisterComponentClass<TsuiMainMenu>("TsuiMainMenu");
  RegisterComponentClass<TsuiPopupMenu>("TsuiPopupMenu");
}
