#pragma once
// One soldier on the merge board (or the main soldier): a small copy of a hero skin. A touch
// picks it up; while dragged it follows the pointer over the board's floor; a release that
// leads nowhere flies it back to its resting place.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game::CarsMerge {

class CarLevel;

class Item : public tl::Behaviour {
 public:
  static constexpr float kFlyBackTime = 0.2f;

  void Initialize(int level, bool animated, bool main);
  void Touch();
  void Detouch(bool returnToBase, std::function<void()> done = {});
  void FlyBack(std::function<void()> done);
  void Swap(tl::Vec3 position, std::function<void()> done);

  void EveryFrame() override;
  void WhenDestroyed() override;

  bool Dragging() const { return _drag; }
  tl::Vec3 BasePosition() const { return _basePosition; }
  CarLevel* Badge() const;

  int Id = 0;
  // The main soldier has landed on its platform.
  tl::Event<> OnDropDown;

 private:
  void PlayDropDown();
  bool PointerOnFloor(tl::Vec3& point) const;

  tl::Vec3 _localScale{1, 1, 1};
  tl::Vec3 _basePosition;
  tl::Ref<CarLevel> _carLevel;
  bool _drag = false;
  tl::Vec3 _grabOffset;
};

}  // namespace game::CarsMerge
