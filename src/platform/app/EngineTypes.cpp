/*
 * Sets up the engine in two separate steps: one registers the component types, the other installs
 * the systems on a given engine. The options affect only the audio system; everything else is
 * installed alike with or without a window.
 */
#include "platform/app/EngineTypes.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/app/AppOptions.h"
#include "platform/app/PhysicsPressHandler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/BuildList.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/NavigationTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleTypes.h"
#include "platform/render/gl/RenderTypes.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Register.h"
#include "platform/ui/gl/Sprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/ViewSystems.h"

namespace tl {

void RegisterEngineTypes() {
  BuildList::Register();
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterViewTypes();
  RegisterRenderTypes();
  Sprite::Register();
  RegisterEffectTypes();
  RegisterAnimationTypes();
  RegisterAudioTypes();
}

void InstallEngineSystems(Engine& engine, const AppOptions& options) {
  ViewSystems view = InstallViewSystems(engine);
  // This needs the UI system that InstallViewSystems has just returned. The handler is handed over
  // here, so the UI can pick world objects while the physics code stays behind the
  // WorldPressHandler interface.
  view.ui->SetWorldPressHandler(std::make_unique<PhysicsPressHandler>());
  TweenSystem::Of(engine);
  engine.AddSystem(std::make_unique<PhysicsSystem>(), system_order::kPhysics);
  NavigationSystem::Of(engine);
  engine.AddSystem(std::make_unique<AnimationSystem>(), system_order::kAnimation);
  AudioDeviceSettings audio;
  // A headless run still gets an audio system, only with silent output. Muting is separate and
  // applied to the installed system, so a windowed run with --mute keeps the speaker output.
  audio.output = options.headless ? AudioOutput::Silent : AudioOutput::Speakers;
  AudioSystem::Install(engine, audio).SetMuted(options.mute);
}

}  // namespace tl
