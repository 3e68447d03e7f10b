/*
 * Plays each effect preset from the real assets, photographs it at several moments and joins the
 * pictures into one saved sheet. A picture without the effect is taken first, and the effect
 * passes if at least one moment differs from it in enough pixels. The engine is stepped frame by
 * frame between moments, with an optional callback per frame for effects that the game triggers
 * repeatedly. The fixture swaps the global assets folder during a test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GlFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleTypes.h"
#include "platform/render/gl/ParticleDrawer.h"
#include "platform/render/gl/RenderTexture.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

constexpr int kLooksPanel = 320;

// An effect set off as the game does, at a place and facing, seen at four moments.
struct Look {
  const char* path;
  Vec3 at;
  Vec3 facing;
  // In seconds and in ascending order: the test's frame counter only moves forward, so an earlier
  // moment after a later one would show the later state again.
  std::vector<float> moments;
  // Called every frame with the effect's root system and the time since it was made.
  std::function<void(ParticleSystem&, int frame)> drive = {};
};

void PrintTo(const Look& look, std::ostream* out) { *out << look.path; }

// The presets drawn over a ground and a figure of a soldier's height, from a game-like camera,
// into one contact sheet per effect for a look by eye.
class ParticlePresetLooksTest : public GlFixture, public ::testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    RegisterEffectTypes();
    previous_ = Resources::AssetsDir();
    Resources::SetAssetsDir(TL_ASSETS_DIR);
    target_ = RenderTexture::Create(kLooksPanel, kLooksPanel);
    view_ = ViewFrom({0, 6.5f, -7}, {0, 0.9f, 0});
    view_.projection = Mat4::PerspectiveLH(40, 1, 0.3f, 100);
    view_.clearColor = Color{0.55f, 0.78f, 0.95f, 1};
    view_.target = target_.get();
    ground_.SetColor("_Color", Color{0.62f, 0.8f, 0.45f, 1});
    figure_.SetColor("_Color", Color{0.85f, 0.35f, 0.3f, 1});
  }
  void TearDown() override { Resources::SetAssetsDir(previous_); }

  // Renders whatever is alive now without advancing time, so it can be called between steps.
  Bitmap Panel() {
    // The capsule is 1.8 tall and centred at height 0.9, so it stands on the ground, off to the
    // side of the effect's position.
    std::vector<DrawItem> items = {
        {&plane_, &ground_, Mat4::Identity()},
        {&capsule_, &figure_, Mat4::TRS({1.6f, 0.9f, 0.6f}, {}, Vec3::One())}};
    drawer_.Collect(view_, items);
    renderer().Render(view_, items, SceneLighting{});
    return renderer().ReadPixels(target_.get());
  }

  static int Changed(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i) {
      Rgba8 p = a.Pixels()[i], q = b.Pixels()[i];
      // The comparison applies to the whole sum, and its result adds 0 or 1. Channel differences
      // of 20, 20 and 20 make 60 and do not count; 21, 20 and 20 do.
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
    return n;
  }

  EngineTestContext ctx;
  ParticleDrawer drawer_;
  std::shared_ptr<RenderTexture> target_;
  RenderView view_;
  Mesh plane_{MeshPrimitives::Plane({30, 30})};
  Mesh capsule_{MeshPrimitives::Capsule(0.35f, 1.8f)};
  Material ground_{Shader::ToonLit()}, figure_{Shader::ToonLit()};
  std::string previous_;
};

TEST_P(ParticlePresetLooksTest, ShowsOnScreen) {
  const Look& look = GetParam();
  // Must be taken before the effect is instantiated, as it is the baseline for each later picture.
  Bitmap empty = Panel();
  LoadReport report;
  ASSERT_NE(Resources::LoadTemplate(look.path, report), nullptr);
  SceneObject* effect =
      Instantiate(TemplateRef(look.path), look.at, Quat::LookRotation(look.facing));
  auto* root = effect->GetComponent<ParticleSystem>();
  ASSERT_NE(root, nullptr);
  Bitmap sheet(kLooksPanel * static_cast<int>(look.moments.size()), kLooksPanel);
  int frame = 0, panel = 0, mostChanged = 0;
  for (float moment : look.moments) {
    // The frame counter carries over from one moment to the next, so the effect plays on instead
    // of starting again. The drive callback runs before the step, so what it emits is part of that
    // frame.
    for (; frame * kTestFrame < moment; ++frame) {
      if (look.drive) look.drive(*root, frame);
      ctx.Step();
    }
    Bitmap shot = Panel();
    // Keeps the best moment, since a short effect may well have faded by the last one.
    mostChanged = std::max(mostChanged, Changed(empty, shot));
    for (int y = 0; y < kLooksPanel; ++y)
      for (int x = 0; x < kLooksPanel; ++x) sheet.Set(panel * kLooksPanel + x, y, shot.At(x, y));
    ++panel;
  }
  // Skips the 16 characters of the common prefix, so each path in the list must begin with it.
  std::string name = look.path + std::string("Prefabs/Effects/").size();
  std::string png = Save(sheet, "preset_" + name);
  // A low bar, 150 of 102400 pixels, because some effects are just a few small sparks.
  EXPECT_GT(mostChanged, 150) << png;
}

// Fires on frame 0 and then once per period: a period of 11 plays on frames 0, 11, 22 and so on.
void PlayEvery(ParticleSystem& s, int frame, int period) {
  if (frame % period == 0) s.Play();
}

// Smoke faces up with 0.001 of z mixed in, which keeps its direction from being exactly parallel
// to the up axis in LookRotation.
INSTANTIATE_TEST_SUITE_P(
    Effects, ParticlePresetLooksTest,
    ::testing::Values(
        Look{"Prefabs/Effects/Hit Sparks",
             {0, 1, 0},
             {-1, 0.2f, -0.3f},
             {0.03f, 0.08f, 0.16f, 0.3f}},
        Look{"Prefabs/Effects/Blood", {0, 1, 0}, {-1, 0.3f, -0.2f}, {0.03f, 0.12f, 0.3f, 0.6f}},
        Look{"Prefabs/Effects/Bullet Hit", {0, 1, 0}, {-1, 0, -0.4f}, {0.02f, 0.06f, 0.12f, 0.25f}},
        Look{"Prefabs/Effects/Muzzle Flash",
             {0, 1.2f, 0},
             {-1, 0, 0},
             {0.02f, 0.04f, 0.2f, 0.22f},
             [](ParticleSystem& s, int frame) { PlayEvery(s, frame, 11); }},
        Look{"Prefabs/Effects/Shell Ejection",
             {0, 1.2f, 0},
             {0.6f, 0.8f, -0.2f},
             {0.1f, 0.4f, 0.8f, 1.3f},
             [](ParticleSystem& s, int frame) {
               // Emits on frames 0, 9, 18, 27, 36 and 45, six in total, and then lets them fly.
               if (frame % 9 == 0 && frame < 50) s.Emit(1);
             }},
        Look{"Prefabs/Effects/Explosion", {0, 0, 0}, {0, 0, 1}, {0.05f, 0.15f, 0.4f, 0.9f}},
        Look{"Prefabs/Effects/Smoke", {0, 1.5f, 0}, {0, 1, 0.001f}, {0.5f, 1, 2, 3}},
        Look{"Prefabs/Effects/Coin Sparkle", {0, 1, 0}, {0, 0, 1}, {0.05f, 0.15f, 0.3f, 0.5f}}),
    [](const auto& info) {
      // Test names may not contain spaces, so "Hit Sparks" becomes HitSparks.
      std::string name = info.param.path + std::string("Prefabs/Effects/").size();
      std::erase(name, ' ');
      return name;
    });

}  // namespace
}  // namespace tl::test
