#pragma once
// The white hit flash of one renderer: for a moment every material that has the flashed colour
// property shows white (optionally with its texture and shadow switched off), then its own
// values come back. The overrides are laid over whatever else the renderer overrides.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Color.h"
#include "platform/render/gl/MaterialProperties.h"

namespace tl {
class MeshRenderer;
class Texture;
}  // namespace tl

namespace game {

class MeshBlinking : public tl::Behaviour {
 public:
  bool OnlyDraws() const override { return true; }
  static void Describe(tl::Fields<MeshBlinking>& f);
  // Derived flashes extend the creation with their wiring.
  void OnCreate() override;

  // Starts a flash, cancelling a running one.
  void Blink();
  // Stops the running flash where it is, without restoring the colours.
  void StopBlink();

 private:
  tl::Routine Blinking();
  void ShowFlash();
  void ShowBase();
  // Writes one material's flash values over the renderer's other overrides of that slot.
  void Apply(size_t material);

  std::string _changeParameter = "_Color";
  float _blinkTime = 0.2f;
  bool _disableTextures = false;

  tl::Ref<tl::MeshRenderer> _renderer;
  // Empty for materials without the flashed colour: those are left alone.
  std::vector<std::optional<tl::MaterialProperties>> _propertyBlocks;
  std::vector<tl::Color> _baseColors;
  std::vector<float> _baseShadows;
  std::vector<std::shared_ptr<const tl::Texture>> _baseTextures;
  tl::RoutineHandle _blinking;
  std::shared_ptr<const tl::Texture> _whiteTexture;
};

}  // namespace game
