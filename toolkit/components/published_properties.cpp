/*
 * Implements setting and reading properties by name: ClassInfo tables chained to their base, the
 * error text for refused values, and the entry points that set or read a property as text.
 * ApplyPropertyAssignment is the one path from a stored assignment to a class setter. The
 * description reader, collections and SetPublishedProperty all use it. For text set on a live
 * object, ImmediateContext resolves references at once and offers no handlers.
 */
#include "toolkit/components/published_properties.h"

#include "toolkit/components/component.h"
#include "toolkit/components/description_parser.h"

ClassInfo::ClassInfo(std::string class_name, const ClassInfo* base, std::vector<PropertyInfo> own)
    : name_(std::move(class_name)), base_(base), own_(std::move(own)) {}

// Searches the class's own properties first, then each base in turn, so a derived property hides a
// base property of the same name.
const PropertyInfo* ClassInfo::Find(std::string_view name) const {
  for (const ClassInfo* info = this; info; info = info->base_) {
    for (const PropertyInfo& property : info->own_) {
      if (SameTextIgnoringCase(property.name, name)) return &property;
    }
  }
  return nullptr;
}

// The recursion puts the deepest base's properties first.
std::vector<const PropertyInfo*> ClassInfo::All() const {
  std::vector<const PropertyInfo*> all = base_ ? base_->All() : std::vector<const PropertyInfo*>{};
  for (const PropertyInfo& property : own_) all.push_back(&property);
  return all;
}

bool ClassInfo::InheritsFrom(std::string_view class_name) const {
  for (const ClassInfo* info = this; info; info = info->base_) {
    if (SameTextIgnoringCase(info->name_, class_name)) return true;
  }
  return false;
}

// Writes the escapes that the lexer reads back, so the text a"b comes out as "a\"b". Tabs and
// other bytes are left raw, which the lexer accepts inside a string.
std::string QuoteDescriptionString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Always throws. For example, integer 5 given to a boolean Visible reads "invalid value 5 for
// Visible: True or False is expected".
void FailPropertyValue(std::string_view property, const DescriptionValue& value, std::string_view expected) {
  std::string shown;
  switch (value.kind) {
    case ValueKind::Integer: shown = std::to_string(value.integer); break;
    case ValueKind::String: shown = QuoteDescriptionString(value.text); break;
    case ValueKind::Identifier: shown = value.text; break;
    case ValueKind::Set: shown = "a set"; break;
    case ValueKind::Binary: shown = "binary data"; break;
    case ValueKind::Collection: shown = "a collection"; break;
  }
  throw PropertyValueError("invalid value " + shown + " for " + std::string(property) + ": " +
                           std::string(expected) + " is expected");
}

// A property with no setter counts as unknown. A reference's assign callback runs later, so its
// errors surface in the reader rather than here.
void ApplyPropertyAssignment(TPersistent& object, const PropertyAssignment& assignment, PropertyReadContext& context) {
  const PropertyInfo* property = object.ClassInfo().Find(assignment.name);
  if (!property || !property->set) {
    throw AssignmentError(assignment.line, "unknown property " + assignment.name + " of class " +
                                               std::string(object.ClassName()));
  }
  try {
    property->set(object, assignment.value, context);
  } catch (const AssignmentError&) {
    throw;  // from an item of a collection, already with its own line
  } catch (const std::exception& error) {
    throw AssignmentError(assignment.line, error.what());
  }
}

namespace {

// Setting by text on a live object: references resolve at once among the owner's
// components, and there is no handler table.
class ImmediateContext : public PropertyReadContext {
 public:
  explicit ImmediateContext(const TPersistent& object) : object_(object) {}

  // Searches only the components owned by the object's owner, not the owner itself. A collection
  // item or an ownerless component has no scope, so the lookup always fails for it.
  void ResolveReference(const std::string& name, int, std::function<void(TComponent*)> assign) override {
    const auto* component = dynamic_cast<const TComponent*>(&object_);
    TComponent* scope = component ? component->Owner() : nullptr;
    TComponent* found = scope ? scope->FindComponent(name) : nullptr;
    if (!found) throw PropertyValueError("no component named " + name);
    assign(found);
  }
  // With no handlers here, any event property set by text fails with "unknown handler".
  const std::any* FindHandler(std::string_view) const override { return nullptr; }

 private:
  const TPersistent& object_;
};

}  // namespace

bool HasPublishedProperty(const TPersistent& object, std::string_view name) {
  return object.ClassInfo().Find(name) != nullptr;
}

// The property name is passed as the source name for parse errors. Both kinds of error are
// rethrown as PropertyValueError carrying only the message, without file or line.
void SetPublishedProperty(TPersistent& object, std::string_view name, std::string_view value_text) {
  PropertyAssignment assignment;
  assignment.name = std::string(name);
  assignment.line = 1;
  try {
    assignment.value = ParseDescriptionValue(value_text, assignment.name);
    ImmediateContext context(object);
    ApplyPropertyAssignment(object, assignment, context);
  } catch (const DescriptionError& error) {
    throw PropertyValueError(error.Message());
  } catch (const AssignmentError& error) {
    throw PropertyValueError(error.what());
  }
}

// Event, picture and collection properties have no getter and are refused here.
std::string GetPublishedProperty(const TPersistent& object, std::string_view name) {
  const PropertyInfo* property = object.ClassInfo().Find(name);
  if (!property) {
    throw PropertyValueError("unknown property " + std::string(name) + " of class " + std::string(object.ClassName()));
  }
  if (!property->get) throw PropertyValueError("property " + property->name + " has no text form");
  return property->get(object);
}
