/*
 * Serves clips and controllers from two maps keyed by path, reading and parsing a file the first
 * time it is asked for. Each load gathers its errors in a local list, which Record then logs and
 * appends to errors_. Loading a controller calls back into Clip for its clips, so these land in
 * the same cache and are shared.
 */
#include "platform/anim/AnimationAssets.h"

#include <fstream>
#include <sstream>

#include "platform/anim/ClipParser.h"
#include "platform/anim/ControllerParser.h"
#include "platform/core/Log.h"

namespace tl {

AnimationAssets::AnimationAssets(std::filesystem::path resourcesRoot)
    : root_(std::move(resourcesRoot)) {}

bool AnimationAssets::Read(const std::string& file, std::string& text,
                           std::vector<std::string>& errors) const {
  std::ifstream in(root_ / file, std::ios::binary);
  if (!in) {
    errors.push_back(file + ": cannot be opened");
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

void AnimationAssets::Record(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) Log::Error("{}", e);
  errors_.insert(errors_.end(), errors.begin(), errors.end());
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(std::string_view path) {
  // A hit may hold nullptr from an earlier failure, which is returned without another try.
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::vector<std::string> errors;
  std::string file = std::string(path) + std::string(kClipExtension), text;
  std::shared_ptr<AnimationClip> clip;
  if (Read(file, text, errors)) {
    clip = ClipParser::Parse(text, file, errors);
    if (clip) clip->name = path;
  }
  Record(errors);
  // Failures are remembered too, so a missing file is reported once.
  return clips_.emplace(std::string(path), std::move(clip)).first->second;
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::vector<std::string> errors;
  std::string file = std::string(path) + std::string(kControllerExtension), text;
  std::shared_ptr<AnimatorController> controller;
  if (Read(file, text, errors)) {
    // A clip reports its own faults under its own file name.
    auto resolve = [this](std::string_view clipPath, std::string& error) {
      // Clip has recorded its own errors by the time it returns, so only this short message is
      // added on the controller's side.
      auto clip = Clip(clipPath);
      if (!clip) error = "could not be loaded";
      return clip;
    };
    controller = ControllerParser::Parse(text, file, resolve, errors);
    // The name is the path as requested, without the extension that `file` carries.
    if (controller) controller->name = path;
  }
  Record(errors);
  // Stored even when null, so a broken controller is also read and reported just once.
  return controllers_.emplace(std::string(path), std::move(controller)).first->second;
}

}  // namespace tl
