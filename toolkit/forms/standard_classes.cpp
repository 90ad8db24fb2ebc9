/*
 * Registers each toolkit component class under its class-name string, so that a component
 * description naming, for example, "TButton" can be turned into an instance; this needs to run
 * before such descriptions are read.
 */
#include "toolkit/forms/standard_classes.h"

#include "toolkit/components/class_registry.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/push_button.h"
#include "toolkit/forms/timer.h"
#include "toolkit/windows/edit.h"
#include "toolkit/windows/label.h"
#include "toolkit/windows/panel.h"

void RegisterStandardClasses() {
  RegisterComponentClass<TLabel>("TLabel");
  RegisterComponentClass<TEdit>("TEdit");
  RegisterComponentClass<TButton>("TButton");
  RegisterComponentClass<TPanel>("TPanel");
  RegisterComponentClass<TTimer>("TTimer");
  RegisterComponentClass<TMainMenu>("TMainMenu");
  RegisterComponentClass<TPopupMenu>("TPopupMenu");
  RegisterComponentClass<TMenuItem>("TMenuItem");
}
