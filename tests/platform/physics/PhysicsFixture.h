/*
 * Builds small scenes in a running engine and records in one text log who met whom. Place makes an
 * object with a collider and, on request, a ContactLog that writes to the fixture's log; Zone does
 * the same for a trigger box and always listens. Tests move the objects, step the context and
 * compare the log.
 */
#pragma once
// A headless engine with helpers to place colliders, and a behaviour that logs the contact
// reports it receives as "<object> enter|exit|collide <other>".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTestContext.h"
#include "support/EventLog.h"

namespace tl::test {

class ContactLog : public Behaviour {
 public:
  explicit ContactLog(EventLog* log) : log_(log) {}
  void WhenTriggerEnter(Collider& other) override {
    // Written before the hook runs, so an exit caused by the hook follows its entry in the log.
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void WhenTriggerExit(Collider& other) override { Write("exit", other); }
  void WhenCollide(const Collision& c) override {
    Write("collide", *c.collider);
    lastNormal = c.normal;
  }
  std::function<void(Collider&)> onEnter;
  Vec3 lastNormal;

 private:
  void Write(const char* what, Collider& other) {
    log_->Add(GetObject().Name() + " " + what + " " + other.GetObject().Name());
  }
  EventLog* log_;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  template <class C = BoxCollider>
  C* Place(const char* name, Vec3 position, bool listens = false) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(position);
    // Added ahead of the collider, so the listener is in place before there is anything to touch.
    if (listens) o->AddComponent<ContactLog>(&log);
    return o->AddComponent<C>();
  }
  BoxCollider* Zone(const char* name, Vec3 position, Vec3 size) {
    BoxCollider* box = Place(name, position, true);
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
  }

  void ClearScene() {
    // A reference to the live list: each destroyed root must leave it at once for the loop to end.
    auto& roots = ctx.engine().ActiveScene().Roots();
    while (!roots.empty()) ctx.engine().DestroyImmediate(roots.back().get());
  }

  EventLog log;  // outlives the engine, whose teardown still reports exits
  EngineTestContext ctx;
};

}  // namespace tl::test
