#pragma once
// Placement of a scene object: local values relative to its parent, world values derived.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class SceneObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetObject() const { return *owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  // Turns so that forward points along `direction` (world up kept as up).
  void SetForward(Vec3 direction);

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(Rotation()) * world; }
  Vec3 TransformVector(Vec3 local) const;
  const Mat4& LocalToWorld() const;
  const Mat4& WorldToLocal() const;

  Transform* Parent() const;
  // With worldPositionStays the object keeps its world placement; otherwise its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform& GetChild(int index) const;
  // A child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  // Bumped whenever the world placement changes, also through a parent (found out when asked).
  uint32_t Version() const {
    UpdateWorld();
    return worldVersion_;
  }
  // Bumped when any transform changes: a cheap check that nothing moved at all.
  static uint64_t GlobalVersion() { return globalVersion_; }

  // A watched transform notes its own changes (not its parent's) in a list that the watcher
  // takes, instead of every watcher checking every transform. Watches are counted.
  void Watch() { ++watchers_; }
  void Unwatch();
  // The watched transforms that changed since the last call, each once.
  static void TakeWatchedChanges(std::vector<Transform*>& out);

 private:
  friend class SceneObject;  // a new place in the hierarchy changes the world values
  // The local placement changed, or the parent did: the world values are recomputed when next
  // read. Nothing below is visited; a child notices through its parent's version.
  void MarkDirty();
  // Taken out of the hierarchy: world values read from now on must be worked out again.
  static void HierarchyChanged() { ++globalVersion_; }
  void UpdateWorld() const;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable Mat4 worldInverse_;
  // What the world values were worked out from: this transform's own changes and its parent's
  // world version. Reading checks them up the chain instead of writing marking the subtree.
  uint32_t localVersion_ = 1;
  mutable uint32_t localSeen_ = 0;
  mutable uint32_t parentSeen_ = 0;
  mutable const Transform* parentSeenAt_ = nullptr;
  mutable uint32_t worldVersion_ = 0;
  mutable uint32_t inverseVersion_ = 0;
  // The global version at the last check up the chain: while nothing anywhere has changed
  // since, the world values are current and the chain is not walked again.
  mutable uint64_t checkedAt_ = UINT64_MAX;
  SceneObject* owner_;
  uint16_t watchers_ = 0;
  bool queued_ = false;  // in the list of watched changes
  static inline uint64_t globalVersion_ = 0;
  static inline std::vector<Transform*> watchedChanges_;
};

}  // namespace tl
