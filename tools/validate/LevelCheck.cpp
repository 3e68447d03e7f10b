/*
 * Builds one level at a time and turns each broken layout rule into an error in the caller's
 * report. CheckLevel loads the project and the level, runs about half a second of frames, and only
 * then hands the railroad and its track to the separate checks, which measure segments, gaps and
 * navmesh as those frames left them. A missing template, hero start or track ends the work on that
 * level, whereas a problem found inside one check does not stop the next. The checks share the
 * level's objects and one LevelProblems, which puts the level's file name on every error.
 */
#include "LevelCheck.h"

#include <fmt/core.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/LevelManager.h"
#include "game/LevelSettings.h"
#include "paths/Waypath.h"
#include "paths/Waypoint.h"
#include "platform/app/AppOptions.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Project.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "railroad/EnemyRailsDealer.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "train/Train.h"
#include "tutorials/WaveChain.h"
#include "waves/WaveManager.h"

namespace validate {
namespace {

using tl::Vec3;

// Simulated time, not waiting: at kFrame a step this comes to about 30 frames.
constexpr float kSettleSeconds = 0.5f;
constexpr float kFrame = 1.0f / 60;
// How far a segment's lengths may miss the track's: less than one part of rails.
constexpr float kLengthSlack = 1.5f;
// The drop point stands on the field: the navmesh is no farther below or beside it than this.
constexpr float kOnMesh = 1.5f;
// Enemies appear just beyond what the phone camera shows around the hero: about this far.
constexpr float kSpawnReach = 18;
constexpr int kSpawnBearings = 16;
// A quarter of the bearings tried, so four with field pass and three are reported.
constexpr int kLeastSpawnBearings = 4;

class LevelProblems {
 public:
  LevelProblems(std::string file, tl::LoadReport& report) : file_(std::move(file)), report_(report) {}
  void Add(std::string object, std::string component, std::string field, std::string message) {
    report_.Error({file_, std::move(object), std::move(component), std::move(field), std::move(message)});
  }

 private:
  std::string file_;
  // Held by reference, so the report must outlive this object; problems already added stay in it
  // when a check returns early.
  tl::LoadReport& report_;
};

// The object's path below the level's root, as the level file names it.
std::string PathOf(const tl::SceneObject& object) {
  std::string path = object.Name();
  // Stops before the object that has no parent, so the root's name is left out: a Drop under
  // Railroad under the root gives "Railroad/Drop". The root itself gives just its own name.
  for (const tl::SceneObject* p = object.Parent(); p && p->Parent(); p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

// Casts straight down from height 100 to -100, so the height of the point passed in plays no part.
// Hitting nothing counts as no field, just like hitting a collider on the "Outside Level" layer.
bool OnField(Vec3 p) {
  auto hit = tl::Physics::Raycast({p.x, 100, p.z}, Vec3::Down(), 200, tl::Layers::kEverything);
  return hit && tl::Layers::LayerToName(hit->collider->GetObject().Layer()) != "Outside Level";
}

int SpawnBearingsAround(Vec3 centre) {
  int onField = 0;
  for (int i = 0; i < kSpawnBearings; ++i) {
    // Bearings are 360 / 16 = 22.5 degrees apart, starting at forward: i = 4 gives 90 degrees.
    Vec3 dir = tl::Quat::AngleAxis(360.0f * i / kSpawnBearings, Vec3::Up()) * Vec3::Forward();
    if (OnField(centre + dir * kSpawnReach)) ++onField;
  }
  return onField;
}

// A tutorial holds parts of its level switched off; the checks look at them all the same.
void WakeHeldBack(tl::SceneObject& level) {
  for (auto* r : level.GetComponentsInChildren<game::Railroad>(true)) r->GetObject().SetActive(true);
  for (auto* t : level.GetComponentsInChildren<game::Train>(true)) t->GetObject().SetActive(true);
}

void CheckTrack(game::Railroad& railroad, game::Waypath& path, LevelProblems& out) {
  int markers = 0;
  // Only the track's own children are looked at; a Waypoint nested deeper does not count as a
  // marker.
  for (auto& child : path.GetObject().Children())
    if (child->GetComponent<game::Waypoint>()) ++markers;
  if (markers < 2)
    out.Add(PathOf(path.GetObject()), "TangentialWaypath", "children",
            fmt::format("the track has {} corner markers; it needs at least two", markers));
  // Built and unbuilt segments are summed together, and entries without rails add nothing. The sum
  // may miss in either direction: on a 60 m track 58.6 m passes, 58.4 m is reported.
  float segments = 0;
  for (const game::RailsInfo& info : railroad.AllRails())
    if (info.Rails) segments += info.Rails->Length();
  float track = path.TotalDistance();
  if (std::fabs(segments - track) > kLengthSlack)
    out.Add(PathOf(railroad.GetObject()) + "/Segments", "Rails", "_lenght",
            fmt::format("the segments add up to {:.1f} m but the track is {:.1f} m long", segments, track));
  if (railroad.UnbuildRails().empty())
    out.Add(PathOf(railroad.GetObject()) + "/Segments", "Rails", "_active",
            "every segment is built from the start: the level has no gap to build");
}

void CheckTrain(game::Train& train, game::Waypath& path, LevelProblems& out) {
  float finish = train.FinishDistance();
  // Zero is refused but the very end is allowed: on a 60 m track 60 passes, while 0 and 60.1 are
  // reported.
  if (finish <= 0 || finish > path.TotalDistance())
    out.Add(PathOf(train.GetObject()), "Train", "_finishDistance",
            fmt::format("the finish at {:.1f} m is not on the track (0 to {:.1f} m)", finish,
                        path.TotalDistance()));
}

void CheckDropPoints(game::Railroad& railroad, game::Waypath& path, Vec3 heroStart,
                     const tl::NavMesh* mesh, LevelProblems& out) {
  std::string object = PathOf(railroad.GetObject()) + "/Drop Point";
  // Without a mesh no gap could be tested, so one problem stands for all of them.
  if (!mesh) {
    out.Add(object, "RailsDropPoint", "", "the level has no navmesh to reach the drop point on");
    return;
  }
  for (const game::RailsInfo& gap : railroad.UnbuildRails()) {
    if (!gap.Rails) continue;
    Vec3 at = game::RailsDropPoint::PlaceFor(path, gap).position;
    std::string where = fmt::format("beside {} at ({:.1f}, {:.1f})", gap.Rails->GetObject().Name(), at.x, at.z);
    // The route below ends at this nearest mesh point, not at the drop place itself, which may lie
    // up to kOnMesh away from it.
    auto near = mesh->NearestPoint(at, kOnMesh);
    if (!near) {
      out.Add(object, "RailsDropPoint", "", "the drop point " + where + " is off the navmesh");
      continue;
    }
    // From here to the end of the loop body, path is the walking route and hides the track
    // parameter that PlaceFor used above.
    auto path = mesh->FindPath(heroStart, *near);
    if (path.status != tl::NavPathStatus::Complete)
      out.Add(object, "RailsDropPoint", "", "the drop point " + where + " cannot be reached from the hero's start");
    // Runs even when the route failed, so one gap can yield two problems.
    if (SpawnBearingsAround(at) < kLeastSpawnBearings)
      out.Add(object, "RailsDropPoint", "", "no field beyond the screen edge around the drop point " + where +
                                                 " for enemies to appear on");
  }
}

// Enemies the level sends in all: its wave, as often as a wave chain starts it.
int LevelEnemies(tl::SceneObject& level) {
  auto* waves = level.GetComponentInChildren<game::WaveManager>(true);
  // Zero enemies makes CheckRailPieces report any pieces that are meant for enemies.
  if (!waves) return 0;
  auto* chain = level.GetComponentInChildren<game::WaveChain>(true);
  // A chain that plans no starts still counts the wave once. With 20 enemies and three planned
  // starts the total is 60.
  return waves->TotalEnemies() * (chain ? std::max(1, chain->PlannedWaveStarts()) : 1);
}

void CheckRailPieces(game::Railroad& railroad, int enemies, LevelProblems& out) {
  int onEnemies = railroad.RailsSpawnOnEnemies();
  if (onEnemies <= 0) return;
  auto* dealer = railroad.GetObject().GetComponentInChildren<game::EnemyRailsDealer>(true);
  std::string object = PathOf(railroad.GetObject());
  if (!dealer) {
    out.Add(object, "EnemyRailsDealer", "",
            fmt::format("{} rail pieces are meant for enemies but nothing hands them out", onEnemies));
    return;
  }
  // Raised to at least one because the next line divides by it.
  int perEnemy = std::max(1, dealer->RailsPerEnemy());
  // Rounds up, since a partly loaded carrier is still a carrier: 7 pieces at 2 each need (7 + 2 -
  // 1) / 2 = 4. With every third spawn carrying, that takes 12 enemies, so a level sending 12
  // passes and one sending 11 is reported.
  int carriers = (onEnemies + perEnemy - 1) / perEnemy;
  int enemiesNeeded = carriers * std::max(1, dealer->EveryEnemy());
  if (enemiesNeeded > enemies)
    out.Add(object, "EnemyRailsDealer", "_everyEnemy",
            fmt::format("{} rail pieces ride on enemies, one carrier every {} spawns needs {} enemies; "
                        "the level sends {}: the railway cannot be finished",
                        onEnemies, dealer->EveryEnemy(), enemiesNeeded, enemies));
}

void CheckLevel(const std::string& assetsDir, const tl::TemplateRef& level, tl::LoadReport& report) {
  LevelProblems out(assetsDir + "/Resources/" + level.Path() + ".json", report);
  tl::Engine engine;
  tl::AppOptions options;
  options.headless = true;
  tl::InstallEngineSystems(engine, options);
  // The project's own load problems go here and are dropped; main has already loaded the same
  // folder into the real report, and they would be counted twice.
  tl::LoadReport quiet = tl::LoadReport::Quiet();
  tl::Project::Load(assetsDir, engine, quiet);
  tl::SceneObject* root = tl::Instantiate(level);
  if (!root) {
    out.Add("", "", "", "the level template does not load");
    return;
  }
  // Must come before the frames below, so that a held-back railroad or train goes through them
  // too.
  WakeHeldBack(*root);
  for (float t = 0; t < kSettleSeconds; t += kFrame) engine.Frame(kFrame);

  auto* settings = root->GetComponent<game::LevelSettings>();
  tl::SceneObject* heroPoint = root->FindChild("Hero Point");
  if (!settings || !heroPoint) {
    out.Add("", "LevelSettings", "_heroPoint", "the level has no hero start");
    return;
  }
  Vec3 heroStart = heroPoint->GetTransform().Position();
  if (SpawnBearingsAround(heroStart) < kLeastSpawnBearings)
    out.Add("Hero Point", "", "", "no field beyond the screen edge around the hero's start for enemies");
  auto* railroad = root->GetComponentInChildren<game::Railroad>(true);
  // The hero's start has been checked by now, so a level without a railroad still gets that check.
  if (!railroad) return;  // a level without a railway is a fight only
  game::Waypath* path = railroad->GetWaypath();
  if (!path) {
    out.Add(PathOf(railroad->GetObject()), "Railroad", "_waypath", "the railroad names no track");
    return;
  }
  CheckTrack(*railroad, *path, out);
  // A railroad without a train is accepted without a problem.
  if (auto* train = root->GetComponentInChildren<game::Train>(true)) CheckTrain(*train, *path, out);
  CheckDropPoints(*railroad, *path, heroStart, tl::NavigationSystem::Of(engine).Mesh(), out);
  CheckRailPieces(*railroad, LevelEnemies(*root), out);
}

}  // namespace

void CheckLevels(const std::string& assetsDir, tl::LoadReport& report) {
  // Each level bakes a navmesh and says so; only its problems belong in the validator's output.
  tl::Log::SetConsoleLevel(tl::LogLevel::Warning);
  for (int i = 0; i < game::LevelManager::LevelCount(); ++i)
    CheckLevel(assetsDir, game::LevelManager::GetPrefab(i), report);
}

}  // namespace validate
