#pragma once
// A loaded scene owns its root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace tl {

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool live)
      : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  // Objects of a live scene take part in the frame; a template store's never do.
  bool IsLive() const { return live_; }
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

 private:
  friend class SceneObject;  // the one owner of the hierarchy
  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace tl
