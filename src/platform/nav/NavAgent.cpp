/*
 * Connects a component to its agent in the navigation crowd. The fields hold the lasting settings,
 * and the movement settings are pushed to the crowd when they change. Questions about path and
 * motion go to the crowd through id_ and get plain defaults when there is none. Enabling registers
 * the agent; disabling or destroying it takes it out again.
 */
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeInfo.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavigationSystem.h"

namespace tl {

NavAgent::~NavAgent() {
  if (system_) system_->Unregister(*this);
}

void NavAgent::Describe(Fields<NavAgent>& f) {
  // Run-time state such as system_, id_ and the pending destination is left out.
  f.Field("speed", &NavAgent::speed_)
      .Field("acceleration", &NavAgent::acceleration_)
      .Field("angularSpeed", &NavAgent::angularSpeed_)
      .Field("stoppingDistance", &NavAgent::stoppingDistance_)
      .Field("autoBraking", &NavAgent::autoBraking_)
      .Field("radius", &NavAgent::radius_)
      .Field("height", &NavAgent::height_)
      .Field("avoidancePriority", &NavAgent::priority_)
      .Field("avoidance", &NavAgent::avoidance_)
      .Field("updateRotation", &NavAgent::updateRotation_)
      .Field("isStopped", &NavAgent::stopped_);
}

// Angular speed, own rotation and the stopped flag have no place in NavAgentParams; SetStopped
// hands the flag over itself.
NavAgentParams NavAgent::Params() const {
  NavAgentParams p;
  p.radius = radius_;
  p.height = height_;
  p.speed = speed_;
  p.acceleration = acceleration_;
  p.stoppingDistance = stoppingDistance_;
  p.autoBraking = autoBraking_;
  p.priority = priority_;
  p.avoidance = avoidance_;
  return p;
}

// Null until the agent has a system and that system has a crowd, so callers test it.
NavCrowd* NavAgent::Crowd() const { return system_ ? system_->Crowd() : nullptr; }

void NavAgent::PushParams() {
  if (NavCrowd* crowd = Crowd()) crowd->SetParams(id_, Params());
}

bool NavAgent::SetDestination(Vec3 destination) {
  if (system_ && system_->BakePending()) {
    // Accepted before there is a mesh to check it against, so true here does not promise that the
    // place can be reached.
    pendingDestination_ = destination;
    return true;
  }
  NavCrowd* crowd = Crowd();
  return crowd && crowd->SetDestination(id_, destination);
}

Vec3 NavAgent::Destination() const {
  if (pendingDestination_) return *pendingDestination_;
  NavCrowd* crowd = Crowd();
  // An agent the crowd does not know reports its own position as the destination.
  return crowd && crowd->Contains(id_) ? crowd->Destination(id_) : GetTransform().Position();
}

void NavAgent::ResetPath() {
  // Also forgets a destination waiting for the bake, which would otherwise outlive the reset.
  pendingDestination_.reset();
  if (NavCrowd* crowd = Crowd()) crowd->ResetPath(id_);
}

void NavAgent::SetStopped(bool stopped) {
  // Kept here too, so the flag holds while there is no crowd to tell.
  stopped_ = stopped;
  if (NavCrowd* crowd = Crowd()) crowd->SetStopped(id_, stopped);
}

bool NavAgent::Warp(Vec3 position) {
  // The object moves even when the warp then fails and returns false.
  GetTransform().SetPosition(position);
  return system_ && system_->WarpAgent(*this);
}

bool NavAgent::IsOnNavMesh() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->IsOnMesh(id_);
}

Vec3 NavAgent::Velocity() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->Velocity(id_) : Vec3{};
}

bool NavAgent::HasPath() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->HasPath(id_);
}

bool NavAgent::PathPending() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->PathPending(id_);
}

float NavAgent::RemainingDistance() const {
  NavCrowd* crowd = Crowd();
  return crowd ? crowd->RemainingDistance(id_) : 0;
}

std::vector<Vec3> NavAgent::PathCorners() const {
  NavCrowd* crowd = Crowd();
  return crowd && crowd->Contains(id_) ? crowd->PathCorners(id_)
                                       : std::vector<Vec3>{GetTransform().Position()};
}

void NavAgent::WhenEnabled() { NavigationSystem::Of(Engine::Current()).Register(*this); }

void NavAgent::WhenDisabled() {
  if (system_) system_->Unregister(*this);
}

}  // namespace tl
