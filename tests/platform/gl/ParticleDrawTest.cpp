/*
 * Draws particles and trails through ParticleDrawer and compares single pixels with the place the
 * camera maths gives for a world point. Frame ties it together: it steps the engine so that
 * systems emit and move, collects draw items for the view, renders them and reads the pixels back.
 * Most tests start from Still, a system with one motionless particle, and change just what they
 * are about. Probes come in pairs, one where colour must show and one where the sky must.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/ParticleDrawGeometry.h"
#include "platform/render/gl/ParticleDrawer.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

const Color kSky{0.2f, 0.4f, 0.9f, 1};

class ParticleDrawTest : public GlFixture {
 protected:
  // One still particle of `size` at `at`, emitted on the first frame.
  ParticleSystem* Still(Vec3 at, Color color, float size = 1) {
    SceneObject* o = SceneObject::Create("Spark");
    o->GetTransform().SetPosition(at);
    auto* s = o->AddComponent<ParticleSystem>();
    // No steady emission, no speed and no shape radius: the single burst below is the one source
    // of particles, and it appears exactly at the object's position.
    s->emissionRate = 0;
    s->startSpeed = {0, 0};
    s->startSize = {size, size};
    s->startLifetime = {10, 10};
    s->startColor = {color};
    s->shape.radius = 0;
    // Particles in world space stay put when the object moves, which the sorting test needs as it
    // emits twice from one system at two places.
    s->simulationSpace = ParticleSpace::World;
    s->bursts = {{0, 1, 1, 0.01f}};
    s->look.texture = EffectTexture::Square;
    return s;
  }

  // The step has to come first, because a burst set up by a test has emitted nothing until the
  // engine has run a frame.
  Bitmap Frame(const RenderView& view) {
    ctx.Step();
    std::vector<DrawItem> items;
    drawer.Collect(view, items);
    renderer().Render(view, items);
    return renderer().ReadPixels();
  }

  static bool IsSky(Rgba8 c) { return Near(c, Rgba8::From(kSky), 3); }

  EngineTestContext ctx;
  ParticleDrawer drawer;
};

TEST_F(ParticleDrawTest, ParticlesShowWhereTheCameraMathPutsThem) {
  RenderView view = ViewFrom();
  Vec3 a{-1.5f, 0.5f, 0}, b{1.5f, 1, 1};
  Still(a, Color::Red());
  Still(b, Color::Green());
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "particles_placed");
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, a)))) << png;
  EXPECT_TRUE(IsGreen(At(frame, PixelOf(view, b)))) << png;
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, {0, 0.5f, 0})))) << png;

  // A unit quad facing the camera: 0.3 from the centre along the camera's axes is inside it,
  // 0.7 is outside.
  ViewBasis basis = ViewBasis::Of(view);
  for (Vec3 axis : {basis.right, basis.up}) {
    EXPECT_TRUE(IsRed(At(frame, PixelOf(view, a + axis * 0.3f)))) << png;
    EXPECT_TRUE(IsRed(At(frame, PixelOf(view, a - axis * 0.3f)))) << png;
    EXPECT_TRUE(IsSky(At(frame, PixelOf(view, a + axis * 0.7f)))) << png;
  }
}

TEST_F(ParticleDrawTest, BlendedParticlesDrawFarToNearAndAdditiveOnesSum) {
  RenderView view = ViewFrom({0, 0, -6}, {0, 0, 0});
  ParticleSystem* s = Still({0, 0, -1}, Color::Red());
  // Drops the burst from Still, so the particles on screen are just those emitted by hand.
  s->bursts.clear();
  // Emitted near first, far second: only sorting puts the near one on top.
  auto emitPair = [&](Color nearColor, Color farColor) {
    // Removes the pair of the previous round, which would otherwise still be alive and mix into
    // the additive picture.
    s->Clear();
    s->GetTransform().SetPosition({0, 0, -1});
    s->startColor = {nearColor};
    s->startSize = {1, 1};
    s->Emit(1);
    s->GetTransform().SetPosition({0, 0, 1});
    s->startColor = {farColor};
    // The far particle is bigger so that it shows around the near one. From z -6 the near edge,
    // 0.5 high at distance 5, covers up to 0.7 at distance 7, so the probe at height 0.8 sees the
    // far particle alone.
    s->startSize = {2, 2};
    s->Emit(1);
  };
  emitPair(Color::Red(), Color::Green());
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "particles_sorted");
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, {0, 0, -1})))) << "the near one on top: " << png;
  EXPECT_TRUE(IsGreen(At(frame, PixelOf(view, {0, 0.8f, 1})))) << png;

  s->look.blend = EffectBlend::Additive;
  emitPair(Color{0.5f, 0, 0, 1}, Color{0, 0.5f, 0, 1});
  Bitmap added = Frame(view);
  png = Save(added, "particles_additive");
  Rgba8 sum = At(added, PixelOf(view, {0, 0, -1}));
  Rgba8 sky = Rgba8::From(kSky);
  // Half intensity adds about 128 to the sky's own value: red goes from 51 to 179 and green from
  // 102 to 230, while blue stays as it was. The minimum mirrors the limit of an 8-bit channel.
  EXPECT_NEAR(sum.r, std::min(255, sky.r + 128), 3) << png;
  EXPECT_NEAR(sum.g, std::min(255, sky.g + 128), 3) << png;
  EXPECT_NEAR(sum.b, sky.b, 3) << png;
}

TEST_F(ParticleDrawTest, StretchedParticlesTrailBehindTheirMotion) {
  RenderView view = ViewFrom({0, 0, -6}, {0, 0, 0});
  ParticleSystem* s = Still({0, 0, 0}, Color::Red(), 0.3f);
  s->startSpeed = {2, 2};
  s->shape.angle = 0;
  s->GetTransform().SetEulerAngles({0, 90, 0});  // flies along +X
  s->look.mode = ParticleRenderMode::Stretched;
  // The streak's length is speed times this scale, 2 * 1 = 2, reaching back from the particle's
  // position; its width stays at the particle size of 0.3.
  s->look.speedScale = 1;
  ctx.Step(10);
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "particles_stretched");
  Vec3 head = s->WorldPosition(s->Particles()[0]);
  ASSERT_GT(head.x, 0);
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, head - Vec3{0.3f, 0, 0})))) << png;
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, head - Vec3{2, 0, 0})))) << "a speed of 2 long" << png;
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, head + Vec3{0.3f, 0, 0})))) << "nothing ahead" << png;
  // Half the width is 0.15, so 0.4 below the middle of the streak must be clear.
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, head - Vec3{1, 0.4f, 0})))) << png;
}

TEST_F(ParticleDrawTest, HiddenLayersAndDisabledSystemsDrawNothing) {
  RenderView view = ViewFrom();
  view.cullingMask = Layers::kEverything & ~Layers::Bit(4);
  Vec3 a{-1, 0.5f, 0}, b{1, 0.5f, 0};
  Still(a, Color::Red())->GetObject().SetLayer(4);
  ParticleSystem* off = Still(b, Color::Red());
  // Lets the burst go off before the system is disabled, so the test covers live particles being
  // hidden and not merely a system that had none.
  ctx.Step();
  off->SetEnabled(false);
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "particles_hidden");
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, a)))) << png;
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, b)))) << png;
}

TEST_F(ParticleDrawTest, ATrailRibbonFollowsThePathAndSkipsGaps) {
  // The small z offset keeps the view direction from being parallel to the up axis, where a
  // look-at has no defined right vector.
  RenderView view = ViewFrom({0, 6, -0.01f}, {0, 0, 0});  // straight down
  auto* trail = SceneObject::Create("Blade")->AddComponent<TrailRenderer>();
  // Long enough that no part of the path fades out before the picture is taken.
  trail->time = 10;
  trail->startWidth = trail->endWidth = 0.4f;
  trail->colorGradient = {{0, Color::Red()}};
  auto moveTo = [&](float x) {
    trail->GetTransform().SetPosition({x, 0, 0});
    ctx.Step();
  };
  // Steps of 0.25 are exact in binary, so the loop reaches its end value: points at -2, -1.75 and
  // so on to -0.5. The next four positions pass without emitting, and the ribbon resumes at 0.75.
  for (float x = -2; x <= -0.5f; x += 0.25f) moveTo(x);
  trail->emitting = false;
  for (float x = -0.25f; x <= 0.5f; x += 0.25f) moveTo(x);
  trail->emitting = true;
  for (float x = 0.75f; x <= 2; x += 0.25f) moveTo(x);
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "trail_gap");
  for (float x : {-1.8f, -1.0f, 1.0f, 1.9f})
    EXPECT_TRUE(IsRed(At(frame, PixelOf(view, {x, 0, 0})))) << x << " " << png;
  // A width of 0.4 is 0.2 to each side of the path: 0.06 lies on the ribbon, 0.35 beside it.
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, {-1, 0, 0.06f})))) << png;
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, {-1, 0, 0.35f})))) << "0.4 wide" << png;
  EXPECT_TRUE(IsSky(At(frame, PixelOf(view, {0.1f, 0, 0})))) << "not emitting here" << png;
}

}  // namespace
}  // namespace tl::test
