#pragma once
// Loads clips and controllers from the resources folder by path ("Animations/Soldier/Run" reads
// Animations/Soldier/Run.clip.json) and keeps each one loaded once. Errors go to the log.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace tl {

class AnimationAssets {
 public:
  explicit AnimationAssets(std::filesystem::path resourcesRoot);

  // nullptr when the file is missing or unreadable; a file with smaller faults still loads.
  std::shared_ptr<const AnimationClip> Clip(std::string_view path);
  std::shared_ptr<const AnimatorController> Controller(std::string_view path);

  // Every problem found so far, as logged.
  const std::vector<std::string>& Errors() const { return errors_; }

  static constexpr std::string_view kClipExtension = ".clip.json";
  static constexpr std::string_view kControllerExtension = ".controller.json";

 private:
  bool Read(const std::string& file, std::string& text, std::vector<std::string>& errors) const;
  void Record(const std::vector<std::string>& errors);

  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::vector<std::string> errors_;
};

}  // namespace tl
