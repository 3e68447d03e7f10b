/*
 * Keeps a collision world in step with the scene's colliders and turns its contact changes into
 * behaviour calls. Register adds a body and records the transform version, layer and shape last
 * sent; Sync and Place compare against those records to skip needless updates. PhysicsStep syncs
 * the whole list and then detects contacts, which come back through OnContact, while
 * SyncTransforms does a cheaper pass between steps. The raw pointers in colliders_ and nested_ are
 * indexed by slots stored in the colliders, so vector and slot have to change together.
 */
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"

#include <filesystem>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace tl {
namespace {

// Everyone who hears about `receiver`'s contacts: behaviours on its object and on the object
// of the body it belongs to.
std::vector<Ref<Behaviour>> ListenersOf(Collider& receiver) {
  // The list is complete before the first handler runs, so a behaviour added by a handler does not
  // hear the current call.
  std::vector<Ref<Behaviour>> out;
  for (Behaviour* b : receiver.GetObject().GetComponents<Behaviour>()) out.emplace_back(b);
  Rigidbody* body = receiver.AttachedRigidbody();
  // Behaviours on the collider's own object are already in the list; without this test a body on
  // the same object would have them called twice.
  if (body && &body->GetObject() != &receiver.GetObject())
    for (Behaviour* b : body->GetObject().GetComponents<Behaviour>()) out.emplace_back(b);
  return out;
}

// Handlers may disable or destroy either side: each call checks both again.
template <class F>
void Notify(const Ref<Collider>& receiver, const Ref<Collider>& other, F&& call) {
  if (!receiver || !other) return;
  for (const Ref<Behaviour>& listener : ListenersOf(*receiver)) {
    Behaviour* b = listener.Get();
    if (b && b->IsActiveAndEnabled() && receiver && other) call(*b, *other);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() { LoadProjectMatrix(); }

PhysicsSystem::~PhysicsSystem() {
  // Leaves each collider as Detach would, so one that outlives the system holds no stale body or
  // slot. No exits are reported.
  for (Collider* c : colliders_) {
    c->GetTransform().Unwatch();
    c->body_ = kNoBody;
    c->slot_ = -1;
    c->nestedSlot_ = -1;
  }
}

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  return engine.SystemOf<PhysicsSystem>(system_order::kPhysics);
}

PhysicsSystem* PhysicsSystem::Find() { return Engine::CurrentSystem<PhysicsSystem>(); }

void PhysicsSystem::PhysicsStep(float fixedDelta) {
  (void)fixedDelta;
  // Tried again on each step, because the assets folder may still have been unknown in the
  // constructor.
  LoadProjectMatrix();
  // A full pass, so that layer changes without a move are seen too.
  Transform::TakeWatchedChanges(changed_);
  // Sync may reorder nested_ but leaves colliders_ alone, so the index stays valid.
  for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
  // Stored before contacts are detected: a handler that moves something changes the global
  // version, and the next SyncTransforms then sees the difference.
  syncedVersion_ = Transform::GlobalVersion();
  world_.DetectContacts(*this);
}

void PhysicsSystem::SyncTransforms() {
  uint64_t version = Transform::GlobalVersion();
  // Several queries in a row without a change cost one comparison each.
  if (version == syncedVersion_) return;
  // Only what moved: a projectile's ray after its own step costs that projectile, not a pass
  // over the crowd.
  Transform::TakeWatchedChanges(changed_);
  // An object can carry colliders that are not registered; they have no body to update and are
  // skipped.
  for (Transform* t : changed_)
    for (Collider* c : t->GetObject().GetComponents<Collider>())
      if (c->InWorld()) Sync(*c);
  // Backwards: a collider that leaves the list swaps in one already seen.
  for (size_t i = nested_.size(); i-- > 0;) Sync(*nested_[i]);
  syncedVersion_ = version;
}

// The user pointer is the collider address that Register hands to the world, which is what makes
// the cast valid.
Collider* PhysicsSystem::ColliderOf(BodyId body) const {
  return static_cast<Collider*>(world_.User(body));
}

void PhysicsSystem::SetCollisionMatrix(const LayerCollisionMatrix& matrix) {
  // Settled here so that a later LoadProjectMatrix does not replace this matrix with the file's.
  matrixSettled_ = true;
  matrix_ = matrix;
  world_.SetCollisionMatrix(matrix_.AllRows());
}

void PhysicsSystem::LoadProjectMatrix() {
  const std::string& assets = Resources::AssetsDir();
  if (matrixSettled_ || assets.empty()) return;
  // Set before the file is looked for, so a project without a table is checked once and keeps the
  // matrix it has.
  matrixSettled_ = true;
  std::string table = assets + "/Settings/layers.json";
  if (!std::filesystem::exists(table)) return;
  LoadReport report;
  matrix_.Load(table, report);
  world_.SetCollisionMatrix(matrix_.AllRows());
}

void PhysicsSystem::Register(Collider& c) {
  if (c.InWorld()) return;
  int layer = c.GetObject().Layer();
  Shape shape = c.WorldShape();
  c.body_ = world_.Add({shape, c.WorldPose(), layer, c.trigger_, c.MovedOnPurpose(), c.Group(), &c,
                        static_cast<uint32_t>(c.meetsLayers_)});
  // Records what the world was just given, so the next Sync does not send it again.
  c.syncedVersion_ = c.GetTransform().Version();
  c.syncedLayer_ = layer;
  c.syncedShape_ = shape;
  // The index the collider is about to take, so it is read before the push.
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.GetTransform().Watch();
  Classify(c);
}

void PhysicsSystem::Unregister(Collider& c) {
  if (!c.InWorld()) return;
  // Exit handlers can run inside Remove and may destroy the collider or take it out of the world
  // themselves. The Ref and the second InWorld test keep Detach from running on a dead collider or
  // for a second time.
  Ref<Collider> alive(&c);
  world_.Remove(c.body_, this);
  if (alive && c.InWorld()) Detach(c);
}

void PhysicsSystem::Forget(Collider& c) {
  if (!c.InWorld()) return;
  world_.Remove(c.body_, nullptr);
  Detach(c);
}

void PhysicsSystem::Refresh(Collider& c) {
  if (!c.InWorld()) return;
  world_.SetTrigger(c.body_, c.trigger_);
  world_.SetMoving(c.body_, c.MovedOnPurpose());
  world_.SetGroup(c.body_, c.Group());
  world_.SetMeets(c.body_, static_cast<uint32_t>(c.meetsLayers_));
  // Place is called without comparing versions, since a new radius or body leaves the transform's
  // version as it was.
  c.syncedVersion_ = c.GetTransform().Version();
  Place(c);
}

void PhysicsSystem::Sync(Collider& c) {
  // Repeated on every sync, so a collider that gained or lost a parent changes lists.
  Classify(c);
  int layer = c.GetObject().Layer();
  // Checked ahead of the version, because a layer can change without a move and the return below
  // would miss it.
  if (layer != c.syncedLayer_) {
    world_.SetLayer(c.body_, layer);
    c.syncedLayer_ = layer;
  }
  uint32_t version = c.GetTransform().Version();
  if (version == c.syncedVersion_) return;
  c.syncedVersion_ = version;
  Place(c);
}

void PhysicsSystem::Classify(Collider& c) {
  bool nested = c.GetObject().Parent() != nullptr;
  // Membership already matches the hierarchy.
  if (nested == (c.nestedSlot_ >= 0)) return;
  if (!nested) return LeaveNested(c);
  c.nestedSlot_ = static_cast<int>(nested_.size());
  nested_.push_back(&c);
}

void PhysicsSystem::LeaveNested(Collider& c) {
  if (c.nestedSlot_ < 0) return;
  size_t slot = static_cast<size_t>(c.nestedSlot_);
  // Removal by swapping with the last: with four entries and slot 1 leaving, the entry from slot 3
  // moves to 1 and is told its new slot.
  nested_[slot] = nested_.back();
  nested_[slot]->nestedSlot_ = static_cast<int>(slot);
  nested_.pop_back();
  // Has to come last: when the collider is itself the last entry, the swap above writes its old
  // slot back.
  c.nestedSlot_ = -1;
}

void PhysicsSystem::Place(Collider& c) {
  Shape shape = c.WorldShape();
  // A plain move leaves the shape equal and sends just the pose; a change of scale can alter both.
  if (!(shape == c.syncedShape_)) {
    world_.SetShape(c.body_, shape);
    c.syncedShape_ = shape;
  }
  world_.SetPose(c.body_, c.WorldPose());
}

// Callers remove the body from the world first, because its handle is cleared here.
void PhysicsSystem::Detach(Collider& c) {
  size_t slot = static_cast<size_t>(c.slot_);
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = static_cast<int>(slot);
  colliders_.pop_back();
  LeaveNested(c);
  c.GetTransform().Unwatch();
  c.body_ = kNoBody;
  c.slot_ = -1;
}

void PhysicsSystem::OnContact(const ContactEvent& e) {
  Ref<Collider> a(ColliderOf(e.a));
  Ref<Collider> b(ColliderOf(e.b));
  if (!a || !b) return;
  if (e.kind == ContactKind::Trigger) {
    auto hook = e.entered ? &Behaviour::WhenTriggerEnter : &Behaviour::WhenTriggerExit;
    Notify(a, b, [&](Behaviour& h, Collider& other) { (h.*hook)(other); });
    Notify(b, a, [&](Behaviour& h, Collider& other) { (h.*hook)(other); });
    return;
  }
  // Solid contacts are reported when they begin; their ends are dropped.
  if (!e.entered) return;
  Notify(a, b, [&](Behaviour& h, Collider& other) {
    h.WhenCollide(Collision{&other, e.point, e.normal});
  });
  // The normal is negated for the second side, so both receivers read it in the same sense
  // relative to themselves.
  Notify(b, a, [&](Behaviour& h, Collider& other) {
    h.WhenCollide(Collision{&other, e.point, -e.normal});
  });
}

}  // namespace tl
