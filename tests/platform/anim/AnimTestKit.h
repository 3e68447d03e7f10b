#pragma once
// Small clips and controllers built in memory for the animation tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorPlayer.h"
#include "platform/anim/ControllerFile.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"

namespace tl::test {

// A clip that holds bone `path` at position (x, 0, 0) for its whole length.
inline std::shared_ptr<AnimationClip> HoldClip(std::string name, float length, bool loop, float x,
                                               std::string path = "Bone") {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  BoneTrack track;
  track.path = std::move(path);
  track.position = {{0, {x, 0, 0}}, {length, {x, 0, 0}}};
  clip->tracks.push_back(std::move(track));
  return clip;
}

// Every problem of a report, one a line, for failure messages.
inline std::string ProblemsText(const LoadReport& report) {
  std::string text;
  for (const LoadProblem& p : report.Problems()) text += p.ToString() + "\n";
  return text;
}

// Clips by name for the controllers parsed below.
class ClipShelf {
 public:
  AnimationClip& Add(std::shared_ptr<AnimationClip> clip) {
    std::string name = clip->name;
    return *(clips_[name] = std::move(clip));
  }
  ClipResolver Resolver() const {
    return [this](std::string_view path) -> std::shared_ptr<const AnimationClip> {
      auto it = clips_.find(std::string(path));
      return it == clips_.end() ? nullptr : it->second;
    };
  }
  // Parses a controller that must be free of errors.
  std::shared_ptr<const AnimatorController> Controller(std::string_view json) const {
    LoadReport report;
    auto controller = ControllerFile::Read(json, "test.controller.json", Resolver(), report);
    EXPECT_TRUE(report.Ok()) << ProblemsText(report);
    return controller;
  }

 private:
  std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
};

// The methods of the events raised in the last advance, in order.
inline std::vector<std::string> EventNames(const AnimatorPlayer& player) {
  std::vector<std::string> names;
  for (const FiredEvent& e : player.Events()) names.emplace_back(e.method);
  return names;
}

// Stands for a renderer: its object's placement matters only when frames are drawn.
class DrawOnly : public Component {
 public:
  bool OnlyDraws() const override { return true; }
};

// Makes the engine count as drawing frames.
class DrawingSystem : public EngineSystem {
 public:
  bool Draws() const override { return true; }
};

// Position x of a bone in the player's pose.
inline float BoneX(const AnimatorPlayer& player, std::string_view path = "Bone") {
  int bone = player.Controller().FindBone(path);
  return bone < 0 ? 0.0f : player.CurrentPose().bones[static_cast<size_t>(bone)].position.x;
}

}  // namespace tl::test
