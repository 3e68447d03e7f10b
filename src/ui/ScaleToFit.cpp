#include "ui/ScaleToFit.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void ScaleToFit::Describe(tl::Fields<ScaleToFit>& f) { f.Field("_size", &ScaleToFit::_size); }

float ScaleToFit::FitScale(tl::Vec2 size, tl::Vec2 room) {
  if (size.x <= 0 || size.y <= 0) return 1;
  return std::min({1.0f, room.x / size.x, room.y / size.y});
}

// Only a change of the parent's size rescales, so tweens of the panel's scale stay free.
void ScaleToFit::LateInFrame() {
  tl::SceneObject* parent = GetObject().Parent();
  auto* rect = parent ? parent->GetComponent<tl::RectTransform>() : nullptr;
  if (!rect) return;
  tl::Vec2 room = rect->Size();
  if (room.x == _lastRoom.x && room.y == _lastRoom.y) return;
  _lastRoom = room;
  float s = FitScale(_size, room);
  GetTransform().SetLocalScale({s, s, 1});
}

}  // namespace game
