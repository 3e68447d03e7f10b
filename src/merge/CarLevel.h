#pragma once
// The level badge of a soldier: a point in the board's world whose label (a circle with the
// number) is drawn by the interface at that point's place on the screen, as the board camera
// sees it. The label moves to the board's badge layer, so the soldier's scale leaves it alone.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class SceneObject;
class Text;
}  // namespace tl

namespace game::CarsMerge {

class CarLevel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<CarLevel>& f);

  void OnStart() override;
  void LateInFrame() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenDestroyed() override;

  void UpdateLevel(int level);
  const std::string& Shown() const;

 private:
  void Place();

  tl::Ref<tl::Text> _levelText;
  tl::Ref<tl::SceneObject> _label;
};

}  // namespace game::CarsMerge
