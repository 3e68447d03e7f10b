#pragma once
// A behaviour that writes each hook it receives into an event log, and fails the test at once
// when the engine calls a hook out of order: nothing before creation or after destruction, no
// start before enabling, no frame hook before the start or while disabled, and enable and
// disable strictly alternating.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "support/EventLog.h"

namespace tl::test {

class LifecycleRecorder : public Behaviour {
 public:
  explicit LifecycleRecorder(EventLog* log, std::string tag = "")
      : log_(log), tag_(std::move(tag)) {}
  void OnCreate() override {
    Expect(!created_, "create", "a second creation");
    created_ = true;
    Write("create");
  }
  void WhenEnabled() override {
    Expect(created_ && !enabled_, "enable", "enabling before creation or twice");
    enabled_ = true;
    Write("enable");
  }
  void OnStart() override {
    Expect(enabled_ && !started_, "start", "a start while disabled or a second start");
    started_ = true;
    Write("start");
  }
  void EveryPhysicsStep() override { Frame("physics"); }
  void EveryFrame() override { Frame("frame"); }
  void LateInFrame() override { Frame("late"); }
  void WhenDisabled() override {
    Expect(enabled_, "disable", "disabling what is not enabled");
    enabled_ = false;
    Write("disable");
  }
  void WhenDestroyed() override {
    Expect(created_ && !enabled_, "destroy", "destruction before creation or while enabled");
    Write("destroy");
    destroyed_ = true;
  }
  void WhenAppPaused(bool paused) override { Write(paused ? "pause" : "resume"); }
  void WhenAppQuits() override { Write("quit"); }

  bool recordFrames = true;

 private:
  void Frame(const char* hook) {
    Expect(started_ && enabled_, hook, "a frame hook before the start or while disabled");
    if (recordFrames) Write(hook);
  }
  void Expect(bool inOrder, const char* hook, const char* fault) {
    if (!inOrder) ADD_FAILURE() << "'" << hook << "' of recorder '" << tag_ << "': " << fault;
  }
  void Write(const char* hook) {
    if (destroyed_) ADD_FAILURE() << "'" << hook << "' of recorder '" << tag_ << "' after destroy";
    log_->Add(tag_.empty() ? hook : tag_ + ":" + hook);
  }

  EventLog* log_;
  std::string tag_;
  bool created_ = false, enabled_ = false, started_ = false, destroyed_ = false;
};

}  // namespace tl::test
