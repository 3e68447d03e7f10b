#pragma once
// A reference to an object template by resources path. It loads on first use, so templates
// may refer to each other (a bullet that spawns bullets) without loading in a loop.
#include <string>

#include "platform/core/Ref.h"

namespace tl {

class SceneObject;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }
  // The template's inactive tree, for reading its designer values; null when it cannot load.
  SceneObject* Root() const;
  bool operator==(const TemplateRef& o) const { return path_ == o.path_; }

 private:
  std::string path_;
  mutable Ref<SceneObject> root_;
};

// A template whose root carries a T; instantiating it yields that component.
template <class T>
class TemplateOf : public TemplateRef {
 public:
  using TemplateRef::TemplateRef;
  using Component = T;
  T* Get() const;
};

}  // namespace tl
