/*
 * Applies a parsed description to a live root component. ReadDescription parses the whole text
 * first, so a syntax error leaves the root untouched. Reader then names the root, applies its
 * properties, creates nested objects depth-first, and serves as the PropertyReadContext that
 * queues references and looks up handlers. Queued references are assigned only once every object
 * exists, and Loaded() then runs in the order the components were read.
 */
#include "toolkit/components/description_reader.h"

#include <windows.h>

#include <vector>

#include "toolkit/components/class_registry.h"
#include "toolkit/components/component.h"
#include "toolkit/components/description_parser.h"
#include "toolkit/components/published_properties.h"

namespace {

class Reader : public PropertyReadContext {
 public:
  Reader(TComponent& root, const std::string& file, const HandlerTable& handlers)
      : root_(root), file_(file), handlers_(handlers) {}

  // After a failure, the name and properties already set on the root stay as they are. Only the
  // components created here are freed, and Undo clears the root's loading flag. Loaded() runs
  // outside the try: root first, then children in creation order.
  void Read(const DescriptionObject& description) {
    try {
      if (!SameTextIgnoringCase(description.class_name, root_.ClassName())) {
        throw DescriptionError(file_, description.line, "the description is of class " + description.class_name +
                                                            ", not " + std::string(root_.ClassName()));
      }
      root_.BeginLoading();
      read_.push_back(&root_);
      Name(root_, description);
      ApplyAll(root_, description);
      ResolveReferences();
    } catch (...) {
      Undo();
      throw;
    }
    for (TComponent* component : read_) component->Loaded();
  }

  // Only queues the assignment; the name is looked up in ResolveReferences, so a reference may
  // name an object described further down.
  void ResolveReference(const std::string& name, int line, std::function<void(TComponent*)> assign) override {
    references_.push_back({name, line, std::move(assign)});
  }
  const std::any* FindHandler(std::string_view name) const override { return handlers_.Find(name); }

 private:
  struct PendingReference {
    std::string name;
    int line;
    std::function<void(TComponent*)> assign;
  };

  // A refusal from SetName, such as a bad identifier or a name already taken under the root, is
  // reported on the object's line.
  void Name(TComponent& component, const DescriptionObject& description) {
    try {
      component.SetName(description.name);
    } catch (const std::exception& error) {
      throw DescriptionError(file_, description.line, error.what());
    }
  }

  // All of an object's properties come before any of its children, so each child is created after
  // its parent is fully set.
  void ApplyAll(TComponent& component, const DescriptionObject& description) {
    for (const PropertyAssignment& assignment : description.properties) {
      try {
        ApplyPropertyAssignment(component, assignment, *this);
      } catch (const AssignmentError& error) {
        throw DescriptionError(file_, error.Line(), error.what());
      }
    }
    for (const DescriptionObject& child : description.children) CreateChild(component, child);
  }

  // Every nested object, however deep, is owned by the root and only parented to its enclosing
  // object. Names must therefore be unique across the whole form, and Lookup finds them all
  // through the root. The child enters created_ before any step that can fail, so Undo frees it
  // either way.
  void CreateChild(TComponent& parent, const DescriptionObject& description) {
    TComponent* child = CreateRegisteredComponent(description.class_name, &root_);
    if (!child) throw DescriptionError(file_, description.line, "unknown class " + description.class_name);
    created_.push_back(child);
    child->BeginLoading();
    read_.push_back(child);
    Name(*child, description);
    try {
      child->SetParentComponent(&parent);
    } catch (const std::exception& error) {
      throw DescriptionError(file_, description.line, error.what());
    }
    ApplyAll(*child, description);
  }

  // The root's own name is tried first, since FindComponent looks only among the components it
  // owns.
  TComponent* Lookup(const std::string& name) const {
    if (SameTextIgnoringCase(name, root_.Name())) return &root_;
    return root_.FindComponent(name);
  }

  // Assigns in the order the references were queued. A type mismatch thrown by the assign callback
  // is reported on the reference's line.
  void ResolveReferences() {
    for (const PendingReference& reference : references_) {
      TComponent* found = Lookup(reference.name);
      if (!found) throw DescriptionError(file_, reference.line, "unknown component " + reference.name);
      try {
        reference.assign(found);
      } catch (const std::exception& error) {
        throw DescriptionError(file_, reference.line, error.what());
      }
    }
  }

  // Frees the created components last-created first.
  void Undo() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
    root_.Loaded();
  }

  TComponent& root_;
  const std::string& file_;
  const HandlerTable& handlers_;
  std::vector<TComponent*> read_;
  std::vector<TComponent*> created_;
  std::vector<PendingReference> references_;
};

}  // namespace

void ReadDescription(TComponent& root, std::string_view text, const std::string& file_name,
                     const HandlerTable& handlers) {
  const DescriptionObject description = ParseDescription(text, file_name);
  Reader(root, file_name, handlers).Read(description);
}

void ReadDescriptionResource(TComponent& root, const std::string& resource_name, const HandlerTable& handlers) {
  // Resource memory belongs to the loaded module and needs no release.
  HRSRC found = FindResourceA(nullptr, resource_name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) throw DescriptionError(resource_name, 0, "no description resource of that name");
  const DWORD size = SizeofResource(nullptr, found);
  ReadDescription(root, std::string_view(static_cast<const char*>(bytes), size), resource_name, handlers);
}
