/*
 * Checks the screen arrows that point from the hero to things out of view: where an arrow lands,
 * what its head and distance show, how two arrows keep apart, and when the train, station, loose
 * piece and attacker controllers show theirs. Each world-based test builds an ArrowsWorld, which
 * brings the level into play and clears it of enemies. The tests place objects by turning screen
 * pixels back into world points, or move the hero and the train, and then read the arrows' state.
 * Wave and station events are mostly raised by hand. The layout tests compare drawn rectangles, so
 * they need the extra step that moves an arrow to its computed place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyManager.h"
#include "enemies/FakeEnemy.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "paths/PathMover.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/SnapshotSections.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "train/Train.h"
#include "ui/UIController.h"
#include "ui/arrows/ArrowsPanel.h"
#include "ui/arrows/BorderArrow.h"
#include "ui/arrows/RailsItemsArrows.h"
#include "ui/arrows/RailsTriggerArrow.h"
#include "ui/arrows/TrainArrow.h"
#include "ui/arrows/TrainAttackArrow.h"
#include "waves/WaveManager.h"

namespace game::test {
namespace {

constexpr const char* kArrows = "UI/Safe Area/Game Panel/Train HUD/Arrows";

// The first level in play with nothing spawning, so that only the enemies a test makes exist.
struct ArrowsWorld {
  // The scene is a member with its own initialiser, so it is already loaded when this body sets
  // the window size.
  explicit ArrowsWorld(tl::Vec2 screen = {1080, 1920}) {
    tl::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    UIController::Instance->OnStartClick();
    waves = WaveManager::Instance();
    // Disabled before the first step so that it cannot spawn. The tests still raise its events and
    // call its methods directly.
    waves->SetEnabled(false);
    for (int i = 0; i < 120 && !s.Active(kArrows); ++i) s.ctx.Step();  // the menu closes first
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(s.Active(kArrows));
    s.ctx.Simulate(1);  // the game panel's opening swish
    // An enemy left over from the level could become the attack arrow's target and spoil the
    // counts of the tests.
    for (EnemyBase* enemy : EnemyManager::AliveEnemies())
      tl::Engine::Current().DestroyImmediate(&enemy->GetObject());
    s.ctx.Step();
    panel = s.Find(kArrows)->GetComponent<ArrowsPanel>();
  }
  // The window size is shared by the whole program, so it has to be put back for the tests that
  // run later.
  ~ArrowsWorld() { tl::Screen::SetSize(tl::Screen::kDefaultWidth, tl::Screen::kDefaultHeight); }

  template <class T>
  T* Controller(const std::string& path) {
    // The path is relative to kArrows and must exist, since the found object is used without a
    // check.
    return s.Find(std::string(kArrows) + "/" + path)->GetComponent<T>();
  }
  // An object that the main camera sees at a screen pixel, `depth` metres in front of it.
  tl::SceneObject* ProbeAt(tl::Vec2 pixel, float depth = 20) {
    tl::SceneObject* o = tl::SceneObject::Create("Probe");
    // Pixels outside the window are welcome: x = -300 gives a point that projects 300 pixels left
    // of the screen. The point is fixed in the world, so it projects to that pixel only while the
    // camera stays where it is.
    o->GetTransform().SetPosition(tl::Camera::Main()->ScreenToWorldPoint({pixel.x, pixel.y, depth}));
    return o;
  }
  void Step() { s.ctx.Step(); }

  GameScene s{GameScene::kFirstArena};
  WaveManager* waves = nullptr;
  ArrowsPanel* panel = nullptr;
};

float ArrowAlpha(BorderArrow& arrow) {
  return arrow.GetObject().GetComponent<tl::CanvasGroup>()->alpha;
}

struct EdgeCase {
  const char* name;
  tl::Vec2 screen;  // the window
  tl::Vec2 at;      // where the destination projects, in shares of the screen
  bool shown;
  float angle;      // NaN: the direction from the screen centre to where the arrow lands
};

class BorderArrowEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// The arrow lands where the destination projects, clamped into the area; the centre of the
// screen is the centre of the area.
TEST_P(BorderArrowEdgeTest, PointsFromTheAreasEdgeAtTheDestination) {
  const EdgeCase& c = GetParam();
  ArrowsWorld w(c.screen);
  BorderArrow* arrow = w.Controller<BorderArrow>("Train Arrow");
  // Shares become pixels: FarRight has {3, 0.5} on a 540x960 window, which gives (1620, 480).
  // Clamping then moves x back to the area's right edge and leaves y at 480, level with the
  // centre, hence the angle 0.
  tl::Vec2 pixel{c.at.x * c.screen.x, c.at.y * c.screen.y};
  tl::SceneObject* probe = w.ProbeAt(pixel);
  arrow->SetTarget(&Hero::Instance->GetObject(), probe);
  w.Step();
  EXPECT_EQ(arrow->Visible(), c.shown);
  EXPECT_EQ(ArrowAlpha(*arrow), c.shown ? 1 : 0);
  // A hidden arrow has no place, angle or label worth checking.
  if (!c.shown) return;
  tl::Rect area = w.panel->Area();
  ASSERT_GT(area.width, 0);
  tl::Vec2 expected{std::clamp(pixel.x, area.XMin(), area.XMax()),
                    std::clamp(pixel.y, area.YMin(), area.YMax())};
  EXPECT_NEAR(arrow->ScreenPosition().x, expected.x, 0.5f);
  EXPECT_NEAR(arrow->ScreenPosition().y, expected.y, 0.5f);
  // The computed place is ready after one step, but the transform is compared only after a second
  // one.
  w.Step();  // drawn where it was placed
  EXPECT_NEAR(arrow->GetTransform().Position().x, expected.x, 1);
  EXPECT_NEAR(arrow->GetTransform().Position().y, expected.y, 1);
  float angle = c.angle;
  // NaN is not equal even to itself, hence isnan(). Angles are in degrees and grow
  // counterclockwise from the right: an arrow straight above the centre has atan2(positive, 0),
  // which is 90.
  if (std::isnan(angle))
    angle = std::atan2(expected.y - c.screen.y / 2, expected.x - c.screen.x / 2) * 57.29578f;
  EXPECT_NEAR(arrow->Angle(), angle, 0.05f);
  // The label shows the distance from the hero, not from the camera, rounded to whole metres: 12.4
  // gives "12m" and 12.6 gives "13m".
  long metres = std::lround(
      tl::Vec3::Distance(Hero::Instance->Position(), probe->GetTransform().Position()));
  EXPECT_EQ(w.s.Find(std::string(kArrows) + "/Train Arrow/Distance")->GetComponent<tl::Text>()->text,
            std::to_string(metres) + "m");
  // The head's glyph is drawn upright, so it is the glyph that turns.
  EXPECT_EQ(w.s.Find(std::string(kArrows) + "/Train Arrow/Head")->GetComponent<tl::Text>()->text,
            BorderArrow::HeadGlyph(angle));
}

TEST(BorderArrowTest, TheHeadPointsTheNearestOfEightWays) {
  struct Case {
    float angle;
    const char* glyph;
  };
  // Each glyph covers 45 degrees around its own direction, so the first border lies at 22.5: 22
  // still points right and 23 already points up and right. 180 and -180 are the same direction and
  // must give the same glyph.
  for (Case c : {Case{0, "\u25B6"}, Case{22, "\u25B6"}, Case{23, "\u25E5"}, Case{90, "\u25B2"},
                 Case{135, "\u25E4"}, Case{180, "\u25C0"}, Case{-180, "\u25C0"},
                 Case{-135, "\u25E3"}, Case{-90, "\u25BC"}, Case{-44, "\u25E2"}})
    EXPECT_STREQ(BorderArrow::HeadGlyph(c.angle), c.glyph) << c.angle;
}

constexpr float kFromCentre = NAN;
constexpr tl::Vec2 kPhone{540, 960};
constexpr tl::Vec2 kLandscape{1280, 720};

// The last argument makes each case's name part of the test's name, so the names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorderArrowEdgeTest,
    ::testing::Values(EdgeCase{"OnScreen", kPhone, {0.5f, 0.7f}, false, 0},
                      EdgeCase{"FarRight", kPhone, {3, 0.5f}, true, 0},
                      EdgeCase{"StraightBelow", kPhone, {0.5f, -2}, true, -90},
                      EdgeCase{"StraightAbove", kPhone, {0.5f, 1.5f}, true, 90},
                      EdgeCase{"JustPastTheLeftEdge", kPhone, {-0.01f, 0.6f}, true, kFromCentre},
                      EdgeCase{"UpLeft", kPhone, {-1, 3}, true, kFromCentre},
                      EdgeCase{"DownRight", kPhone, {2, -2}, true, kFromCentre},
                      EdgeCase{"LandscapeLeft", kLandscape, {-2, 0.4f}, true, kFromCentre},
                      EdgeCase{"LandscapeUpRight", kLandscape, {4, 2}, true, kFromCentre}),
    [](const auto& info) { return std::string(info.param.name); });

struct OnScreenCase {
  tl::Vec3 point;
  bool onScreen;
};

class BorderArrowOnScreenTest : public ::testing::TestWithParam<OnScreenCase> {};

// The screen's own edges count as off screen.
TEST_P(BorderArrowOnScreenTest, OnlyPointsStrictlyInsideTheScreenAreOnIt) {
  EXPECT_EQ(BorderArrow::OnScreen(GetParam().point, kPhone), GetParam().onScreen);
}

// Both borders of each axis are off screen, while half a pixel further in is on it. Depth plays no
// part: the last point has a negative z and still counts as on screen.
INSTANTIATE_TEST_SUITE_P(Points, BorderArrowOnScreenTest,
                         ::testing::Values(OnScreenCase{{0, 480, 5}, false},
                                           OnScreenCase{{540, 480, 5}, false},
                                           OnScreenCase{{270, 0, 5}, false},
                                           OnScreenCase{{270, 960, 5}, false},
                                           OnScreenCase{{0.5f, 0.5f, 5}, true},
                                           OnScreenCase{{539.5f, 959.5f, 5}, true},
                                           OnScreenCase{{270, 480, -5}, true}));

struct ShrinkCase {
  tl::Vec2 screen;
  float shrink;  // 300 canvas units in pixels
};

class ArrowsPanelWaveTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ArrowsPanelWaveTest, ATrainAttackWaveShortensTheAreaByThreeHundredCanvasUnits) {
  ArrowsWorld w(GetParam().screen);
  tl::Rect before = w.panel->Area();
  w.waves->OnTrainsWaveStart.Invoke();
  tl::Rect during = w.panel->Area();
  // The canvas scale is the smaller of the two ratios to the reference size. At 540x960 both are
  // 0.5, so 300 units are 150 pixels; at 1280x720 the height decides with 720 / 1920 = 0.375,
  // which gives 112.5 pixels.
  EXPECT_NEAR(before.height - during.height, GetParam().shrink, 0.5f);
  EXPECT_FLOAT_EQ(during.width, before.width);
  // The area gives up the same height at the top and at the bottom, so a loss of 150 pixels is 75
  // at each end.
  EXPECT_NEAR(during.YMin() + during.height / 2, GetParam().screen.y / 2, 0.5f) << "centred";
  w.waves->OnTrainsWaveEnd.Invoke();
  EXPECT_NEAR(w.panel->Area().height, before.height, 0.01f);
}

// The canvas fits its 1080x1920 reference into the window.
INSTANTIATE_TEST_SUITE_P(Screens, ArrowsPanelWaveTest,
                         ::testing::Values(ShrinkCase{{1080, 1920}, 300}, ShrinkCase{kPhone, 150},
                                           ShrinkCase{kLandscape, 300 * 720.0f / 1920}));

// The drawn rectangles of every graphic under `o` that shows.
void CollectDrawn(tl::SceneObject& o, std::vector<std::pair<std::string, tl::Rect>>& out) {
  // A hidden object ends the walk for its whole subtree. Only the active state counts here, so a
  // graphic faded out by its alpha would still be listed.
  if (!o.ActiveInHierarchy()) return;
  // An object without a graphic draws nothing and is not listed, but its children are still
  // visited.
  if (auto* rect = o.GetComponent<tl::RectTransform>(); rect && o.GetComponent<tl::Graphic>())
    out.emplace_back(o.Name(), rect->ScreenRect());
  for (auto& child : o.Children()) CollectDrawn(*child, out);
}

bool Intersect(const tl::Rect& a, const tl::Rect& b) {
  // Strict comparisons let rectangles touch: one from 0 to 10 and one from 10 to 20 do not
  // intersect. They must overlap on both axes to count.
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

struct TopEdgeCase {
  tl::Vec2 screen;
  bool trainAttack;
  bool bossAttack = false;
};

class ArrowsPanelLayoutTest : public ::testing::TestWithParam<TopEdgeCase> {};

// An arrow pushed against the top of its area, wherever along it, is drawn clear of the bars at
// the top of the screen and of every banner shown: a train attack's with the train's health
// bar, a boss attack's, or both at once.
TEST_P(ArrowsPanelLayoutTest, AnArrowAtTheTopKeepsClearOfTheBarsAndTheTrainAttackBanner) {
  const TopEdgeCase& c = GetParam();
  ArrowsWorld w(c.screen);
  if (c.trainAttack) w.waves->OnTrainsWaveStart.Invoke();
  if (c.bossAttack) w.waves->OnBossAttackStart.Invoke();
  w.Step();
  const std::string panel = "UI/Safe Area/Game Panel/";
  std::vector<std::pair<std::string, tl::Rect>> hud;
  for (const char* path :
       {"HP Bar", "XP Bar", "XP Level", "Wave HUD/Level Progress", "Wave HUD/Train Attack",
        "Wave HUD/Boss Attack", "Train HUD/Progress", "Train HUD/Train Health"})
    CollectDrawn(*w.s.Find(panel + path), hud);
  // CollectDrawn() skips what is hidden, so a banner that failed to open would leave nothing to
  // collide with and the test would pass without having checked it.
  if (c.trainAttack) {
    ASSERT_TRUE(w.s.Active(panel + "Wave HUD/Train Attack"));
  }
  if (c.bossAttack) {
    ASSERT_TRUE(w.s.Active(panel + "Wave HUD/Boss Attack"));
  }
  BorderArrow* arrow = w.Controller<BorderArrow>("Train Arrow");
  // All the probes lie three screen heights up, so the arrow is pushed to the top of its area. The
  // outer shares, -1 and 2, push it into the two corners as well, and the others spread it along
  // the edge.
  for (float x : {-1.0f, 0.3f, 0.5f, 0.7f, 2.0f}) {
    arrow->SetTarget(&Hero::Instance->GetObject(), w.ProbeAt({x * c.screen.x, 3 * c.screen.y}));
    // The first step places the arrow and the second draws it there, which the rectangles read
    // below depend on.
    w.Step();
    w.Step();
    std::vector<std::pair<std::string, tl::Rect>> drawn;
    CollectDrawn(arrow->GetObject(), drawn);
    ASSERT_FALSE(drawn.empty());
    for (const auto& [part, rect] : drawn)
      for (const auto& [name, bar] : hud)
        EXPECT_FALSE(Intersect(rect, bar))
            << c.screen.x << "x" << c.screen.y << (c.trainAttack ? " attack" : "")
            << (c.bossAttack ? " boss" : "") << " x=" << x
            << ": the arrow's " << part << " over " << name;
  }
}

// Each window is tried with no banner, with either one alone and with both; bossAttack is false
// where it is left out.
INSTANTIATE_TEST_SUITE_P(Screens, ArrowsPanelLayoutTest,
                         ::testing::Values(TopEdgeCase{kPhone, false}, TopEdgeCase{kPhone, true},
                                           TopEdgeCase{kLandscape, false},
                                           TopEdgeCase{kLandscape, true},
                                           TopEdgeCase{kPhone, false, true},
                                           TopEdgeCase{kPhone, true, true},
                                           TopEdgeCase{kLandscape, false, true},
                                           TopEdgeCase{kLandscape, true, true}));

// Two arrows that point the same way would draw one over the other: the one pointing at the
// nearer destination keeps its place and the other slides along the edge beside it.
struct CrowdCase {
  // Used only in failure messages, so unlike the names of the edge cases it may hold spaces and
  // commas.
  const char* name;
  tl::Vec2 screen;
  tl::Vec2 near, far;  // where the destinations lie, in screens (0..1 is on screen)
};

class ArrowsPanelCrowdTest : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(ArrowsPanelCrowdTest, TwoArrowsNeverDrawOverEachOther) {
  const CrowdCase& c = GetParam();
  ArrowsWorld w(c.screen);
  BorderArrow* first = w.Controller<BorderArrow>("Train Arrow");
  BorderArrow* second = w.Controller<BorderArrow>("Attackers/Attack Arrow");
  tl::SceneObject* hero = &Hero::Instance->GetObject();
  auto at = [&](tl::Vec2 screens, float depth) {
    return w.ProbeAt({screens.x * c.screen.x, screens.y * c.screen.y}, depth);
  };
  first->SetTarget(hero, at(c.near, 20));
  w.Step();
  // The place that the first arrow takes with no rival. It is recorded before the second one is
  // shown, so that any later move can be seen.
  const tl::Vec2 alone = first->ScreenPosition();
  // This arrow normally waits for its controller, so the test switches it on itself.
  second->Show();
  second->SetTarget(hero, at(c.far, 40));
  w.Step();
  w.Step();
  ASSERT_TRUE(first->Visible() && second->Visible()) << c.name;
  // The probes' depths are measured from the camera but Metres() from the hero, so which one is
  // nearer is checked and not taken for granted.
  EXPECT_LT(first->Metres(), second->Metres());
  EXPECT_NEAR(first->ScreenPosition().x, alone.x, 0.01f) << c.name << ": the nearer one stays";
  EXPECT_NEAR(first->ScreenPosition().y, alone.y, 0.01f) << c.name << ": the nearer one stays";
  tl::Rect area = w.panel->Area();
  tl::Vec2 p = second->ScreenPosition();
  // Sliding aside must not push the arrow out of the area; the margin of 0.01 only allows for
  // rounding.
  EXPECT_TRUE(p.x >= area.XMin() - 0.01f && p.x <= area.XMax() + 0.01f && p.y >= area.YMin() - 0.01f &&
              p.y <= area.YMax() + 0.01f)
      << c.name << ": in the area";
  std::vector<std::pair<std::string, tl::Rect>> a, b;
  CollectDrawn(first->GetObject(), a);
  CollectDrawn(second->GetObject(), b);
  ASSERT_FALSE(a.empty() || b.empty());
  for (const auto& [partA, rectA] : a)
    for (const auto& [partB, rectB] : b)
      EXPECT_FALSE(Intersect(rectA, rectB)) << c.name << ": " << partA << " over " << partB;
}

// In a corner the farther arrow has room only away from the corner. In the last case both
// destinations project to the same pixel, (640, -2160), so their directions give no hint which
// side to slide to.
INSTANTIATE_TEST_SUITE_P(
    Places, ArrowsPanelCrowdTest,
    ::testing::Values(CrowdCase{"phone, both far right", kPhone, {3, 0.5f}, {3.2f, 0.52f}},
                      CrowdCase{"phone, both in the lower right corner", kPhone, {3, -2}, {3, -2.2f}},
                      CrowdCase{"phone, both straight below", kPhone, {0.5f, -3}, {0.52f, -3}},
                      CrowdCase{"phone, both high up", kPhone, {0.4f, 4}, {0.41f, 4}},
                      CrowdCase{"landscape, both far left", kLandscape, {-3, 0.5f}, {-3, 0.45f}},
                      CrowdCase{"landscape, both in the upper right corner", kLandscape, {4, 4}, {4.1f, 4}},
                      CrowdCase{"landscape, both straight below", kLandscape, {0.5f, -3}, {0.5f, -3}}));

TEST(ArrowsPanelTest, TheAreaFollowsTheWindowWhenItIsResized) {
  ArrowsWorld w(kPhone);
  tl::Rect phone = w.panel->Area();
  // The size changes under a running scene, and one step must be enough for the panel to take it
  // up. The new centre is half of 1280x720, that is (640, 360).
  tl::Screen::SetSize(1280, 720);
  w.Step();
  tl::Rect landscape = w.panel->Area();
  EXPECT_GT(landscape.width, phone.width);
  EXPECT_NEAR(landscape.XMin() + landscape.width / 2, 640, 0.5f);
  EXPECT_NEAR(landscape.YMin() + landscape.height / 2, 360, 0.5f);
}

TEST(TrainArrowTest, PulsesTwentyTimesWhileTheHeroIsFarAndStopsWhenHeComesBack) {
  ArrowsWorld w;
  TrainArrow* trainArrow = w.Controller<TrainArrow>("Train Arrow");
  tl::Transform& t = trainArrow->Arrow()->GetTransform();
  tl::Vec3 train = Train::Instance->Position();
  // Loading saved data moves the hero 80 m away at once, without a walk. The time that follows
  // lets the train notice which zone he is in.
  Hero::Instance->SetDataFromSaveData(train + tl::Vec3{80, 0, 0}, Hero::Instance->CurrentHP());
  w.s.ctx.Simulate(0.6f);
  ASSERT_EQ(Train::Instance->Zone(), Train::HeroZone::Warning);
  EXPECT_TRUE(trainArrow->Pulsing());
  // Twenty frames last a third of a second, a little longer than one loop of 0.3 s, so the largest
  // scale seen should pass 1.05, half way to the peak of 1.1.
  float top = 1;
  for (int i = 0; i < 20; ++i) {
    w.Step();
    top = std::max(top, t.LocalScale().x);
  }
  EXPECT_GT(top, 1.05f);
  EXPECT_LE(top, 1.1f + 1e-4f);
  // 20 yoyo loops of 0.3 s, then it rests at scale 1.
  w.s.ctx.Simulate(6.2f);
  EXPECT_FALSE(trainArrow->Pulsing());
  EXPECT_NEAR(t.LocalScale().x, 1, 1e-3f);

  // The first pulse has run out, so a new one is started by hand. It needs time to get going, or
  // the check that the scale returns to 1 would prove nothing.
  trainArrow->SetPulsing(true);
  w.s.ctx.Simulate(0.15f);
  Hero::Instance->SetDataFromSaveData(Train::Instance->Position() + tl::Vec3{5, 0, 0},
                                      Hero::Instance->CurrentHP());
  w.s.ctx.Simulate(0.6f);
  EXPECT_EQ(Train::Instance->Zone(), Train::HeroZone::Near);
  EXPECT_FALSE(trainArrow->Pulsing());
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1) << "back near, the pulse stops at once";

  w.s.game().PlayerDie();
  w.s.ctx.Simulate(0.2f);
  trainArrow->SetPulsing(true);
  EXPECT_FALSE(trainArrow->Pulsing()) << "after the level no more pulsing";
}

// The bots read the arrows from the train's snapshot section.
TEST(ArrowsSnapshotTest, TheTrainSectionListsEveryArrowAndWhatItPointsAt) {
  ArrowsWorld w;
  std::string train;
  // If there is no such section the string stays empty and the searches below fail.
  for (const auto& section : tl::SnapshotSections::Collect())
    if (section.name == "train") train = section.json;
  std::vector<BorderArrow*> arrows = tl::Engine::Current().FindObjectsOfType<BorderArrow>();
  ASSERT_FALSE(arrows.empty());
  for (BorderArrow* arrow : arrows)
    EXPECT_NE(train.find("{\"name\":\"" + arrow->GetObject().Name() + "\""), std::string::npos)
        << train;
  std::string trainTarget = "\"name\":\"Train Arrow\",\"shown\":";
  size_t entry = train.find(trainTarget);
  ASSERT_NE(entry, std::string::npos) << train;
  // Both searches start at the Train Arrow entry. Finding them at the same position shows that the
  // first target after it is the train, and not that the name turns up in a later arrow's entry.
  EXPECT_EQ(train.find("\"target\":\"" + Train::Instance->GetObject().Name() + "\"", entry),
            train.find("\"target\"", entry))
      << train;
}

// Reads the object's own active flag, not the alpha that ArrowAlpha() reads.
bool Shown(BorderArrow* arrow) { return arrow->GetObject().ActiveSelf(); }

TEST(RailsTriggerArrowTest, ShowsWhileTheTrainWaitsAndKeepsClearOfATrainAttackWave) {
  ArrowsWorld w;
  auto* station = w.Controller<RailsTriggerArrow>("Station");
  BorderArrow* arrow = station->Arrow();
  ASSERT_EQ(arrow->Destination(), &RailsDropPoint::Instance->GetObject());
  PathMover* mover = Train::Instance->GetPathMover();
  ASSERT_TRUE(mover->IsMoving()) << "the train rolls to the first gap";
  EXPECT_FALSE(Shown(arrow));
  // Gives the train up to 10 s to reach the gap; the check after the loop catches one that is
  // still rolling.
  for (int i = 0; i < 600 && mover->IsMoving(); ++i) w.Step();
  ASSERT_FALSE(mover->IsMoving());
  EXPECT_TRUE(Shown(arrow));
  EXPECT_TRUE(station->Pulsing());
  // Long enough for the pulse to run out, so that only the waiting train can still keep the arrow
  // up.
  w.s.ctx.Simulate(6.5f);
  EXPECT_FALSE(station->Pulsing());
  EXPECT_TRUE(Shown(arrow)) << "the train still waits";

  w.waves->OnTrainsWaveStart.Invoke();
  EXPECT_FALSE(Shown(arrow));
  // Outside a wave this event starts a pulse and shows the arrow, as is seen further down; the
  // wave must win over it.
  RailsDropPoint::Instance->OnPositionChange.Invoke();
  EXPECT_FALSE(Shown(arrow)) << "the wave keeps it hidden";
  w.waves->OnTrainsWaveEnd.Invoke();
  EXPECT_TRUE(Shown(arrow));

  // Moves the train's limit 100 beyond where it stands, so that it sets off again at once, without
  // a step in between.
  Train::Instance->SetMaxDistance(mover->Distance + 100);
  ASSERT_TRUE(mover->IsMoving());
  EXPECT_FALSE(Shown(arrow));
  RailsDropPoint::Instance->OnPositionChange.Invoke();
  EXPECT_TRUE(Shown(arrow)) << "the station moved on: it pulses once more";
  w.s.ctx.Simulate(6.5f);
  EXPECT_FALSE(Shown(arrow)) << "the pulse ends while the train rolls";

  for (int i = 0; i < 3600 && mover->IsMoving(); ++i) w.Step();
  EXPECT_TRUE(Shown(arrow)) << "at rest again";
  // The train is still at rest, so only the station's own event can hide the arrow here.
  RailsDropPoint::Instance->OnDisable.Invoke();
  EXPECT_FALSE(Shown(arrow));
}

// The level's scattered pieces are taken away; the test drops its own at set distances.
struct ItemsWorld : ArrowsWorld {
  // The base is complete before this body runs, so the scene, the hero and the railroad can be
  // used here.
  ItemsWorld() {
    railroad = Railroad::Instance.Get();
    for (RailsItem* item : railroad->DroppedRails()) {
      // The railroad gives up the piece before its object is destroyed.
      railroad->TakeRailsItem(*item);
      tl::Engine::Current().DestroyImmediate(&item->GetObject());
    }
    arrows = Controller<RailsItemsArrows>("Rails Items");
  }
  RailsItem* Drop(float metres) {
    // The sign only picks the side: -95 puts the piece 95 m away in the opposite direction.
    tl::Vec3 at = Hero::Instance->Position() + tl::Vec3{metres, 0, 0};
    RailsItem* item = tl::Instantiate(railroad->RailsItemPrefab(), at, {});
    railroad->DropRailsItem(*item);
    return item;
  }
  std::vector<tl::SceneObject*> Pointed() {
    std::vector<tl::SceneObject*> out;
    for (const tl::Ref<BorderArrow>& a : arrows->Arrows())
      if (Shown(a.Get())) out.push_back(a->Destination());
    // Which arrow points at which piece does not matter, so the objects are sorted by address; an
    // expected list has to be sorted the same way.
    std::sort(out.begin(), out.end());
    return out;
  }
  Railroad* railroad = nullptr;
  RailsItemsArrows* arrows = nullptr;
};

TEST(RailsItemsArrowsTest, PointAtTheNearestDroppedPiecesAndHideWhenTheyCannotBeTaken) {
  ItemsWorld w;
  ASSERT_EQ(w.arrows->Arrows().size(), 3u);
  EXPECT_TRUE(w.Pointed().empty());
  RailsItem* one = w.Drop(40);
  EXPECT_EQ(w.Pointed(), std::vector<tl::SceneObject*>{&one->GetObject()}) << "two arrows hidden";
  std::vector<tl::SceneObject*> nearest{&one->GetObject()};
  // With three arrows the piece at 90 m has one at first, beside those at 40 and 30, and must lose
  // it when the one at 60 arrives. The piece at -95 is the farthest, and would win a place only if
  // the sign were taken for the distance.
  w.Drop(90);
  for (float d : {30.0f, 60.0f}) nearest.push_back(&w.Drop(d)->GetObject());
  w.Drop(-95);
  std::sort(nearest.begin(), nearest.end());
  EXPECT_EQ(w.Pointed(), nearest);

  HeroInventory* inventory = HeroInventory::Instance.Get();
  while (inventory->FreeSpace() > 0) inventory->SpawnRailsItem();
  inventory->OnInventoryChanged.Invoke();
  EXPECT_TRUE(w.Pointed().empty()) << "a full stack takes no more";
  w.waves->OnTrainsWaveStart.Invoke();
  // Only frees one place in the stack; the piece itself is not needed.
  inventory->GetRailsItem();
  inventory->OnInventoryChanged.Invoke();
  EXPECT_TRUE(w.Pointed().empty()) << "room again, but the wave hides them";
  w.waves->OnTrainsWaveEnd.Invoke();
  w.Step();
  EXPECT_EQ(w.Pointed(), nearest);
}

struct AttackCase {
  int left;
  bool shown;
};

class TrainAttackArrowTest : public ::testing::TestWithParam<AttackCase> {};

// The wave is continued from a save with all but `left` of its enemies dead.
TEST_P(TrainAttackArrowTest, PointsAtTheNearestEnemyOffScreenOnceFewAreLeft) {
  ArrowsWorld w;
  w.waves->NextWave();
  // One counter for each enemy type, indexed by the type's value, so the types in this wave's
  // queue must lie below 4.
  std::vector<int> killed(4, 0);
  // Unlike the parameter of the same name this is the number still to be killed. With two entries
  // of 6 and 8 and 9 to be left, it starts at 14 - 9 = 5; the first entry takes min(6, 5) = 5 and
  // the second takes 0.
  int left = w.waves->TotalEnemies() - GetParam().left;
  for (const SpawnQueue& entry : w.waves->Queue()) {
    int take = std::min(entry.LeftCount, left);
    killed[static_cast<size_t>(entry.EnemyType)] += take;
    left -= take;
  }
  w.waves->SetDataFromSaveData(w.waves->CurrentWaveId(), std::vector<int>(killed), killed);
  // Makes sure that the restored wave really stands at the wanted count, since the cases differ by
  // a single enemy.
  ASSERT_EQ(w.waves->TotalEnemies() - w.waves->DeadEnemies(), GetParam().left);
  auto* attackers = w.Controller<TrainAttackArrow>("Attackers");
  BorderArrow* arrow = attackers->Arrow();
  tl::Vec2 screen = tl::Screen::Size();
  // One enemy stands in view, one 300 pixels beyond the left edge and one far past the upper right
  // corner, so the arrow has both a nearer and a farther candidate off screen.
  FakeEnemy::Spawn(w.ProbeAt({screen.x / 2, screen.y * 0.6f})->GetTransform().Position(), "Seen");
  FakeEnemy* near = FakeEnemy::Spawn(w.ProbeAt({-300, screen.y / 2})->GetTransform().Position());
  FakeEnemy* far = FakeEnemy::Spawn(w.ProbeAt({screen.x * 3, screen.y * 2})->GetTransform().Position(), "Far");
  EXPECT_FALSE(Shown(arrow)) << "no train-attack wave yet";

  w.waves->OnTrainsWaveStart.Invoke();
  EXPECT_EQ(attackers->Active(), GetParam().shown);
  EXPECT_EQ(Shown(arrow), GetParam().shown);
  if (GetParam().shown) {
    EXPECT_EQ(arrow->Destination(), &near->GetObject()) << "the seen one is nearer, but on screen";
    // A death must turn the arrow to the next enemy at once; no step is taken before the check.
    near->Kill();
    EXPECT_EQ(arrow->Destination(), &far->GetObject());
    far->Kill();
    EXPECT_FALSE(Shown(arrow)) << "the one left is on screen";
  }
  w.waves->OnTrainsWaveEnd.Invoke();
  EXPECT_FALSE(attackers->Active());
  EXPECT_FALSE(Shown(arrow));
}

// The first two cases sit on either side of the limit: with 10 enemies left there is no arrow,
// with 9 there is.
INSTANTIATE_TEST_SUITE_P(Left, TrainAttackArrowTest,
                         ::testing::Values(AttackCase{10, false}, AttackCase{9, true},
                                           AttackCase{1, true}));

}  // namespace
}  // namespace game::test
