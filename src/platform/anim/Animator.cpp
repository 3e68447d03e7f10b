/*
 * Ties a controller to the scene: an AnimatorPlayer works out states and poses, and this component
 * feeds it time and parameters and copies its pose to the bones. Live() builds the player on first
 * use and Bind() resolves the bone paths, so bones_, placesOthers_ and the player's poses share
 * one index per bone. Advance steps the player, blends all bones, some or none, writes the result
 * and raises clip events last. Parameter, layer and state calls go through Live() and give neutral
 * results without a player.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorPlayer.h"
#include "platform/anim/PoseLod.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// Below a quarter degree a bone's turn moves its far end by millimetres, less than a pixel
// at the game's camera distance: writing it would only mark the rig below as moved.
constexpr float kMinVisibleTurnHalfCos = 0.99999762f;  // cos(0.125 degrees)

// The dot product of two unit quaternions is the cosine of half the angle between them; its sign
// is dropped because q and -q are the same rotation. A turn of 0.2 degrees gives cos(0.1 degrees)
// = 0.9999985, above the limit, so it counts as too small.
bool TurnTooSmallToSee(Quat from, Quat to) {
  return std::abs(Quat::Dot(from, to)) > kMinVisibleTurnHalfCos;
}

// An empty leaf is a marker some behaviour reads (a muzzle, a hand-off point).
bool PlacesOthers(const Transform& t) {
  const SceneObject& o = t.GetObject();
  if (o.Components().empty() && t.ChildCount() == 0) return true;
  for (const auto& c : o.Components())
    if (!c->OnlyDraws()) return true;
  // A bone that itself only draws still counts when a marker or behaviour hangs anywhere below it,
  // since it moves them too.
  for (int i = 0; i < t.ChildCount(); ++i)
    if (PlacesOthers(t.GetChild(i))) return true;
  return false;
}

}  // namespace

// Defined here, where AnimatorPlayer is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields<Animator>& fields) {
  fields.Field("controller", &Animator::controller)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("skipUndrawnParts", &Animator::skipUndrawnParts);
}

void Animator::OnCreate() { Live(); }

void Animator::WhenEnabled() {
  // The first enabling does not restart, so states and triggers set before it survive.
  if (enabledBefore_ && player_) player_->Restart();
  posedWhole_ = false;
  enabledBefore_ = true;
  // The flag stays set through a disable, which prevents a second Add; without a system it stays
  // false and the next enabling tries again.
  if (registered_) return;
  if (auto* system = Engine::Current().GetSystem<AnimationSystem>()) {
    system->Add(*this);
    registered_ = true;
  } else {
    Log::Error("Animator on '{}': no animation system is installed, it will not play",
               GetObject().Name());
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  std::string path = c ? c->name : std::string();
  controller = AssetRef<AnimatorController>(std::move(path), std::move(c));
  // Live() builds only when there is no player, so the old one goes first, and its parameter
  // values and states go with it.
  player_.reset();
  Live();
}

// Const getters may be the first to call this, hence the mutable members. player_ is assigned
// before Bind(), which reads it.
AnimatorPlayer* Animator::Live() const {
  if (!player_ && controller) {
    player_ = std::make_unique<AnimatorPlayer>(controller.Shared());
    Bind();
  }
  return player_.get();
}

void Animator::Rebind() {
  if (player_) {
    Bind();
  } else {
    Live();
  }
}

void Animator::Bind() const {
  AnimatorPlayer* player = player_.get();
  bones_.clear();
  placesOthers_.clear();
  placesAny_ = false;
  posedWhole_ = false;
  const std::vector<std::string>& paths = player->Controller().bonePaths;
  Transform& root = GetTransform();
  for (size_t i = 0; i < paths.size(); ++i) {
    Transform* bone = paths[i].empty() ? &root : root.Find(paths[i]);
    // A missing bone still gets an entry, a null reference, so that index i means the same bone in
    // every per-bone array.
    bones_.emplace_back(bone ? &bone->GetObject() : nullptr);
    placesOthers_.push_back(bone && PlacesOthers(*bone));
    placesAny_ = placesAny_ || placesOthers_.back();
    if (!bone) {
      Log::Warning("Animator on '{}': no bone '{}' below it for controller '{}'",
                   GetObject().Name(), paths[i], player->Controller().name);
      continue;
    }
    // The rest pose takes the bone's local values as they stand at binding.
    BoneTransform& rest = player->RestPose().bones[i];
    rest = {bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()};
  }
}

void Animator::Advance(float dt, const PoseLod& lod, uint64_t frame) {
  if (!Live()) return;
  // Time, transitions and events go on even in frames that pose nothing; only blending and writing
  // are saved.
  player_->Step(dt);
  if (PosesWholeRig(lod, frame)) {
    player_->Blend();
    posedWhole_ = true;
    WritePose();
  } else if (placesAny_) {
    player_->Blend(placesOthers_);
    WritePose();
  }
  // Last, because a handler may replace the player: the bones have their pose by then and nothing
  // after this reads it.
  RaiseEvents();
}

bool Animator::PosesWholeRig(const PoseLod& lod, uint64_t frame) const {
  if (!skipUndrawnParts) return true;
  // One interval serves the whole rig, measured at the animator's own position.
  int interval = lod.Interval(GetTransform().Position());
  // Once seen, a rig never shows the pose it was built in.
  if (interval != PoseLod::kNever && !posedWhole_) return true;
  return PoseLod::PosesIn(frame, lodPhase_, interval);
}

void Animator::WritePose() {
  // A pose blended for some bones only leaves the others without channels.
  const Pose& pose = player_->CurrentPose();
  for (size_t i = 0; i < bones_.size(); ++i) {
    uint8_t bits = pose.channels[i];
    if (!bits) continue;
    SceneObject* bone = bones_[i].Get();
    if (!bone) continue;
    // The setters leave values that did not change alone, so a still bone marks nothing moved.
    Transform& t = bone->GetTransform();
    const BoneTransform& b = pose.bones[i];
    if (bits & kChannelPosition) t.SetLocalPosition(b.position);
    // The comparison is with the rotation the bone has now, so skipped turns add up instead of
    // getting lost: at 0.1 degrees a frame, the third frame is 0.3 degrees off and gets written.
    if ((bits & kChannelRotation) && !TurnTooSmallToSee(t.LocalRotation(), b.rotation))
      t.SetLocalRotation(b.rotation);
    if (bits & kChannelScale) t.SetLocalScale(b.scale);
  }
}

void Animator::RaiseEvents() {
  if (player_->Events().empty()) return;
  // Handlers may swap the controller or disable this animator: work on a copy, keep the clips
  // alive, and stop as soon as the animator no longer plays.
  std::shared_ptr<const AnimatorController> keep = controller.Shared();
  std::vector<FiredEvent> events = player_->Events();
  // A handler may also destroy this animator, so the reference is tested before any member is
  // touched again.
  Ref<Animator> self(this);
  for (const FiredEvent& e : events) {
    if (!self || !IsActiveAndEnabled()) return;
    if (CallMethod(e.method)) continue;
    if (std::find(unanswered_.begin(), unanswered_.end(), e.method) != unanswered_.end()) continue;
    unanswered_.emplace_back(e.method);
    Log::Warning("Animator on '{}': no behaviour there has a method '{}' for its clip event",
                 GetObject().Name(), e.method);
  }
}

bool Animator::CallMethod(std::string_view method) {
  std::vector<Ref<Component>> receivers;
  // References are collected first because a called method may add or remove components, which
  // would upset a loop over the live list.
  for (const auto& c : GetObject().Components()) receivers.emplace_back(c.get());
  bool found = false;
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    // A disabled behaviour does not count as a receiver; if no other has the method, the event is
    // reported as unanswered.
    if (!c || !c->IsActiveAndEnabled()) continue;
    const TypeInfo* info = Types::Of(*c);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) continue;
    found = true;
    m->invoke(info->fromComponent(c), {});
  }
  return found;
}

// Going through Live() lets a component set parameters before this one's OnCreate; without a
// controller the value is dropped.
void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorPlayer* p = Live()) p->Parameters().SetFloat(name, value);
}
void Animator::SetInt(std::string_view name, int value) {
  if (AnimatorPlayer* p = Live()) p->Parameters().SetInt(name, value);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (AnimatorPlayer* p = Live()) p->Parameters().SetBool(name, value);
}
void Animator::SetTrigger(std::string_view name) {
  if (AnimatorPlayer* p = Live()) p->Parameters().SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorPlayer* p = Live()) p->Parameters().ResetTrigger(name);
}
float Animator::GetFloat(std::string_view name) const {
  const AnimatorPlayer* p = Live();
  return p ? p->Parameters().GetFloat(name) : 0.0f;
}
int Animator::GetInt(std::string_view name) const {
  const AnimatorPlayer* p = Live();
  return p ? p->Parameters().GetInt(name) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const AnimatorPlayer* p = Live();
  return p && p->Parameters().GetBool(name);
}

int Animator::LayerIndex(std::string_view layerName) const {
  const AnimatorPlayer* p = Live();
  return p ? p->FindLayer(layerName) : -1;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (AnimatorPlayer* p = Live()) p->SetLayerWeight(layer, weight);
}
float Animator::GetLayerWeight(int layer) const {
  const AnimatorPlayer* p = Live();
  return p ? p->LayerWeight(layer) : 0.0f;
}
void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
  if (AnimatorPlayer* p = Live()) p->Play(state, layer, normalizedTime);
}
std::string_view Animator::CurrentStateName(int layer) const {
  const AnimatorPlayer* p = Live();
  return p ? p->CurrentStateName(layer) : std::string_view();
}
double Animator::NormalizedTime(int layer) const {
  const AnimatorPlayer* p = Live();
  return p ? p->NormalizedTime(layer) : 0.0;
}
bool Animator::IsInTransition(int layer) const {
  const AnimatorPlayer* p = Live();
  return p && p->IsInTransition(layer);
}

}  // namespace tl
