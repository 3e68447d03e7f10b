#pragma once
// The result of a bought upgrade: a model of what was upgraded, turning on the panel's model
// layer, its icon and the change of its value. A close press within a second of the show is
// ignored, so the tap that bought it cannot close it at once.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
class Image;
class SceneObject;
class Text;
}  // namespace tl

namespace game {

class MainUpgradePanel : public tl::Behaviour {
 public:
  // The layer the panel's model camera draws.
  static constexpr int kModelLayer = 8;
  static constexpr float kCloseDelay = 1;

  static inline tl::Ref<MainUpgradePanel> Instance;

  static void Describe(tl::Fields<MainUpgradePanel>& f);
  // "UNLOCKED!\n<title>" when either value is 0, else "<title>: <old> -> <new>" with whole
  // numbers of at least two digits.
  static std::string FormatTitle(const std::string& title, float oldValue, float newValue);

  void Show(const tl::TemplateRef& model, tl::Vec3 offset, float scale, float angle,
            const std::string& icon, const std::string& title, float oldValue, float newValue);
  void OnClose_BtnClick();

  bool IsOpen() const;
  tl::SceneObject* CurrentObject() const { return _currentObject.Get(); }
  const std::string& Title() const;

 private:
  tl::Ref<tl::SceneObject> _spawnTransform;
  tl::Ref<tl::SceneObject> _iconFrame;
  tl::Ref<tl::Image> _icon;
  tl::Ref<tl::Text> _title;
  tl::Ref<tl::SceneObject> _currentObject;
  double _showTime = -1000;
};

}  // namespace game
