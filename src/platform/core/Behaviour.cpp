/*
 * Ties a behaviour to the engine's frame list and routine scheduler: it joins the list on going
 * live, and leaves it and stops its routines on going dormant or being destroyed.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace tl {

Behaviour::~Behaviour() {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->Frames().Leave(*this);
    for (auto& r : routines_) e->Routines().Stop(r);
  }
}

void Behaviour::BecameLive() { Engine::Current().Frames().Join(*this); }

void Behaviour::BecameDormant() {
  Engine::Current().Frames().Leave(*this);
  StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return {};
  // Finished handles are dropped here, so repeated starts do not pile them up.
  std::erase_if(routines_, [](const RoutineHandle& h) { return !h.IsRunning(); });
  return Engine::Current().Routines().Start(std::move(routine), Life(), &routines_);
}

void Behaviour::StopRoutine(RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() {
  std::vector<RoutineHandle> running;
  running.swap(routines_);
  for (auto& r : running) Engine::Current().Routines().Stop(r);
}

}  // namespace tl
