/*
 * Runs particle systems through simulated time and checks emission, playback control, simulation
 * space, curves over life, emitter shapes and collisions. Make builds each system while its object
 * is inactive, applies a test's settings, then activates it so playing starts with them. Time
 * moves only when a test steps or simulates the engine context, so counts can be worked out from
 * rate, bursts and elapsed time. Emitter shapes are tested by drawing from them directly, without
 * an engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemManager.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

using Configure = std::function<void(ParticleSystem&)>;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Configured while its object is inactive, so that it plays on enable with these settings.
  ParticleSystem* Make(const Configure& setup, SceneObject* parent = nullptr) {
    // With a parent given, the system becomes a child that calls on the parent's system can reach.
    SceneObject* o = SceneObject::Create("Effect", parent);
    o->SetActive(false);
    auto* system = o->AddComponent<ParticleSystem>();
    // A plain baseline: nothing is emitted unless the setup asks for it, particles outlive the
    // simulated times unless a test shortens their life, and the fixed seed repeats the same
    // draws. The setup runs afterwards, so it can override any of these, and an empty setup is
    // allowed.
    system->emissionRate = 0;
    system->startLifetime = {10, 10};
    system->randomSeed = 7;
    if (setup) setup(*system);
    o->SetActive(true);
    return system;
  }

  test::EngineTestContext ctx;
};

// The expected number is a live count. It equals the number emitted because the 10 second lifetime
// is longer than any of these runs.
struct EmissionCase {
  const char* name;
  Configure setup;
  float seconds;
  int expected;
};

void PrintTo(const EmissionCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from the gtest base class, so only the parameter interface is added
// here.
class EmissionTest : public ParticleSystemTest,
                     public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, EmitsTheCountItsRateAndBurstsOwe) {
  ParticleSystem* system = Make(GetParam().setup);
  ctx.Simulate(GetParam().seconds);
  EXPECT_EQ(system->ParticleCount(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EmissionTest,
    ::testing::Values(EmissionCase{"RateOverHalfASecond",
                                   [](ParticleSystem& s) { s.emissionRate = 10; }, 0.5f, 5},
                      EmissionCase{"RateOverTwoSeconds",
                                   [](ParticleSystem& s) { s.emissionRate = 30; }, 2.0f, 60},
                      EmissionCase{"BurstAtStart",
                                   [](ParticleSystem& s) {
                                     // A burst is given as time, count, cycles and interval.
                                     s.bursts = {{0, 12, 1, 0.01f}};
                                   },
                                   0.1f, 12},
                      EmissionCase{"BurstNotYetDue",
                                   [](ParticleSystem& s) {
                                     s.bursts = {{0.5f, 12, 1, 0.01f}};
                                   },
                                   0.4f, 0},
                      EmissionCase{"BurstCyclesSoFar",
                                   [](ParticleSystem& s) {
                                     // Bursts of 4 fall due at 0.1, 0.3 and 0.5 seconds. By 0.4
                                     // two have fired, which makes 8.
                                     s.bursts = {{0.1f, 4, 3, 0.2f}};
                                   },
                                   0.4f, 8},
                      EmissionCase{"RateAndBurstTogether",
                                   [](ParticleSystem& s) {
                                     // The rate gives 20 * 0.5 = 10 and the burst adds 5.
                                     s.emissionRate = 20;
                                     s.bursts = {{0, 5, 1, 0.01f}};
                                   },
                                   0.5f, 15},
                      EmissionCase{"LoopRepeatsBursts",
                                   [](ParticleSystem& s) {
                                     // Cycles begin at 0, 0.25, 0.5 and 0.75, so four bursts of 3
                                     // have fired by 0.9 seconds. The setup does not set looping,
                                     // so the case relies on it being on by default.
                                     s.duration = 0.25f;
                                     s.bursts = {{0, 3, 1, 0.01f}};
                                   },
                                   0.9f, 12},
                      EmissionCase{"OneShotEmitsOneCycle",
                                   [](ParticleSystem& s) {
                                     // The rate counts only during the single cycle: 40 * 0.25 =
                                     // 10, plus the burst of 3. The remaining 0.75 seconds add
                                     // nothing.
                                     s.duration = 0.25f;
                                     s.looping = false;
                                     s.emissionRate = 40;
                                     s.bursts = {{0, 3, 1, 0.01f}};
                                   },
                                   1.0f, 13},
                      EmissionCase{"StartDelayHoldsEmission",
                                   [](ParticleSystem& s) {
                                     // The burst at time 0 counts from the end of the delay, so at
                                     // 0.25 seconds it is still held back.
                                     s.startDelay = 0.3f;
                                     s.bursts = {{0, 6, 1, 0.01f}};
                                   },
                                   0.25f, 0},
                      EmissionCase{"MaxParticlesCaps",
                                   [](ParticleSystem& s) {
                                     // 105 particles are owed after one second, but the cap leaves
                                     // 7 alive.
                                     s.maxParticles = 7;
                                     s.emissionRate = 100;
                                     s.bursts = {{0, 5, 1, 0.01f}};
                                   },
                                   1.0f, 7},
                      EmissionCase{"NotPlayingOnEnable",
                                   [](ParticleSystem& s) {
                                     s.playOnEnable = false;
                                     s.emissionRate = 50;
                                   },
                                   1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem* system = Make([](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.2f;
    s.startLifetime = {0.5f, 0.5f};
    s.bursts = {{0, 10, 1, 0.01f}};
  });
  // At 0.3 seconds the 0.2 second cycle has ended while the particles are only 0.3 old. The second
  // run brings them to 0.55, past their 0.5 second life.
  ctx.Simulate(0.3f);
  EXPECT_FALSE(system->IsPlaying()) << "its one cycle is over";
  EXPECT_TRUE(system->IsAlive());
  EXPECT_EQ(system->ParticleCount(), 10);
  ctx.Simulate(0.25f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
  ParticleSystem* system = Make([](ParticleSystem& s) {
    s.emissionRate = 20;
    s.startLifetime = {1, 1};
  });
  ctx.Simulate(0.5f);
  ASSERT_EQ(system->ParticleCount(), 10);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  // The oldest particle is now about 0.75 seconds old, still under its 1 second life.
  ctx.Simulate(0.25f);
  EXPECT_EQ(system->ParticleCount(), 10) << "none new, none old enough to die";
  // At 1.55 seconds even a particle emitted just before the stop at 0.5 is more than a second old.
  ctx.Simulate(0.8f);
  EXPECT_EQ(system->ParticleCount(), 0);

  // Playing after a stop owes only the new half second, 20 * 0.5 = 10, and nothing for the time
  // spent stopped.
  system->Play();
  ctx.Simulate(0.5f);
  EXPECT_EQ(system->ParticleCount(), 10);
  // The count is read without a step in between, so clearing has to take effect at once.
  system->Stop(true, ParticleStop::StopEmittingAndClear);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayRestartsAOneShotAndReachesChildSystems) {
  Configure oneShot = [](ParticleSystem& s) {
    s.playOnEnable = false;
    s.looping = false;
    s.duration = 1;
    s.bursts = {{0, 2, 1, 0.01f}};
  };
  ParticleSystem* root = Make(oneShot);
  // Parented to the root's object, which is how the root's Play() reaches it.
  ParticleSystem* child = Make(oneShot, &root->GetObject());
  root->Play();
  ctx.Step();
  EXPECT_EQ(root->ParticleCount(), 2);
  EXPECT_EQ(child->ParticleCount(), 2);
  // Passing false leaves the children alone. The root's first two particles are still alive, so
  // its replayed burst brings it to 4 while the child stays at 2.
  root->Play(false);
  ctx.Step();
  EXPECT_EQ(root->ParticleCount(), 4) << "a one-shot replays at once, even mid-cycle";
  EXPECT_EQ(child->ParticleCount(), 2);

  ParticleSystem* looping = Make([](ParticleSystem& s) {
    s.duration = 1;
    s.bursts = {{0, 2, 1, 0.01f}};
  });
  ctx.Simulate(0.5f);
  // This is half way through a 1 second cycle. A restart would fire the burst again, giving 4
  // particles, and would set the playback time back.
  looping->Play();
  ctx.Step();
  EXPECT_EQ(looping->ParticleCount(), 2) << "a looping system that plays keeps its cycle";
  EXPECT_GT(looping->PlaybackTime(), 0.5f);
}

TEST_F(ParticleSystemTest, EmitWorksWithoutPlayingAndIgnoresDisabledSystems) {
  ParticleSystem* system = Make([](ParticleSystem& s) { s.playOnEnable = false; });
  system->Emit(3);
  // Emit adds particles at once, with no step needed.
  EXPECT_EQ(system->ParticleCount(), 3);
  system->SetEnabled(false);
  EXPECT_EQ(system->ParticleCount(), 0) << "a hidden effect leaves nothing behind";
  system->Emit(3);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAllButUnscaledSystems) {
  ParticleSystem* scaled = Make([](ParticleSystem& s) {
    // 2.5 particles are owed at 0.25 seconds, and a life of 0.3 means they would soon die if they
    // aged. An unchanged count after the pause therefore shows that ageing stopped as well as
    // emission.
    s.emissionRate = 10;
    s.startLifetime = {0.3f, 0.3f};
  });
  ParticleSystem* unscaled = Make([](ParticleSystem& s) {
    s.emissionRate = 10;
    s.unscaledTime = true;
  });
  ctx.Simulate(0.25f);
  int before = scaled->ParticleCount();
  Time::SetTimeScale(0);
  ctx.Simulate(1.0f);
  EXPECT_EQ(scaled->ParticleCount(), before) << "neither emitted nor aged";
  // The unscaled system runs for the full 1.25 seconds: 10 * 1.25 = 12.5, of which 12 are whole.
  EXPECT_EQ(unscaled->ParticleCount(), 12);
  // The time scale is static state, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
  Configure sprayed = [](ParticleSystem& s) {
    s.randomSeed = 99;
    s.startSpeed = {1, 4};
    s.startSize = {0.2f, 0.6f};
    s.shape.type = EmitterShape::Sphere;
    s.gravityModifier = 1;
    s.bursts = {{0, 20, 1, 0.01f}};
  };
  ParticleSystem* a = Make(sprayed);
  ParticleSystem* b = Make(sprayed);
  ParticleSystem* unseeded = Make([&](ParticleSystem& s) {
    sprayed(s);
    // Set after the shared setup, which would otherwise overwrite it with 99. A seed of 0 has to
    // give a sequence different from the seeded one.
    s.randomSeed = 0;
  });
  ctx.Simulate(0.5f);
  ASSERT_EQ(a->ParticleCount(), 20);
  ASSERT_EQ(b->ParticleCount(), 20);
  int differ = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_EQ(a->Particles()[i].size, b->Particles()[i].size);
    // Adds one for each particle whose position differs. A few matches are tolerated, so more than
    // 15 of the 20 must differ.
    differ += a->Particles()[i].position != unseeded->Particles()[i].position;
  }
  EXPECT_GT(differ, 15);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStay) {
  Configure still = [](ParticleSystem& s) {
    // With no speed and no radius the single particle sits exactly at the emitter, so any later
    // offset comes from the transform.
    s.startSpeed = {0, 0};
    s.shape.radius = 0;
    s.bursts = {{0, 1, 1, 0.01f}};
  };
  ParticleSystem* local = Make(still);
  ParticleSystem* world = Make([&](ParticleSystem& s) {
    still(s);
    s.simulationSpace = ParticleSpace::World;
  });
  // The particles have to exist before the emitters move, or both would be emitted at the new
  // place.
  ctx.Step();
  for (ParticleSystem* s : {local, world}) {
    s->GetTransform().SetPosition({5, 0, 0});
    s->GetTransform().SetLocalScale({2, 2, 2});
  }
  ctx.Step();
  // A local particle goes through the emitter's current transform each time it is read: position 0
  // becomes 5 and size 1 becomes 2.
  EXPECT_EQ(local->WorldPosition(local->Particles()[0]), (Vec3{5, 0, 0}));
  EXPECT_FLOAT_EQ(local->CurrentSize(local->Particles()[0]), 2);
  EXPECT_EQ(world->WorldPosition(world->Particles()[0]), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(world->CurrentSize(world->Particles()[0]), 1) << "sized when it was emitted";
}

TEST_F(ParticleSystemTest, ScaledEmittersThrowBiggerFasterParticles) {
  // An explosion at scale 3 is the same effect three times as big.
  Configure thrown = [](ParticleSystem& s) {
    s.simulationSpace = ParticleSpace::World;
    // A zero radius and angle send the particle straight along the emitter's forward axis, so the
    // speed can be read from z alone.
    s.shape.radius = 0;
    s.shape.angle = 0;
    s.startSpeed = {2, 2};
    s.bursts = {{0, 1, 1, 0.01f}};
  };
  ParticleSystem* big = Make([&](ParticleSystem& s) {
    // The scale is in place before the object is activated, because a world space particle takes
    // its size and speed from the emitter when it is emitted.
    s.GetTransform().SetLocalScale({3, 3, 3});
    thrown(s);
  });
  ctx.Step();
  const Particle& p = big->Particles()[0];
  // Start speed 2 times scale 3.
  EXPECT_NEAR(big->WorldVelocity(p).z, 6, 1e-4f);
  EXPECT_FLOAT_EQ(big->CurrentSize(p), 3);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirKeysOverLife) {
  ParticleSystem* system = Make([](ParticleSystem& s) {
    // A life of one second makes age equal to the fraction of life, so the keys can be read
    // directly as ages.
    s.startLifetime = {1, 1};
    s.startSize = {2, 2};
    s.startColor = {Color{1, 0.5f, 0, 1}};
    // The curve multiplies the start size. At 0.25 it is half way between 0.5 and 1, so 0.75 * 2 =
    // 1.5; at 0.75 it is half way from 1 to 0, so 0.5 * 2 = 1.
    s.sizeOverLifetime = {{0, 0.5f}, {0.5f, 1}, {1, 0}};
    s.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    s.bursts = {{0, 1, 1, 0.01f}};
  });
  ctx.Step();
  // A copy, so its age can be set freely without touching the running system.
  Particle p = system->Particles()[0];
  struct Sample {
    float age, size, alpha;
  };
  for (Sample s : {Sample{0, 1, 1}, Sample{0.25f, 1.5f, 0.75f}, Sample{0.5f, 2, 0.5f},
                   Sample{0.75f, 1, 0.25f}}) {
    p.age = s.age;
    EXPECT_NEAR(system->CurrentSize(p), s.size, 1e-5f) << s.age;
    Color c = system->CurrentColor(p);
    EXPECT_NEAR(c.a, s.alpha, 1e-5f) << s.age;
    EXPECT_FLOAT_EQ(c.g, 0.5f) << "the start colour tints the gradient";
  }
}

TEST_F(ParticleSystemTest, StartColoursAreDrawnBetweenTheGivenOnes) {
  // The two colours differ only in green, so red and blue must come out unchanged while green
  // shows where between them each draw fell.
  Color red = Color::Red(), yellow{1, 1, 0, 1};
  ParticleSystem* system = Make([&](ParticleSystem& s) {
    s.startColor = {red, yellow};
    s.bursts = {{0, 50, 1, 0.01f}};
  });
  ctx.Step();
  float lowest = 1, highest = 0;
  for (const Particle& p : system->Particles()) {
    EXPECT_FLOAT_EQ(p.color.r, 1);
    EXPECT_FLOAT_EQ(p.color.b, 0);
    lowest = std::min(lowest, p.color.g);
    highest = std::max(highest, p.color.g);
  }
  // Fifty draws have to reach near both ends. The fixed seed from Make keeps this repeatable.
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
}

struct ShapeCase {
  const char* name;
  ParticleShape shape;
  // Tells whether one drawn start is legal for the shape; it is applied to every draw.
  std::function<bool(const ParticleShape::Start&)> holds;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, StartsInsideTheShapeFlyingItsWay) {
  // A fixed seed, so a failing draw comes back on the next run.
  ParticleRandom random(3);
  for (int i = 0; i < 500; ++i) {
    ParticleShape::Start s = GetParam().shape.Draw(random);
    EXPECT_NEAR(s.direction.Length(), 1, 1e-4f);
    // Stops at the first bad draw instead of reporting up to 500 of them.
    ASSERT_TRUE(GetParam().holds(s))
        << "position " << s.position.x << " " << s.position.y << " " << s.position.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Sphere",
                                {EmitterShape::Sphere, 2},
                                [](const auto& s) {
                                  // Inside the radius, and never heading back towards the centre:
                                  // the dot product of position and direction may not be negative.
                                  // The small margins absorb rounding.
                                  return s.position.Length() <= 2.0001f &&
                                         Vec3::Dot(s.position, s.direction) >= -1e-5f;
                                }},
                      ShapeCase{
                          "Hemisphere",
                          {EmitterShape::Hemisphere, 1},
                          [](const auto& s) { return s.position.z >= 0 && s.direction.z >= 0; }},
                      ShapeCase{"Cone",
                                {EmitterShape::Cone, 0.5f, 30},
                                [](const auto& s) {
                                  // Starts lie on the flat base disc at z = 0, and directions stay
                                  // within the cone's angle of forward.
                                  return s.position.z == 0 && s.position.Length() <= 0.5001f &&
                                         Vec3::Angle(Vec3::Forward(), s.direction) <= 30.01f;
                                }},
                      ShapeCase{"Box",
                                {EmitterShape::Box, 1, 0, {2, 4, 6}},
                                [](const auto& s) {
                                  // The box is given by full sizes, so 2, 4, 6 allows 1, 2 and 3
                                  // either side of the centre. Every particle flies straight
                                  // forward.
                                  return std::abs(s.position.x) <= 1 &&
                                         std::abs(s.position.y) <= 2 &&
                                         std::abs(s.position.z) <= 3 &&
                                         s.direction == Vec3::Forward();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Particles thrown at a floor: none ever sinks below it, and they come back up.
class CollisionTest : public ParticleSystemTest {
 protected:
  ParticleSystem* Thrown(const Configure& planes) {
    return Make([&](ParticleSystem& s) {
      s.GetTransform().SetPosition({0, 2, 0});
      s.GetTransform().SetEulerAngles({90, 0, 0});  // the cone opens downwards
      s.simulationSpace = ParticleSpace::World;
      s.startSpeed = {4, 6};
      s.startSize = {0.2f, 0.2f};
      s.gravityModifier = 1;
      s.collision.enabled = true;
      s.collision.bounce = 0.6f;
      s.bursts = {{0, 30, 1, 0.01f}};
      // Runs last, so a test can add its planes and also override the settings above, such as the
      // space or the bounce.
      planes(s);
    });
  }
  // Checks the premise of the tests below, that the emitter faces the floor. A fatal failure here
  // keeps the test body from running.
  void SetUp() override {
    SceneObject probe("Probe");
    probe.GetTransform().SetEulerAngles({90, 0, 0});
    ASSERT_LT(probe.GetTransform().Forward().y, -0.99f) << "a pitch of 90 looks down";
  }

  // Lowest signed distance from the plane to a particle's surface, and how many rose again.
  void Watch(ParticleSystem& s, Vec3 point, Vec3 normal, float& lowest, int& rising) {
    // Starts far above any real distance, so the first particle replaces it.
    lowest = 1e9f;
    rising = 0;
    for (int frame = 0; frame < 90; ++frame) {
      ctx.Step();
      for (const Particle& p : s.Particles()) {
        float radius = p.size * s.collision.radiusScale;
        // Reads the stored position as a world position, so this helper suits world space systems
        // only.
        lowest = std::min(lowest, Vec3::Dot(p.position - point, normal) - radius);
        // Counts particles per frame, so one that rises for ten frames adds ten. The threshold of
        // 1 leaves out particles that barely move.
        rising += Vec3::Dot(p.velocity, normal) > 1;
      }
    }
  }
};

TEST_F(CollisionTest, TheGroundHeightBouncesParticlesBackUp) {
  ParticleSystem* s = Thrown([](ParticleSystem& p) {
    p.collision.ground = true;
    p.collision.groundHeight = 0.5f;
  });
  float lowest;
  int rising;
  // The watched plane has to match the ground height set above.
  Watch(*s, {0, 0.5f, 0}, Vec3::Up(), lowest, rising);
  EXPECT_GE(lowest, -1e-4f);
  EXPECT_GT(rising, 30);
}

TEST_F(CollisionTest, AnObjectPlaneBouncesThemToo) {
  SceneObject* wall = SceneObject::Create("Slope");
  wall->GetTransform().SetEulerAngles({0, 0, 20});
  Vec3 normal = wall->GetTransform().Up();
  ParticleSystem* s = Thrown([&](ParticleSystem& p) {
    // Switches collision off first, so the assertion below shows that adding a plane turns it on.
    p.collision.enabled = false;
    p.AddCollisionPlane(wall->GetTransform());
  });
  ASSERT_TRUE(s->collision.enabled);
  float lowest;
  int rising;
  // The slope was only rotated, so its plane still passes through the origin.
  Watch(*s, {}, normal, lowest, rising);
  EXPECT_GE(lowest, -1e-4f);
  EXPECT_GT(rising, 30);
}

TEST_F(CollisionTest, LocalSystemsCollideWithWorldPlanes) {
  ParticleSystem* s = Thrown([](ParticleSystem& p) {
    // Replaces the world space set by the helper. The emitter is raised and pitched, so a plane
    // used in its local space without conversion would be in the wrong place.
    p.simulationSpace = ParticleSpace::Local;
    p.collision.ground = true;
  });
  float lowest = 1e9f;
  for (int frame = 0; frame < 90; ++frame) {
    // Positions go through WorldPosition here, because these particles are stored relative to the
    // emitter.
    ctx.Step();
    for (const Particle& p : s->Particles())
      lowest = std::min(lowest, s->WorldPosition(p).y - s->CurrentSize(p) * 0.5f);
  }
  EXPECT_GE(lowest, -1e-4f);
}

TEST_F(CollisionTest, BouncesCostLifetimeAndShellsComeToRest) {
  ParticleSystem* lossy = Thrown([](ParticleSystem& p) {
    p.collision.ground = true;
    p.collision.lifetimeLoss = 0.4f;
  });
  ParticleSystem* resting = Thrown([](ParticleSystem& p) {
    p.collision.ground = true;
    p.collision.bounce = 0.3f;
  });
  ctx.Simulate(1.5f);
  // Each bounce takes away part of the lifetime, so after 1.5 seconds every particle still alive
  // must have less than it started with.
  for (const Particle& p : lossy->Particles()) EXPECT_LT(p.lifetime, p.startLifetime);
  // Both systems share the same clock, so the resting one has now had 3.5 seconds to settle.
  ctx.Simulate(2.0f);
  for (const Particle& p : resting->Particles()) {
    // A particle of size 0.2 rests with its centre one radius, 0.1, above the ground.
    EXPECT_NEAR(p.position.y, 0.1f, 0.02f);
    EXPECT_LT(p.velocity.Length(), 0.2f);
  }
}

}  // namespace
}  // namespace tl
