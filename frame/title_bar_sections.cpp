/*
 * Holds the picture sections of a title bar, each with a reference back to its collection. Every
 * setter ends in Changed, which passes through the collection to the callback given at
 * construction. Alignment allows one client section per collection and forces Stretch on it.
 * ClassInfo publishes the properties by name for loading and saving; pictures come from BMP bytes
 * or from a resource of the running module.
 */
#include "frame/title_bar_sections.h"

#include <windows.h>

#include "toolkit/forms/application.h"
#include "toolkit/graphics/bitmap.h"

namespace {

constexpr char kSecondClientSection[] = "Sorry, only one section's Align property can be \"suiClient\"";

}  // namespace

TsuiTitleBarSection::TsuiTitleBarSection(TsuiTitleBarSections& collection) : collection_(collection) {}

const ClassInfo& TsuiTitleBarSection::ClassInfo() const {
  // Built once, on the first call, and shared by every section.
  static const ::ClassInfo info(
      "TsuiTitleBarSection", nullptr,
      {BooleanProperty<TsuiTitleBarSection>("AutoSize", &TsuiTitleBarSection::AutoSize,
                                            &TsuiTitleBarSection::SetAutoSize),
       IntegerProperty<TsuiTitleBarSection>("Width", &TsuiTitleBarSection::Width, &TsuiTitleBarSection::SetWidth),
       EnumProperty<TsuiTitleBarSection>("Align", kTitleBarAlignNames, &TsuiTitleBarSection::Align,
                                         &TsuiTitleBarSection::SetAlign),
       PictureProperty<TsuiTitleBarSection>("Picture", &TsuiTitleBarSection::SetPictureFromBmpBytes,
                                            &TsuiTitleBarSection::SetPictureFromResource),
       BooleanProperty<TsuiTitleBarSection>("Stretch", &TsuiTitleBarSection::Stretch,
                                            &TsuiTitleBarSection::SetStretch),
       BooleanProperty<TsuiTitleBarSection>("CapSec", &TsuiTitleBarSection::CapSec,
                                            &TsuiTitleBarSection::SetCapSec)});
  return info;
}

void TsuiTitleBarSection::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  // Whenever an image is held, the width is taken from the picture, whichever value is set.
  if (picture_.HasImage()) width_ = picture_.Width();
  Changed();
}

void TsuiTitleBarSection::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TsuiTitleBarSection::SetAlign(TsuiTitleBarAlign align) {
  if (align == TsuiTitleBarAlign::suiClient) {
    // The scan includes this section, so a section that is already client is refused too. A
    // refusal shows the box and returns without notifying.
    for (int i = 0; i < collection_.Count(); ++i) {
      if (collection_.Item(i).Align() == TsuiTitleBarAlign::suiClient) {
        Application().MessageBox(kSecondClientSection);
        return;
      }
    }
    // Stretch is forced on, and SetStretch keeps it on while the section is client.
    stretch_ = true;
  }
  align_ = align;
  Changed();
}

void TsuiTitleBarSection::SetPicture(const ::Picture& picture) {
  picture_.Assign(picture);
  PictureChanged();
}

void TsuiTitleBarSection::SetPictureFromBmpBytes(std::span<const std::uint8_t> file) {
  picture_.LoadFromBmpBytes(file);
  PictureChanged();
}

void TsuiTitleBarSection::SetPictureFromResource(const std::string& resource_name) {
  Bitmap loaded;
  loaded.LoadFromResourceName(GetModuleHandleA(nullptr), resource_name);
  picture_.SetBitmap(&loaded);
  PictureChanged();
}

void TsuiTitleBarSection::PictureChanged() {
  if (auto_size_ && picture_.HasImage()) width_ = picture_.Width();
  Changed();
}

void TsuiTitleBarSection::SetStretch(bool stretch) {
  stretch_ = stretch || align_ == TsuiTitleBarAlign::suiClient;
  Changed();
}

void TsuiTitleBarSection::SetCapSec(bool cap_sec) {
  cap_sec_ = cap_sec;
  Changed();
}

void TsuiTitleBarSection::Assign(const TsuiTitleBarSection& other) {
  if (&other == this) return;
  // Width is set first, since the picture and AutoSize may take it from the image afterwards. Each
  // setter notifies separately.
  SetWidth(other.Width());
  // Copying a client section onto itself is no second client section.
  if (other.Align() != align_) SetAlign(other.Align());
  SetPicture(other.Picture());
  SetStretch(other.Stretch());
  SetAutoSize(other.AutoSize());
}

void TsuiTitleBarSection::Changed() { collection_.Changed(); }

TsuiTitleBarSections::TsuiTitleBarSections(TComponent* owner, std::function<void()> changed)
    : owner_(owner), changed_(std::move(changed)) {}

TsuiTitleBarSection& TsuiTitleBarSections::Add() {
  // The unique_ptr keeps each section at a fixed address, so references from Item stay valid as
  // the vector grows.
  items_.push_back(std::make_unique<TsuiTitleBarSection>(*this));
  Changed();
  return *items_.back();
}

void TsuiTitleBarSections::Clear() {
  // Clearing an empty collection does not notify.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TsuiTitleBarSections::Assign(const TsuiTitleBarSections& other) {
  if (&other == this) return;
  Clear();
  // Each added copy notifies once on Add and again from every setter Assign calls.
  for (const auto& item : other.items_) Add().Assign(*item);
}

void TsuiTitleBarSections::Changed() {
  // With no callback, changes go unreported.
  if (changed_) changed_();
}
