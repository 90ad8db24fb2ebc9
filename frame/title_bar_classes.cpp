/*
 * Makes TsuiTitleBar known to the component class registry by name.
 */
#include "frame/title_bar_classes.h"

#include "frame/title_bar.h"
#include "toolkit/components/class_registry.h"

void RegisterTitleBarClasses() { RegisterComponentClass<TsuiTitleBar>("TsuiTitleBar"); }
