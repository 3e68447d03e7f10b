#pragma once
// A manager with a few plain values to tween and a log of callbacks, stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace tl::test {

class TweenFixture : public ::testing::Test {
 protected:
  Tween Float(float end, float duration) {
    return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                            duration);
  }
  Tween Position(Vec3 end, float duration) {
    return tweens.To<Vec3>([this] { return position; }, [this](Vec3 v) { position = v; }, end,
                           duration);
  }
  // Steps in scaled and real time at once, by a step that adds up exactly.
  void Run(float seconds, float step = 0.125f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) tweens.Update(step, step);
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  TweenManager tweens;
  float value = 0;
  Vec3 position;
  std::vector<std::string> log;
};

}  // namespace tl::test
