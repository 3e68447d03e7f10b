#pragma once
// Resolves the sprite names images hold to loaded sprites: "UI/Icons/Coin" is the resources path
// "Sprites/UI/Icons/Coin" (the folder may be written out too).
// Each name gets a handle once; an image keeps its handle, so drawing it again costs a name
// comparison rather than a lookup. A name that does not load is reported once and drawn plain.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

class Image;
struct Sprite;

class SpriteTable {
 public:
  static constexpr const char* kFolder = "Sprites/";

  // The image's sprite, null for none or one that did not load; updates its handle.
  const Sprite* Find(Image& image);
  // 1 and up; the same name always gets the same handle.
  int Handle(const std::string& name);
  // Null for an unknown handle or a sprite that did not load.
  const Sprite* Get(int handle) const;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const Sprite> sprite;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int> handles_;
};

}  // namespace tl
