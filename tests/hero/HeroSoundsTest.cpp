/*
 * Checks which hero sounds play, when and how loud. ListeningHero subscribes to OnPlay of the
 * HeroSounds instance and logs path, volume and time; Of then picks the entries of one kind. Tests
 * cause the sounds by an event, the running animation, a direct call or a bullet flying past.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "hero/HeroShooter.h"
#include "hero/HeroSounds.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

struct Played {
  std::string clip;
  float volume;
  double at;
};

// The hero from his template, with an ear on his sound player.
struct ListeningHero {
  // The hero has to be spawned before the instance is fetched, as he brings the sound player with
  // him.
  ListeningHero() {
    hero = world.SpawnHero();
    sounds = HeroSounds::Instance.Get();
    played = sounds->OnPlay.Subscribe([this](const HeroSounds::Clip& clip, float volume) {
      log.push_back({clip.Path(), volume, tl::Time::Elapsed()});
    });
    world.ctx.Step();
  }
  // Matches at the start of the path, since rfind from position 0 can find nothing later, and
  // keeps the order of playing.
  std::vector<Played> Of(const std::string& prefix) const {
    std::vector<Played> out;
    for (const Played& p : log)
      if (p.clip.rfind(prefix, 0) == 0) out.push_back(p);
    return out;
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroSounds* sounds = nullptr;
  std::vector<Played> log;
  tl::Connection played;
};

TEST(HeroSoundsTest, AShotSoundsAtOnceAndItsShellsFallLaterAndSofter) {
  ListeningHero ear;
  ASSERT_NE(ear.sounds, nullptr);
  double shotAt = tl::Time::Elapsed();
  // Raising the event directly leaves the gun and its cooldown out of the test.
  ear.hero->GetObject().GetComponent<HeroShooter>()->OnShot.Invoke(1);
  ASSERT_EQ(ear.Of("Audio/Hero/Shot").size(), 1u);
  EXPECT_EQ(ear.Of("Audio/Hero/Shot")[0].volume, 1);
  // Stops 0.05 s short of the delay; the next call ends 0.05 s past it.
  ear.world.ctx.Simulate(HeroSounds::kShellsDelay - 0.05f);
  EXPECT_TRUE(ear.Of("Audio/Hero/Shells").empty());
  ear.world.ctx.Simulate(0.1f);
  std::vector<Played> shells = ear.Of("Audio/Hero/Shells");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0].volume, HeroSounds::kShellsVolume);
  EXPECT_NEAR(shells[0].at - shotAt, HeroSounds::kShellsDelay, 0.02);
}

TEST(HeroSoundsTest, RunningPlaysQuietFootstepsFromTheAnimation) {
  ListeningHero ear;
  ear.world.BeginLevel();
  ear.world.Stick({0, 1});
  ear.world.ctx.Simulate(2);
  std::vector<Played> steps = ear.Of("Audio/Footstep");
  EXPECT_GE(steps.size(), 4u);
  for (const Played& p : steps) EXPECT_EQ(p.volume, HeroSounds::kStepVolume);
}

TEST(HeroSoundsTest, CrossShotPlaysOnceAtFullVolumeWhateverTheRing) {
  ListeningHero ear;
  for (int bullets : {0, 2, 7}) ear.sounds->PlayCrossShot(bullets);
  std::vector<Played> played = ear.Of("Audio/Hero/Cross Shot");
  ASSERT_EQ(played.size(), 3u);
  for (const Played& p : played) EXPECT_EQ(p.volume, 1);
}

// An enemy bullet flying along -x, 1.5 beside the hero.
EnemyBullet* FlyBy() {
  tl::TemplateOf<EnemyBullet> prefab("Prefabs/Enemies/Projectiles/Enemy Bullet");
  // Turning by -90 degrees points the bullet's forward from +z to -x, so it flies from x = 12
  // towards the hero at 0.
  auto* bullet = tl::Instantiate(prefab, Vec3{12, 1, 1.5f}, tl::Quat::Euler(0, -90, 0));
  bullet->Initialize(1);
  return bullet;
}

TEST(HeroSoundsTest, ANearMissWhistlesAsTheBulletPassesTheHero) {
  ListeningHero ear;
  double start = tl::Time::Elapsed();
  float speed = FlyBy()->Speed();
  ear.world.ctx.Simulate(1);
  std::vector<Played> pass = ear.Of("Audio/Hero/Bullet Pass");
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_EQ(pass[0].volume, 1);
  // It enters the 4 m trigger near x = 3.7 and whistles about 4 m of flight later, beside him.
  EXPECT_NEAR(pass[0].at - start, (12 - 3.7 + 4) / speed, 0.05);
}

TEST(HeroSoundsTest, ABulletStoppedBeforeItPassesMakesNoWhistle) {
  ListeningHero ear;
  tl::SceneObject* wall = tl::SceneObject::Create("Wall");
  // The wall's near face is at x = 2.25, past the trigger's edge near 3.7 but ahead of the hero,
  // so the bullet enters the trigger and ends before it passes him.
  wall->GetTransform().SetPosition({2, 1, 1.5f});
  wall->AddComponent<tl::BoxCollider>()->SetSize({0.5f, 3, 3});
  FlyBy();
  ear.world.ctx.Simulate(1);
  EXPECT_TRUE(ear.Of("Audio/Hero/Bullet Pass").empty());
}

}  // namespace
}  // namespace game::test
