/*
 * Loads each shipped effect preset from the real assets folder, sets it off the way its table row
 * says, and checks that it shows particles and ends in time. Particles are counted over the root
 * and its child systems. One-shot effects must die out by themselves, while looping ones must
 * still be running and then drain once stopped.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleTypes.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// How the game sets an effect off: it plays on creation, by Play(), or by Emit(count).
enum class Trigger { OnCreation, Play, Emit };

struct Preset {
  const char* path;
  Trigger trigger;
  bool looping;
};

void PrintTo(const Preset& c, std::ostream* out) { *out << c.path; }

class ParticlePresetsTest : public ::testing::TestWithParam<Preset> {
 protected:
  // Effect types are registered before any template is loaded. The assets folder is static state,
  // so the old one is kept and the destructor puts it back for later tests.
  ParticlePresetsTest() {
    RegisterEffectTypes();
    previous_ = Resources::AssetsDir();
    Resources::SetAssetsDir(TL_ASSETS_DIR);
  }
  ~ParticlePresetsTest() override { Resources::SetAssetsDir(previous_); }

  static int Live(SceneObject& effect) {
    int n = 0;
    for (ParticleSystem* s : effect.GetComponentsInChildren<ParticleSystem>())
      n += s->ParticleCount();
    return n;
  }
  // A system can be alive with no particles yet, so this asks each system instead of testing the
  // live count for zero.
  static bool Alive(SceneObject& effect) {
    for (ParticleSystem* s : effect.GetComponentsInChildren<ParticleSystem>())
      if (s->IsAlive()) return true;
    return false;
  }

  test::EngineTestContext ctx;
  std::string previous_;
};

TEST_P(ParticlePresetsTest, LoadsShowsAndEndsWithinTheLifeTheGameGivesIt) {
  LoadReport report;
  ASSERT_NE(Resources::LoadTemplate(GetParam().path, report), nullptr);
  // The streamed text is evaluated only on failure, so front() is not called on an empty problem
  // list.
  ASSERT_TRUE(report.Ok()) << report.Problems().front().ToString();
  SceneObject* effect =
      Instantiate(TemplateRef(GetParam().path), Vec3{0, 1, 0}, Quat::LookRotation(Vec3::Right()));
  ASSERT_NE(effect, nullptr);
  auto* root = effect->GetComponent<ParticleSystem>();
  ASSERT_NE(root, nullptr);
  // OnCreation needs no call here, because such a preset has to start by itself when instantiated.
  if (GetParam().trigger == Trigger::Play) root->Play();
  if (GetParam().trigger == Trigger::Emit) root->Emit(3);
  int most = 0;
  for (int frame = 0; frame < 12; ++frame) {
    ctx.Step();
    // The peak is kept because a short effect may appear and die within these twelve frames.
    most = std::max(most, Live(*effect));
  }
  EXPECT_GT(most, 0);
  // Hit and explosion effects are destroyed 5 s after they are made.
  ctx.Simulate(4.5f);
  if (!GetParam().looping) {
    EXPECT_FALSE(Alive(*effect));
    return;
  }
  int steady = Live(*effect);
  EXPECT_GT(steady, 0);
  // The count covers the whole hierarchy but is held against the root's own cap.
  EXPECT_LE(steady, root->maxParticles);
  // Child systems count as alive too, so stopping the root has to let the whole effect run out.
  root->Stop();
  ctx.Simulate(4.5f);
  EXPECT_FALSE(Alive(*effect));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ParticlePresetsTest,
    ::testing::Values(Preset{"Prefabs/Effects/Hit Sparks", Trigger::OnCreation, false},
                      Preset{"Prefabs/Effects/Blood", Trigger::OnCreation, false},
                      Preset{"Prefabs/Effects/Bullet Hit", Trigger::OnCreation, false},
                      Preset{"Prefabs/Effects/Muzzle Flash", Trigger::Play, false},
                      Preset{"Prefabs/Effects/Shell Ejection", Trigger::Emit, false},
                      Preset{"Prefabs/Effects/Explosion", Trigger::OnCreation, false},
                      Preset{"Prefabs/Effects/Smoke", Trigger::OnCreation, true},
                      Preset{"Prefabs/Effects/Coin Sparkle", Trigger::OnCreation, false}),
    [](const auto& info) {
      // Skips the folder part by advancing the pointer, so each path must begin with exactly that
      // prefix. Test names may not contain spaces: "Hit Sparks" becomes HitSparks.
      std::string name = info.param.path + std::string("Prefabs/Effects/").size();
      std::erase(name, ' ');
      return name;
    });

}  // namespace
}  // namespace tl
