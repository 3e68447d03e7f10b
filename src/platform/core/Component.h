#pragma once
// A component is attached to one scene object and lives and dies with it.
#include "platform/core/Object.h"

namespace tl {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the component takes part in the frame.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyPending() const { return destroyPending_; }
  // Its class's number for typed lookups; -1 before it is attached.
  int ClassSlot() const { return classSlot_; }

  // Hooks, in the order the engine raises them over a component's life.
  virtual void OnCreate() {}
  virtual void WhenEnabled() {}
  virtual void WhenDisabled() {}
  virtual void WhenDestroyed() {}
  virtual void WhenAppPaused(bool paused) { (void)paused; }
  virtual void WhenAppQuits() {}

  // True for a component whose work depends on where it is only when frames are drawn (a
  // renderer, a flash): headless, an animator need not place the bones that carry only these.
  virtual bool OnlyDraws() const { return false; }

 protected:
  Component() = default;

 private:
  friend class SceneObject;

  // Raises OnCreate once the object is active, then WhenEnabled or WhenDisabled where taking
  // part in the frame changed.
  void RefreshLiveness();
  // Engine-side bookkeeping around the hooks; a Behaviour also joins the frame lists.
  virtual void BecameLive();
  virtual void BecameDormant();

  SceneObject* object_ = nullptr;
  int classSlot_ = -1;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool destroyPending_ = false;
};

}  // namespace tl
