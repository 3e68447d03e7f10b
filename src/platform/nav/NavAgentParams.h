#pragma once
// How one agent of a crowd moves.

namespace tl {

// How hard an agent looks for a way around the agents in front of it; better costs more.
enum class NavAvoidance { None, Low, Medium, Good, High };

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;          // metres per second
  float acceleration = 8.0f;   // metres per second squared
  float stoppingDistance = 0;  // stops this far (along the path) from the destination
  bool autoBraking = true;     // slows down to halt at the stopping distance
  // 0..99, lower is more important: a less important agent steps aside and gets pushed.
  int priority = 50;
  NavAvoidance avoidance = NavAvoidance::Medium;
};

}  // namespace tl
