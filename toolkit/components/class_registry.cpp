/*
 * Keeps one process-wide table from class name to factory, keyed by the name with ASCII letters
 * lowered, so registering, checking and creating all ignore case, and a later registration under
 * any casing of the same name replaces the earlier factory.
 */
#include "toolkit/components/class_registry.h"

#include <map>

namespace {

// Only the bytes A to Z are changed; every other byte, including those of non-ASCII text, is
// copied unchanged, so "TLabel" and "tlabel" share one key.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// A function-local static is built on its first call, so registrations made during other files'
// static initialisation still find the map in place.
std::map<std::string, ComponentFactory>& Registry() {
  static std::map<std::string, ComponentFactory> registry;
  return registry;
}

}  // namespace

void RegisterComponentClass(const std::string& class_name, ComponentFactory factory) {
  Registry()[Lowered(class_name)] = std::move(factory);
}

bool IsComponentClassRegistered(std::string_view class_name) {
  return Registry().count(Lowered(class_name)) != 0;
}

TComponent* CreateRegisteredComponent(std::string_view class_name, TComponent* owner) {
  const auto found = Registry().find(Lowered(class_name));
  // An unknown name gives null without calling anything; a known one returns whatever its factory
  // returns for this owner.
  return found == Registry().end() ? nullptr : found->second(owner);
}
