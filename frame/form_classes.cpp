/*
 * Registers TsuiForm in the component class registry under its class name.
 */
#include "frame/form_classes.h"

#include "frame/form.h"
#include "toolkit/components/class_registry.h"

void RegisterFormClasses() { RegisterComponentClass<TsuiForm>("TsuiForm"); }
