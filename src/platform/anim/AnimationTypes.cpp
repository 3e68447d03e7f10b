/*
 * Connects the animation code to the data layer: it registers the names of enums, file records and
 * components, and the loaders that turn an asset path into a clip or a controller. A loader finds
 * the file, reads its text, hands it to ClipFile or ControllerFile and names the result after the
 * path. Controllers fetch their clips through Assets, which leads back to the clip loader
 * registered here.
 */
#include "platform/anim/AnimationTypes.h"

#include <fstream>
#include <sstream>

#include "platform/anim/AimSolver.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipFile.h"
#include "platform/anim/ControllerFile.h"
#include "platform/anim/LimbSolver.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// Reads the whole file in binary mode, so line ends arrive unchanged. An empty file still succeeds
// with empty text; judging the content is left to the caller.
bool ReadText(const std::string& file, std::string& text, LoadReport& report) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.Error({file, "", "", "", "cannot be opened"});
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// The return type is const void so that one loader signature serves different asset types. The
// shared_ptr keeps the deleter it was created with, so the clip is still destroyed as an
// AnimationClip.
std::shared_ptr<const void> LoadClip(const std::string& path, LoadReport& report) {
  std::string file = Resources::FileOf(path), text;
  if (!ReadText(file, text, report)) return nullptr;
  std::shared_ptr<AnimationClip> clip = ClipFile::Read(text, file, report);
  // A clip can be null after a failed read, and that null is passed on as the result.
  if (clip) clip->name = path;
  return clip;
}

std::shared_ptr<const void> LoadController(const std::string& path, LoadReport& report) {
  std::string file = Resources::FileOf(path), text;
  if (!ReadText(file, text, report)) return nullptr;
  // Clips are assets of their own, so controllers that share one share it loaded once.
  auto clips = [&report](std::string_view clipPath) {
    // The cast is valid because the request is made by the type AnimationClip, for which LoadClip
    // is registered, and LoadClip returns exactly that type. Problems in a clip go to the same
    // report as those of the controller that asked for it.
    return std::static_pointer_cast<const AnimationClip>(
        Assets::Load(typeid(AnimationClip), std::string(clipPath), report));
  };
  // `clips` captures the report by reference, so it must not be used after this function returns.
  std::shared_ptr<AnimatorController> controller =
      ControllerFile::Read(text, file, clips, report);
  if (controller) controller->name = path;
  return controller;
}

}  // namespace

void RegisterAnimationFileRecords() {
  // Initialising a local static runs the lambda on the first call only, even if several threads
  // arrive together. Callers can therefore repeat the call without registering anything twice.
  static const bool registered = [] {
    Types::Enum<TrackInterpolation>("TrackInterpolation",
                                    {{"step", TrackInterpolation::Step},
                                     {"linear", TrackInterpolation::Linear},
                                     {"smooth", TrackInterpolation::Smooth}},
                                    false);
    Types::Record<ClipTrackFile>("ClipTrack");
    Types::Record<ClipEventFile>("ClipEvent");
    Types::Record<ClipFile>("AnimationClip");
    Types::Enum<ParameterType>("ParameterType",
                               {{"float", ParameterType::Float},
                                {"int", ParameterType::Int},
                                {"bool", ParameterType::Bool},
                                {"trigger", ParameterType::Trigger}},
                               false);
    Types::Enum<ConditionMode>("ConditionMode",
                               {{"greater", ConditionMode::Greater},
                                {"less", ConditionMode::Less},
                                {"equals", ConditionMode::Equals},
                                {"notEquals", ConditionMode::NotEquals},
                                {"true", ConditionMode::True},
                                {"false", ConditionMode::False},
                                {"trigger", ConditionMode::Trigger}},
                               false);
    // The strings are the spellings used in data and differ from the C++ names: "1d" stands for
    // Linear1D and "2d" for Directional2D.
    Types::Enum<BlendType>("BlendType",
                           {{"1d", BlendType::Linear1D}, {"2d", BlendType::Directional2D}}, false);
    Types::Record<ControllerParameterFile>("ControllerParameter");
    Types::Record<ConditionFile>("TransitionCondition");
    Types::Record<TransitionFile>("StateTransition");
    Types::Record<LineMotionFile>("LineMotion");
    Types::Record<PlaneMotionFile>("PlaneMotion");
    Types::Record<BlendFile>("StateBlend");
    Types::Record<StateFile>("ControllerState");
    Types::Record<LayerFile>("ControllerLayer");
    Types::Record<ControllerFile>("AnimatorController");
    return true;
  }();
  (void)registered;
}

void RegisterAnimationTypes() {
  // Guards itself, so it does not matter whether the file records were already registered on their
  // own.
  RegisterAnimationFileRecords();
  Types::Enum<CurveWrap>(
      "CurveWrap",
      {{"Clamp", CurveWrap::Clamp}, {"Loop", CurveWrap::Loop}, {"PingPong", CurveWrap::PingPong}});
  Types::Enum<TangentMode>("TangentMode", {{"Smooth", TangentMode::Smooth},
                                           {"Linear", TangentMode::Linear},
                                           {"Free", TangentMode::Free}});
  // A CurveKey holds a TangentMode, and an AnimationCurve holds CurveKeys and CurveWraps, so the
  // types are registered from the inside out.
  Types::Record<CurveKey>("CurveKey");
  Types::Record<AnimationCurve>("AnimationCurve");
  // Loaders are registered by C++ type, the same key LoadController uses when it asks Assets for a
  // clip.
  Assets::RegisterLoader(typeid(AnimationClip), "AnimationClip", LoadClip);
  Assets::RegisterLoader(typeid(AnimatorController), "AnimatorController", LoadController);
  Types::Component<Animator>("Animator");
  Types::Component<AimSolver>("AimSolver");
  Types::Component<LimbSolver>("LimbSolver");
}

}  // namespace tl
