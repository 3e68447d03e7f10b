#pragma once
// What the level list knows of a level's tutorial script: that a template holds one. The
// teaching levels at the head of the list are the templates that do.

namespace game {

class ILevelTutorial {
 public:
  virtual ~ILevelTutorial() = default;
};

}  // namespace game
