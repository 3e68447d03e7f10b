/*
 * Derives world placement from local values lazily. The local setters only bump version counters;
 * a world read goes through UpdateWorld, which compares versions up the parent chain and
 * recomputes what is out of date. World setters convert their input into the parent's space and
 * end in the local setters, so each change passes through MarkDirty. Hierarchy questions go to the
 * owning SceneObject. The global version and the list of watched changes are shared by all
 * transforms.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"

namespace tl {

// The list holds raw pointers, so a queued transform must leave it before its memory goes.
Transform::~Transform() {
  if (queued_) std::erase(watchedChanges_, this);
}

// The local version makes this transform recompute; the global one ends the early return in
// UpdateWorld for all others, so that children look up their chain again. queued_ keeps the list
// free of duplicates.
void Transform::MarkDirty() {
  ++localVersion_;
  ++globalVersion_;
  if (watchers_ && !queued_) {
    queued_ = true;
    watchedChanges_.push_back(this);
  }
}

// When the last watcher leaves, a change not yet taken is withdrawn. A call with no watchers does
// nothing.
void Transform::Unwatch() {
  if (watchers_ && --watchers_ == 0 && queued_) {
    queued_ = false;
    std::erase(watchedChanges_, this);
  }
}

// The swap gives the list the caller's emptied storage, so passing the same vector each time
// reuses both buffers. Clearing queued_ lets the next change queue the transform again.
void Transform::TakeWatchedChanges(std::vector<Transform*>& out) {
  out.clear();
  out.swap(watchedChanges_);
  for (Transform* t : out) t->queued_ = false;
}

// Say a parent at world version 1 moves: the child's check reaches the parent first, which
// recomputes and goes to 2. The child last saw 1, so it recomputes too. An unrelated transform
// walks its chain once, finds its versions equal and keeps its values.
void Transform::UpdateWorld() const {
  if (checkedAt_ == globalVersion_) return;
  checkedAt_ = globalVersion_;
  const Transform* p = Parent();
  if (p) p->UpdateWorld();
  uint32_t parentVersion = p ? p->worldVersion_ : 0;
  // Versions count per transform, so two parents can show the same number; the pointer tells them
  // apart.
  if (localSeen_ == localVersion_ && parentSeen_ == parentVersion && parentSeenAt_ == p) return;
  if (p) {
    const Mat4& pm = p->world_;
    worldPosition_ = pm.TransformPoint(localPosition_);
    worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
    // A product per axis cannot express the skew of a rotated child under an unevenly scaled
    // parent; only world_ carries that.
    worldScale_ = Vec3::Scale(p->worldScale_, localScale_);
    world_ = pm * Mat4::TRS(localPosition_, localRotation_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    world_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
  }
  localSeen_ = localVersion_;
  parentSeen_ = parentVersion;
  parentSeenAt_ = p;
  // This is what children and the cached inverse compare against, so it must change with every
  // recompute.
  ++worldVersion_;
}

const Mat4& Transform::WorldToLocal() const {
  UpdateWorld();
  // The inverse is worked out only on request, and at most once per world version.
  if (inverseVersion_ != worldVersion_) {
    worldInverse_ = world_.Inverse();
    inverseVersion_ = worldVersion_;
  }
  return worldInverse_;
}

void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
// Normalized before the comparison, since the stored rotation is normalized too; otherwise a
// scaled copy of the same rotation would count as a change.
void Transform::SetLocalRotation(Quat q) {
  q = q.Normalized();
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::Position() const {
  UpdateWorld();
  return worldPosition_;
}
Quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vec3 Transform::LossyScale() const {
  UpdateWorld();
  return worldScale_;
}
const Mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return world_;
}

// With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = (14 - 10) / 2 =
// 2.
void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quat q) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? Quat::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction)); }

// In Self space the delta is turned but not scaled, so its length stays in world units.
void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat r = Quat::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * Rotation());
}

// Turns the offset from the point, then the object itself. From x = 3, half a turn about the Y
// axis through x = 1 takes the offset from 2 to -2 and the object to x = -1.
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::AngleAxis(degrees, axis);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

// A target within about 1e-6 gives no usable direction, so the rotation stays.
void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  if (d.LengthSquared() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return WorldToLocal().TransformPoint(world);
}
Vec3 Transform::TransformVector(Vec3 local) const {
  return LocalToWorld().TransformDirection(local);
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject* newParent = parent ? parent->owner_ : nullptr;
  if (newParent == owner_->Parent() && (newParent || owner_->GetScene())) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the move, because afterwards these would be derived from the new parent. The scene
  // is looked up early too: with no new parent, the object becomes a root there.
  Vec3 p = Position();
  Quat r = Rotation();
  Vec3 s = LossyScale();
  Scene* scene = owner_->GetScene();
  owner_->MoveTo(newParent, scene);
  if (worldPositionStays) {
    SetPositionAndRotation(p, r);
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 no local scale could restore
    // it, so 6 is kept.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)});
  }
}

int Transform::ChildCount() const { return static_cast<int>(owner_->Children().size()); }

Transform& Transform::GetChild(int index) const {
  assert(index >= 0 && index < ChildCount());
  return owner_->Children()[static_cast<size_t>(index)]->GetTransform();
}

// Empty names are skipped, so "/a//b" means "a/b". Each level takes the first child with the name
// and never backtracks: if two are called "a", only the first is searched for "b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (auto& child : at->owner_->Children())
      if (child->Name() == name) {
        next = &child->GetTransform();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  // A path without any names finds nothing, rather than this transform.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const { return owner_->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }

void Transform::SetAsLastSibling() {
  owner_->SetSiblingIndex(static_cast<int>(owner_->Siblings().size()) - 1);
}

// Also true for the transform itself, which is how SetParent refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace tl
