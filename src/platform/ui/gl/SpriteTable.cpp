/*
 * Keeps loaded sprites by name behind small integer handles. Find trusts the handle stored in an
 * image while its entry still bears the image's sprite name, and otherwise asks Handle, which
 * loads a new name once and appends it. Entries are never removed, so handles stay valid.
 */
#include "platform/ui/gl/SpriteTable.h"

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/gl/Sprite.h"

namespace tl {

const Sprite* SpriteTable::Find(Image& image) {
  if (image.sprite.empty()) return nullptr;
  int h = image.spriteHandle;
  bool current = h > 0 && h <= static_cast<int>(entries_.size()) &&
                 entries_[static_cast<size_t>(h - 1)].name == image.sprite;
  if (!current) image.spriteHandle = h = Handle(image.sprite);
  return Get(h);
}

int SpriteTable::Handle(const std::string& name) {
  if (auto it = handles_.find(name); it != handles_.end()) return it->second;
  LoadReport report;
  std::string path = name.starts_with(kFolder) ? name : kFolder + name;
  auto sprite = std::static_pointer_cast<const Sprite>(Assets::Load(typeid(Sprite), path, report));
  if (!sprite) Log::Warning("Sprite \"{}\" did not load; drawing its plain colour", name);
  // A failed load is kept as a null entry, so the name is not tried again.
  entries_.push_back({name, std::move(sprite)});
  int handle = static_cast<int>(entries_.size());
  handles_.emplace(name, handle);
  return handle;
}

const Sprite* SpriteTable::Get(int handle) const {
  if (handle <= 0 || handle > static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<size_t>(handle - 1)].sprite.get();
}

}  // namespace tl
