// The state machine: conditions, triggers, exit times, cross-fades, transitions from any state
// and playing states by name.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimatorPlayer.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

using test::BoneX;
using test::ClipShelf;

// Allowed error for weights, positions and normalised times. One check below is looser at 1e-3,
// where an interrupted fade multiplies an already blended value.
constexpr float kTransitionTol = 1e-4f;

// Idle holds the bone at x = 0, Run at x = 1, Attack (clamped) at x = 2, Die at x = 3.
class AnimatorTransitions : public ::testing::Test {
 protected:
  // Each test gets its own clips and player. The clips are one second long, so seconds and
  // normalised time are the same number throughout these tests. Die has no transitions of its own,
  // so only a rule from any state could leave it. The any-state rule to Attack needs attackId to
  // be 7 as well as the trigger, so tests that leave attackId alone reach Attack only through
  // Idle.
  void SetUp() override {
    shelf.Add(test::HoldClip("Idle", 1.0f, true, 0));
    shelf.Add(test::HoldClip("Run", 1.0f, true, 1));
    shelf.Add(test::HoldClip("Attack", 1.0f, false, 2));
    shelf.Add(test::HoldClip("Die", 1.0f, false, 3));
    player = std::make_unique<AnimatorPlayer>(shelf.Controller(R"({
      "parameters": [
        {"name": "moving", "type": "bool"}, {"name": "attack", "type": "trigger"},
        {"name": "die", "type": "trigger"}, {"name": "attackId", "type": "int"},
        {"name": "speed", "type": "float"}],
      "layers": [{"name": "Base", "defaultState": "Idle",
        "states": [
          {"name": "Idle", "clip": "Idle", "transitions": [
            {"to": "Run", "conditions": [{"parameter": "moving"}], "duration": 0.5},
            {"to": "Attack", "conditions": [{"parameter": "attack"}], "duration": 0}]},
          {"name": "Run", "clip": "Run", "transitions": [
            {"to": "Idle", "conditions": [{"parameter": "moving", "mode": "false"}],
             "duration": 0.5}]},
          {"name": "Attack", "clip": "Attack", "transitions": [
            {"to": "Idle", "exitTime": 0.9, "duration": 0}]},
          {"name": "Die", "clip": "Die"}],
        "anyState": [
          {"to": "Die", "conditions": [{"parameter": "die"}], "duration": 0.2},
          {"to": "Attack", "toSelf": true, "duration": 0,
           "conditions": [{"parameter": "attack"}, {"parameter": "attackId", "mode": "equals",
                                                    "value": 7}]}]}]})"));
  }

  // Reads the raw parameter value by index: 1.0 while the trigger waits, 0.0 once a transition has
  // consumed it or it has been reset.
  float Trigger(std::string_view name) const {
    return player->Parameters().Value(player->Controller().FindParameter(name));
  }

  // Declared before the player, so it is destroyed after it.
  ClipShelf shelf;
  std::unique_ptr<AnimatorPlayer> player;
};

// Follows one trigger through being used, waiting and being used again. Attack starts at 0 in the
// first Advance, stands at 0.5 after the second and crosses 0.9 in the third.
TEST_F(AnimatorTransitions, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  player->Parameters().SetTrigger("attack");
  player->Advance(0.1f);
  EXPECT_EQ(player->CurrentStateName(), "Attack");
  EXPECT_EQ(Trigger("attack"), 0.0f);
  // A trigger nothing can use yet waits: Attack only leaves by its exit time.
  player->Parameters().SetTrigger("attack");
  player->Advance(0.5f);
  EXPECT_EQ(player->CurrentStateName(), "Attack");
  EXPECT_EQ(Trigger("attack"), 1.0f);
  player->Advance(0.5f);  // exit time 0.9 -> Idle
  // The attack trigger is already waiting here, yet the state is Idle: the Advance that takes the
  // exit does not go on to take Idle's own transition as well.
  EXPECT_EQ(player->CurrentStateName(), "Idle");
  player->Advance(0.1f);  // the waiting trigger fires now
  EXPECT_EQ(player->CurrentStateName(), "Attack");
  EXPECT_EQ(Trigger("attack"), 0.0f);
}

// The fade lasts 0.5 s, so after 0.1 s Run weighs 0.1 / 0.5 = 0.2 and Idle 0.8. As Idle holds x =
// 0 and Run x = 1, the bone's x equals Run's weight.
TEST_F(AnimatorTransitions, ACrossFadeBlendsBothStatesOverItsDuration) {
  player->Parameters().SetBool("moving", true);
  player->Advance(0.01f);  // starts the 0.5 s fade to Run
  ASSERT_TRUE(player->IsInTransition());
  // The target counts as the current state from the start of the fade, not from its end.
  EXPECT_EQ(player->CurrentStateName(), "Run");
  float faded = 0;
  for (float elapsed : {0.1f, 0.25f, 0.4f}) {
    // The loop lists total fade times, while Advance takes steps: 0.1, then 0.15, then 0.15. The
    // 0.01 s frame that started the fade does not count towards it, otherwise the weights would be
    // off by 0.02.
    player->Advance(elapsed - faded);
    faded = elapsed;
    EXPECT_NEAR(player->StateWeight(0, "Run"), elapsed / 0.5f, kTransitionTol);
    EXPECT_NEAR(player->StateWeight(0, "Idle"), 1 - elapsed / 0.5f, kTransitionTol);
    EXPECT_NEAR(BoneX(*player), elapsed / 0.5f, kTransitionTol);  // Idle 0, Run 1
  }
  // Brings the fade to 0.6 s, past its 0.5 s, so Idle drops out and Run holds the bone alone.
  player->Advance(0.2f);
  EXPECT_FALSE(player->IsInTransition());
  EXPECT_NEAR(BoneX(*player), 1.0f, kTransitionTol);
}

// A rule from any state may cut into a running fade. The new fade must start from the mix on
// screen, since starting from Idle or Run alone would make the bone jump.
TEST_F(AnimatorTransitions, AnInterruptingFadeStartsFromTheBlendedPose) {
  player->Parameters().SetBool("moving", true);
  player->Advance(0.01f);
  player->Advance(0.25f);  // halfway from Idle to Run
  // 0.25 s of a 0.5 s fade gives x = 0.5.
  float before = BoneX(*player);
  player->Parameters().SetTrigger("die");
  // A step of zero still evaluates the transitions, so the fade begins with no time spent in it
  // and the pose can be compared with the one before.
  player->Advance(0.0f);  // the fade to Die starts from the current weights
  EXPECT_NEAR(BoneX(*player), before, kTransitionTol);
  player->Advance(0.1f);  // halfway to Die (x = 3)
  // Half of the 0.2 s fade has passed: 0.5 * 0.5 + 0.5 * 3 = 1.75.
  EXPECT_NEAR(BoneX(*player), 0.5f * before + 0.5f * 3.0f, 1e-3f);
  player->Advance(0.1f);
  EXPECT_EQ(player->CurrentStateName(), "Die");
  EXPECT_FALSE(player->IsInTransition());
  EXPECT_NEAR(BoneX(*player), 3.0f, kTransitionTol);
}

// Play puts Attack at 0. The first step ends at 0.85, short of the exit time 0.9, and the second
// ends at 0.95, so the exit is taken in the very step that crosses it.
TEST_F(AnimatorTransitions, ExitTimeLeavesInTheFrameThatReachesIt) {
  player->Play("Attack");
  player->Advance(0.85f);
  EXPECT_EQ(player->CurrentStateName(), "Attack");
  player->Advance(0.1f);
  EXPECT_EQ(player->CurrentStateName(), "Idle");
}

// The rule to Die has no toSelf and the one to Attack has it, so the two halves of this test show
// both behaviours when the target is already playing.
TEST_F(AnimatorTransitions, FromAnyStateSkipsTheCurrentStateUnlessAllowed) {
  player->Parameters().SetTrigger("die");
  player->Advance(0.3f);
  player->Advance(0.3f);
  EXPECT_EQ(player->CurrentStateName(), "Die");
  // Kept to tell a restart from normal progress: a restarted Die would fall back towards 0 instead
  // of passing this value.
  double dyingFor = player->NormalizedTime();
  player->Parameters().SetTrigger("die");
  player->Advance(0.1f);
  EXPECT_GT(player->NormalizedTime(), dyingFor);  // not restarted
  EXPECT_EQ(Trigger("die"), 1.0f);                // and not consumed

  // The unused trigger is still set. Left alone, it would take the player from Attack to Die on
  // the next Advance.
  player->Parameters().ResetTrigger("die");
  player->Play("Attack");
  // Both conditions of the any-state rule must hold, so the attack trigger restarts Attack only
  // with this id set.
  player->Parameters().SetInt("attackId", 7);
  // Moves Attack to 0.5 so that a restart is visible, while staying below its exit time of 0.9.
  player->Advance(0.5f);
  player->Parameters().SetTrigger("attack");
  player->Advance(0.1f);  // toSelf: Attack restarts
  EXPECT_EQ(player->CurrentStateName(), "Attack");
  // Without the restart this would be 0.6. The step that fires the transition does not advance the
  // new pass.
  EXPECT_NEAR(player->NormalizedTime(), 0.0, kTransitionTol);
}

// Play switches at once and without a fade, and its effect on the normalised time can be read
// before any Advance.
TEST_F(AnimatorTransitions, PlayByName) {
  player->Parameters().SetBool("moving", true);  // so that Run stays
  EXPECT_TRUE(player->Play("Run"));
  player->Advance(0.25f);
  EXPECT_EQ(player->CurrentStateName(), "Run");
  EXPECT_FALSE(player->IsInTransition());
  EXPECT_NEAR(BoneX(*player), 1.0f, kTransitionTol);
  // The state already playing goes on unless a time is given.
  player->Play("Run");
  EXPECT_NEAR(player->NormalizedTime(), 0.25, kTransitionTol);
  player->Play("Run", 0, 0.75f);
  EXPECT_NEAR(player->NormalizedTime(), 0.75, kTransitionTol);
  // Idle is not the state playing, so it starts at 0 although no time is given.
  player->Play("Idle", -1);
  EXPECT_NEAR(player->NormalizedTime(), 0.0, kTransitionTol);

  LogCapture log;
  // An unknown name is refused with a false result and a log message, and the state playing stays
  // as it was.
  EXPECT_FALSE(player->Play("Fly"));
  EXPECT_TRUE(log.Contains("no state 'Fly'"));
  EXPECT_EQ(player->CurrentStateName(), "Idle");
}

// No Advance runs between the setup and Restart, so the trigger is still waiting when Restart
// clears it. Bools keep their values.
TEST_F(AnimatorTransitions, RestartGoesBackToTheDefaultStateAndClearsTriggers) {
  player->Play("Run");
  player->Parameters().SetBool("moving", true);
  player->Parameters().SetTrigger("die");
  player->Restart();
  EXPECT_EQ(player->CurrentStateName(), "Idle");
  EXPECT_EQ(Trigger("die"), 0.0f);
  EXPECT_TRUE(player->Parameters().GetBool("moving"));
}

// Three rounds of two wrong calls give two warnings, one for each mistake, so a call repeated
// every frame does not flood the log. The value of the wrong type is not converted either: moving
// stays false.
TEST_F(AnimatorTransitions, WrongParameterNamesAndTypesAreReportedOnce) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    player->Parameters().SetFloat("movin", 1);
    player->Parameters().SetFloat("moving", 1);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("no parameter 'movin'"));
  EXPECT_TRUE(log.Contains("'moving' is a bool, not a float"));
  EXPECT_FALSE(player->Parameters().GetBool("moving"));
}

// Which condition modes hold for which values.
TEST(AnimatorConditions, ModesCompareParameterValues) {
  ClipShelf shelf;
  shelf.Add(test::HoldClip("A", 1, true, 0));
  // The type picks the setter, the condition is a piece of JSON pasted in after the parameter's
  // name, and value holds ints and bools as floats too.
  struct Case {
    const char* type;
    const char* condition;
    float value;
    bool fires;
  };
  // The pair 0.6 and 0.5 against "greater 0.5" shows that the comparison is strict: an equal value
  // does not fire.
  const Case cases[] = {
      {"float", R"("mode": "greater", "value": 0.5)", 0.6f, true},
      {"float", R"("mode": "greater", "value": 0.5)", 0.5f, false},
      {"float", R"("mode": "less", "value": 0.5)", 0.4f, true},
      {"int", R"("mode": "equals", "value": 2)", 2, true},
      {"int", R"("mode": "equals", "value": 2)", 3, false},
      {"int", R"("mode": "notEquals", "value": 2)", 3, true},
      {"bool", R"("mode": "true")", 1, true},
      {"bool", R"("mode": "false")", 1, false},
      {"bool", R"("mode": "false")", 0, true},
  };
  for (const Case& c : cases) {
    // Builds a controller for each row, with a transition of zero duration so that one Advance
    // decides the outcome. No defaultState is given, so the player starts in the first state,
    // From.
    auto controller = shelf.Controller(std::string(R"({"parameters": [{"name": "p", "type": ")") +
                                       c.type + R"("}], "layers": [{"states": [
        {"name": "From", "clip": "A", "transitions": [
          {"to": "To", "duration": 0, "conditions": [{"parameter": "p", )" +
                                       c.condition + R"(}]}]},
        {"name": "To", "clip": "A"}]}]})");
    AnimatorPlayer player(controller);
    std::string type = c.type;
    if (type == "float") player.Parameters().SetFloat("p", c.value);
    if (type == "int") player.Parameters().SetInt("p", static_cast<int>(c.value));
    if (type == "bool") player.Parameters().SetBool("p", c.value != 0);
    player.Advance(0.1f);
    EXPECT_EQ(player.CurrentStateName() == "To", c.fires)
        << c.type << " " << c.condition << " with " << c.value;
  }
}

// On a looping clip the exit point comes round in each pass, at 0.5, 1.5 and so on. It counts only
// in a step that crosses it while the conditions hold; a crossing missed earlier is not made up
// for later.
TEST(AnimatorExitTime, ALoopingStateLeavesAtThatPointOfAPassWhenTheConditionsHold) {
  ClipShelf shelf;
  shelf.Add(test::HoldClip("Loop", 1, true, 0));
  AnimatorPlayer player(shelf.Controller(R"({"parameters": [{"name": "go", "type": "bool"}],
    "layers": [{"states": [
      {"name": "A", "clip": "Loop", "transitions": [
        {"to": "B", "exitTime": 0.5, "duration": 0, "conditions": [{"parameter": "go"}]}]},
      {"name": "B", "clip": "Loop"}]}]})"));
  player.Advance(0.6f);  // passes 0.5 while "go" is false
  player.Parameters().SetBool("go", true);
  player.Advance(0.6f);  // 0.6 -> 1.2: no 0.5 in between
  EXPECT_EQ(player.CurrentStateName(), "A");
  player.Advance(0.4f);  // 1.2 -> 1.6 passes 1.5
  EXPECT_EQ(player.CurrentStateName(), "B");
}

TEST(AnimatorPose, BonesAStateDoesNotAnimateReturnToTheRestPose) {
  ClipShelf shelf;
  shelf.Add(test::HoldClip("Arm", 1, true, 4, "Arm"));
  shelf.Add(test::HoldClip("Leg", 1, true, 6, "Leg"));
  AnimatorPlayer player(shelf.Controller(R"({"parameters": [{"name": "leg", "type": "bool"}],
    "layers": [{"states": [
      {"name": "A", "clip": "Arm", "transitions": [
        {"to": "L", "duration": 1, "conditions": [{"parameter": "leg"}]}]},
      {"name": "L", "clip": "Leg"}]}]})"));
  int arm = player.Controller().FindBone("Arm");
  // The rest position is put opposite the clip's x = 4, so a bone left at its last animated place
  // cannot be mistaken for one that returned to rest.
  player.RestPose().bones[static_cast<size_t>(arm)].position = {-4, 0, 0};
  player.Advance(0.1f);
  EXPECT_NEAR(BoneX(player, "Arm"), 4.0f, kTransitionTol);
  player.Parameters().SetBool("leg", true);
  // Starts the fade without using any of its time, so the next 0.5 s is exactly half of it.
  player.Advance(0.0f);
  player.Advance(0.5f);
  EXPECT_NEAR(BoneX(player, "Arm"), 0.0f, kTransitionTol);  // halfway between 4 and the rest -4
  player.Advance(0.5f);
  EXPECT_NEAR(BoneX(player, "Arm"), -4.0f, kTransitionTol);
  EXPECT_NEAR(BoneX(player, "Leg"), 6.0f, kTransitionTol);
}

// A state playing alone skips the blend; its pose must be the one a blend of it gives.
TEST(AnimatorPose, AClipPlayingAloneGivesThePoseOfItsBlend) {
  ClipShelf shelf;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pose";
  clip->length = 1;
  clip->loop = true;
  BoneTrack track;
  track.path = "Arm";
  track.interpolation = TrackInterpolation::Step;  // keys as they are, not normalised
  track.position = {{0, {1, 2, 3}}};
  // Deliberately not of unit length. Normalised, y and w both become 2 / sqrt(8) = sqrt(0.5),
  // which is checked at the end.
  track.rotation = {{0, Quat{0, 2, 0, 2}}};
  track.scale = {{0, {2, 2, 2}}};
  clip->tracks.push_back(std::move(track));
  shelf.Add(clip);
  // No transition leads to state L. It is there so that the controller knows the Leg bone while
  // neither A nor B animates it.
  shelf.Add(test::HoldClip("Leg", 1, true, 6, "Leg"));
  AnimatorPlayer player(shelf.Controller(R"({"parameters": [{"name": "again", "type": "bool"}],
    "layers": [{"states": [
      {"name": "A", "clip": "Pose", "transitions": [
        {"to": "B", "duration": 1, "conditions": [{"parameter": "again"}]}]},
      {"name": "B", "clip": "Pose"}, {"name": "L", "clip": "Leg"}]}]})"));
  size_t leg = static_cast<size_t>(player.Controller().FindBone("Leg"));
  // The rest rotation has length 5, so its z must come out as 3 / 5 = 0.6 once normalised.
  player.RestPose().bones[leg] = {{0, 5, 0}, Quat{0, 0, 3, 4}, {1, 1, 1}};
  player.Parameters().SetBool("again", true);
  player.Advance(0.0f);
  player.Advance(0.5f);  // A and B blended half and half
  ASSERT_TRUE(player.IsInTransition());
  // Taken as a copy, because the next Advance moves the player on to another pose.
  Pose blended = player.CurrentPose();
  player.Advance(0.6f);
  ASSERT_FALSE(player.IsInTransition());
  const Pose& alone = player.CurrentPose();
  ASSERT_EQ(alone.bones.size(), blended.bones.size());
  // The channels say what the clips animate. They must match too, not just the transforms.
  EXPECT_EQ(alone.channels, blended.channels);
  for (size_t i = 0; i < alone.bones.size(); ++i) {
    SCOPED_TRACE(player.Controller().bonePaths[i]);
    const BoneTransform &a = alone.bones[i], &b = blended.bones[i];
    EXPECT_NEAR(Vec3::Distance(a.position, b.position), 0.0f, kTransitionTol);
    EXPECT_NEAR(Vec3::Distance(a.scale, b.scale), 0.0f, kTransitionTol);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::fabs(Quat::Dot(a.rotation, b.rotation)), 1.0f, kTransitionTol);
  }
  size_t arm = static_cast<size_t>(player.Controller().FindBone("Arm"));
  Quat q = alone.bones[arm].rotation;
  EXPECT_NEAR(q.y, std::sqrt(0.5f), kTransitionTol);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), kTransitionTol);
  EXPECT_NEAR(alone.bones[leg].rotation.z, 0.6f, kTransitionTol);  // the rest pose, normalised
  // The rest pose fills in the leg's transform without marking any channel as animated.
  EXPECT_EQ(alone.channels[leg], 0);
}

}  // namespace
}  // namespace tl
