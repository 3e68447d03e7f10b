#pragma once
// A character that walks the navmesh. While enabled it is an agent of the navigation crowd:
// it steers to its destination around obstacles and other agents, and the navigation system
// moves (and, with own rotation on, turns) its object in the animation phase of every frame.
// Moving the object by hand warps the agent there. An agent placed off the mesh snaps to the
// nearest point of it.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavAgentId.h"
#include "platform/nav/NavAgentParams.h"

namespace tl {

template <class T>
class Fields;
class NavCrowd;
class NavigationSystem;

class NavAgent : public Component {
 public:
  ~NavAgent() override;
  static void Describe(Fields<NavAgent>& f);

  // False while the agent is disabled, off the mesh, or nothing of the mesh is near. Before
  // the level's navmesh is baked the destination waits for it.
  bool SetDestination(Vec3 destination);
  Vec3 Destination() const;
  void ResetPath();
  // A stopped agent keeps its destination and path, brakes and stands until resumed.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  // Moves at once and plans again from there; false when no point of the mesh is near.
  bool Warp(Vec3 position);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { Set(speed_, speed); }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration) { Set(acceleration_, acceleration); }
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { Set(stoppingDistance_, distance); }
  bool AutoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool braking) { Set(autoBraking_, braking); }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }
  float Height() const { return height_; }
  void SetHeight(float height) { Set(height_, height); }
  // 0..99; lower is more important and pushes less important agents aside.
  int AvoidancePriority() const { return priority_; }
  void SetAvoidancePriority(int priority) { Set(priority_, priority); }
  NavAvoidance Avoidance() const { return avoidance_; }
  void SetAvoidance(NavAvoidance avoidance) { Set(avoidance_, avoidance); }
  // Whether the agent turns its object towards where it walks.
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  bool IsOnNavMesh() const;
  Vec3 Velocity() const;
  bool HasPath() const;
  bool PathPending() const;
  // Along the path; 0 without one.
  float RemainingDistance() const;
  std::vector<Vec3> PathCorners() const;

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  friend class NavigationSystem;
  NavAgentParams Params() const;
  NavCrowd* Crowd() const;
  template <class V>
  void Set(V& field, V value) {
    if (field == value) return;
    field = value;
    PushParams();
  }
  void PushParams();

  // Defaults for a soldier.
  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  bool autoBraking_ = true;
  float radius_ = 0.5f;
  float height_ = 2;
  int priority_ = 50;
  NavAvoidance avoidance_ = NavAvoidance::Medium;
  bool updateRotation_ = true;
  bool stopped_ = false;

  // Kept by the navigation system.
  NavigationSystem* system_ = nullptr;
  int slot_ = -1;
  NavAgentId id_;
  Vec3 writtenPosition_;                    // where the system last put the object
  std::optional<Vec3> pendingDestination_;  // set before the bake
};

}  // namespace tl
