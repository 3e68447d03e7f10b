#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/CollisionWorldImpl.h"

namespace tl {
namespace {

constexpr float kBoxMargin = 0.04f;

BodyId MakeId(uint32_t generation, size_t index) {
  return static_cast<BodyId>(generation) << 32 | static_cast<uint32_t>(index);
}

}  // namespace

std::unique_ptr<btConvexShape> MakeBulletShape(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Box: {
      Vec3 h = Vec3::Max(shape.halfExtents, Vec3{1e-4f, 1e-4f, 1e-4f});
      auto box = std::make_unique<btBoxShape>(ToBullet(h));
      // Bullet rounds a box by its margin inside the extents; a thin box needs a thin one.
      box->setMargin(std::min({kBoxMargin, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
      return box;
    }
    case Shape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
    case Shape::Kind::Capsule: {
      float radius = std::max(shape.radius, 1e-4f);
      float segment = shape.HalfSegment() * 2;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, segment);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, segment);
      return std::make_unique<btCapsuleShape>(radius, segment);
    }
  }
  return nullptr;
}

// Impl ------------------------------------------------------------------------------------

CollisionWorld::Impl::Impl() {
  matrix.fill(~0u);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Queries walk the tree themselves and UpdatePairs finds the pairs at the step, so the
  // broad phase must not look for pairs on every move.
  broadphase.m_deferedcollide = true;
}

CollisionWorld::Impl::~Impl() {
  for (Body& b : bodies)
    if (b.used) world.removeCollisionObject(b.object.get());
}

bool CollisionWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                               btBroadphaseProxy* p1) const {
  const Body* a = impl.BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  const Body* b = impl.BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!a || !b || !impl.Meet(*a, *b)) return false;
  return a->desc.trigger || b->desc.trigger || a->desc.moving || b->desc.moving;
}

CollisionWorld::Impl::Body* CollisionWorld::Impl::Find(BodyId id) {
  size_t index = static_cast<uint32_t>(id);
  if (index >= bodies.size()) return nullptr;
  Body& b = bodies[index];
  return b.used && b.generation == static_cast<uint32_t>(id >> 32) ? &b : nullptr;
}

const CollisionWorld::Impl::Body* CollisionWorld::Impl::Find(BodyId id) const {
  return const_cast<Impl*>(this)->Find(id);
}

BodyId CollisionWorld::Impl::IdOf(const Body& body) const {
  return MakeId(body.generation, static_cast<size_t>(&body - bodies.data()));
}

const CollisionWorld::Impl::Body* CollisionWorld::Impl::BodyOf(
    const btCollisionObject* object) const {
  int index = object ? object->getUserIndex() : -1;
  if (index < 0 || index >= static_cast<int>(bodies.size())) return nullptr;
  const Body& b = bodies[static_cast<size_t>(index)];
  return b.used && b.object.get() == object ? &b : nullptr;
}

void CollisionWorld::Impl::Reinsert(Body& body) {
  world.removeCollisionObject(body.object.get());
  world.addCollisionObject(body.object.get());
}

namespace {

// Offers every leaf whose bounds meet `self`'s to the pair cache, whose filter decides.
struct PairCollector : btDbvt::ICollide {
  PairCollector(btOverlappingPairCache& cache, btDbvtProxy* self) : cache(cache), self(self) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other != self) cache.addOverlappingPair(self, other);
  }
  btOverlappingPairCache& cache;
  btDbvtProxy* self;
};

btDbvtProxy* ProxyOf(const btBroadphasePair& pair, int side) {
  return static_cast<btDbvtProxy*>(side == 0 ? pair.m_pProxy0 : pair.m_pProxy1);
}

}  // namespace

// The broad phase's own pair search tests every moved leaf against the whole tree, so a crowd
// of still solids (which never report anything to each other) would cost a pair test for each
// neighbour every step. Only triggers and moving bodies can report, so the search starts from
// them; the bounds test is the broad phase's own, so the pairs found are the same.
void CollisionWorld::Impl::UpdatePairs() {
  btOverlappingPairCache& cache = *world.getPairCache();
  btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  // Backwards: a removal moves the last pair into the freed place.
  for (int i = pairs.size() - 1; i >= 0; --i) {
    btDbvtProxy* p0 = ProxyOf(pairs[i], 0);
    btDbvtProxy* p1 = ProxyOf(pairs[i], 1);
    if (!Intersect(p0->leaf->volume, p1->leaf->volume))
      cache.removeOverlappingPair(p0, p1, &dispatcher);
  }
  for (Body& b : bodies) {
    if (!b.used || !(b.desc.trigger || b.desc.moving)) continue;
    auto* proxy = static_cast<btDbvtProxy*>(b.object->getBroadphaseHandle());
    PairCollector collector(cache, proxy);
    for (btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, proxy->leaf->volume, collector);
  }
  // The search above no longer runs the broad phase's step, which also keeps its tree tidy.
  broadphase.m_sets[0].optimizeIncremental(1);
}

// Bodies ----------------------------------------------------------------------------------

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;

BodyId CollisionWorld::Add(const BodyDesc& desc) {
  Impl& w = *impl_;
  size_t index;
  if (!w.freeSlots.empty()) {
    index = static_cast<size_t>(w.freeSlots.back());
    w.freeSlots.pop_back();
  } else {
    index = w.bodies.size();
    w.bodies.emplace_back();
  }
  Impl::Body& b = w.bodies[index];
  b.desc = desc;
  b.desc.layer = std::clamp(desc.layer, 0, 31);
  b.used = true;
  ++b.generation;
  b.bulletShape = MakeBulletShape(desc.shape);
  b.object = std::make_unique<btCollisionObject>();
  b.object->setCollisionShape(b.bulletShape.get());
  b.object->setWorldTransform(ToBullet(desc.pose));
  b.object->setUserIndex(static_cast<int>(index));
  b.object->setActivationState(DISABLE_DEACTIVATION);
  w.world.addCollisionObject(b.object.get());
  ++w.count;
  return w.IdOf(b);
}

void CollisionWorld::Remove(BodyId id, ContactListener* listener) {
  if (!impl_->Find(id)) return;
  impl_->contacts.RemoveBody(id, listener);
  // The reports may have removed it already.
  Impl::Body* b = impl_->Find(id);
  if (!b) return;
  impl_->world.removeCollisionObject(b->object.get());
  b->object.reset();
  b->bulletShape.reset();
  b->desc.user = nullptr;
  b->used = false;
  impl_->freeSlots.push_back(static_cast<int>(b - impl_->bodies.data()));
  --impl_->count;
}

bool CollisionWorld::Contains(BodyId id) const { return impl_->Find(id) != nullptr; }

void* CollisionWorld::User(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->desc.user : nullptr;
}

size_t CollisionWorld::Count() const { return impl_->count; }

void CollisionWorld::SetPose(BodyId id, const ShapePose& pose) {
  Impl::Body* b = impl_->Find(id);
  if (!b) return;
  b->desc.pose = pose;
  b->object->setWorldTransform(ToBullet(pose));
  impl_->world.updateSingleAabb(b->object.get());
}

void CollisionWorld::SetShape(BodyId id, const Shape& shape) {
  Impl::Body* b = impl_->Find(id);
  if (!b) return;
  b->desc.shape = shape;
  auto replaced = std::move(b->bulletShape);
  b->bulletShape = MakeBulletShape(shape);
  b->object->setCollisionShape(b->bulletShape.get());
  // The pair algorithms were made for the old shape.
  impl_->Reinsert(*b);
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->desc.layer == layer) return;
  b->desc.layer = std::clamp(layer, 0, 31);
  impl_->Reinsert(*b);
}

void CollisionWorld::SetTrigger(BodyId id, bool trigger) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->desc.trigger == trigger) return;
  b->desc.trigger = trigger;
  impl_->Reinsert(*b);
}

void CollisionWorld::SetMoving(BodyId id, bool moving) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->desc.moving == moving) return;
  b->desc.moving = moving;
  impl_->Reinsert(*b);
}

void CollisionWorld::SetGroup(BodyId id, uintptr_t group) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->desc.group == group) return;
  b->desc.group = group;
  impl_->Reinsert(*b);
}

void CollisionWorld::SetMeets(BodyId id, uint32_t layers) {
  Impl::Body* b = impl_->Find(id);
  if (!b || b->desc.meets == layers) return;
  b->desc.meets = layers;
  impl_->Reinsert(*b);
}

ShapePose CollisionWorld::GetPose(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->desc.pose : ShapePose{};
}

const Shape& CollisionWorld::GetShape(BodyId id) const {
  static const Shape kNone;
  const Impl::Body* b = impl_->Find(id);
  return b ? b->desc.shape : kNone;
}

int CollisionWorld::GetLayer(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? b->desc.layer : 0;
}

bool CollisionWorld::IsTrigger(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b && b->desc.trigger;
}

void CollisionWorld::SetCollisionMatrix(const std::array<uint32_t, 32>& matrix) {
  if (impl_->matrix == matrix) return;
  impl_->matrix = matrix;
  for (Impl::Body& b : impl_->bodies)
    if (b.used) impl_->Reinsert(b);
}

// Contacts --------------------------------------------------------------------------------

void CollisionWorld::DetectContacts(ContactListener& listener) {
  Impl& w = *impl_;
  // Poses refresh their bounds when they change, so the full bounds pass is not needed.
  w.UpdatePairs();
  w.dispatcher.dispatchAllCollisionPairs(w.world.getPairCache(), w.world.getDispatchInfo(),
                                         &w.dispatcher);
  std::vector<ContactTracker::Touch> touching;
  for (int i = 0; i < w.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    const Impl::Body* b0 = w.BodyOf(m->getBody0());
    const Impl::Body* b1 = w.BodyOf(m->getBody1());
    if (!b0 || !b1 || m->getNumContacts() == 0) continue;
    const btManifoldPoint* deepest = &m->getContactPoint(0);
    for (int p = 1; p < m->getNumContacts(); ++p)
      if (m->getContactPoint(p).getDistance() < deepest->getDistance())
        deepest = &m->getContactPoint(p);
    bool trigger = b0->desc.trigger || b1->desc.trigger;
    // A trigger is entered by overlapping it; solids touch within the contact offset.
    if (deepest->getDistance() >= (trigger ? 0.0f : kContactOffset)) continue;
    BodyId id0 = w.IdOf(*b0), id1 = w.IdOf(*b1);
    Vec3 normal = FromBullet(deepest->m_normalWorldOnB);  // from body 1 towards body 0
    Vec3 point =
        (FromBullet(deepest->getPositionWorldOnA()) + FromBullet(deepest->getPositionWorldOnB())) *
        0.5f;
    ContactKind kind = trigger ? ContactKind::Trigger : ContactKind::Collision;
    if (id0 < id1)
      touching.push_back({id0, id1, kind, point, normal});
    else
      touching.push_back({id1, id0, kind, point, -normal});
  }
  w.contacts.Update(std::move(touching), listener);
}

bool CollisionWorld::Touching(BodyId a, BodyId b) const { return impl_->contacts.Touching(a, b); }

}  // namespace tl
