/*
 * Each hook override passes a short name to Write, which appends it to a vector the test owns.
 * Several recorders can share one vector, so their entries stand in the order the engine called
 * them.
 */
#pragma once
// A behaviour that writes each hook it receives into a shared log, for order tests.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace tl::test {

class HookRecorder : public Behaviour {
 public:
  // The log is only pointed to, so it must outlive the recorder, including its "destroy" entry.
  explicit HookRecorder(std::vector<std::string>* log, std::string tag = "")
      : log_(log), tag_(std::move(tag)) {}
  void OnCreate() override { Write("create"); }
  void OnStart() override { Write("start"); }
  void EveryFrame() override { Write("frame"); }
  void LateInFrame() override { Write("late"); }
  void EveryPhysicsStep() override { Write("physics"); }
  void WhenEnabled() override { Write("enable"); }
  void WhenDisabled() override { Write("disable"); }
  void WhenDestroyed() override { Write("destroy"); }
  void WhenAppPaused(bool p) override { Write(p ? "pause" : "resume"); }
  void WhenAppQuits() override { Write("quit"); }

  // Set to false to leave out the repeating frame, late and physics entries; the other hooks are
  // still written.
  bool recordFrames = true;

 private:
  void Write(const char* hook) {
    std::string h = hook;
    if (!recordFrames && (h == "frame" || h == "late" || h == "physics")) return;
    // With the tag "A" the create hook is written as "A:create", without a tag as "create".
    log_->push_back(tag_.empty() ? h : tag_ + ":" + h);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace tl::test
