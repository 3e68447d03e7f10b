/*
 * Decides whether the hero should fetch a rail piece or deliver what he carries. Choose reads his
 * stack, the station's active segment and the train, then lets NearestLoosePiece search within a
 * leash around the train, and within a longer one if that finds nothing. Delivery is weighed
 * before fetching, and no goal comes back when neither applies.
 */
#include "autoplay/RailwayErrand.h"

#include <algorithm>
#include <limits>

#include "autoplay/FlatDistance.h"
#include "hero/Hero.h"
#include "paths/Waypath.h"
#include "pickups/HeroXPMagnet.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "train/Train.h"

namespace game {
namespace {

// Pieces higher than this above the hero (on a roof) cannot be walked to.
constexpr float kOutOfReach = 2;
// Pieces nearer than this share of the magnet's radius count as missed: with a radius of 5, those
// under 4 away are passed over.
constexpr float kMissedShare = 0.8f;

}  // namespace

// A piece still lying within the hero's magnet was missed while his stack was full: the magnet
// takes a piece as it comes into reach, so he has to step out and come back for it.
std::optional<tl::Vec3> RailwayErrand::NearestLoosePiece(tl::Vec3 hero, const tl::Vec3* train,
                                                         float leash) const {
  Hero* body = Hero::Instance.Get();
  HeroXPMagnet* magnet = body ? body->GetObject().GetComponentInChildren<HeroXPMagnet>() : nullptr;
  // Without a hero or a magnet the limit is 0, so no piece is passed over as missed.
  float missed = magnet ? magnet->Radius() * kMissedShare : 0;
  std::optional<tl::Vec3> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (RailsItem* item : RailsItem::All()) {
    if (item->CurrentPhase() != RailsItem::Phase::Free || item->GetObject().IsDestroyPending())
      continue;
    tl::Vec3 p = item->Position();
    float d = FlatDistance(hero, p);
    if (p.y - hero.y >= kOutOfReach || d >= nearest || d < missed) continue;
    // The leash is measured from the train, while nearness is measured from the hero.
    if (train && FlatDistance(*train, p) > leash) continue;
    nearest = d;
    best = p;
  }
  return best;
}

std::optional<RailwayErrand::Goal> RailwayErrand::Choose(tl::Vec3 hero) const {
  HeroInventory* inventory = HeroInventory::Instance.Get();
  RailsDropPoint* station = RailsDropPoint::Instance.Get();
  if (!active || !inventory || !Railroad::Instance) return std::nullopt;
  // A non-null segment implies a station, which is why the delivery goal below can use station
  // unchecked.
  Rails* segment = station && station->GetObject().ActiveInHierarchy() ? station->ActiveRails()
                                                                         : nullptr;
  int carried = inventory->Count();
  Train* train = Train::Instance.Get();
  bool leashed = train && train->Alive() && !train->Finished();
  tl::Vec3 trainAt = leashed ? train->Position() : tl::Vec3{};
  std::optional<tl::Vec3> piece, farPiece;
  if (inventory->FreeSpace() > 0 && segment) {
    piece = NearestLoosePiece(hero, leashed ? &trainAt : nullptr,
                              leashed ? train->PulsingHeroDistance() * leashShare : 0);
    if (!piece && leashed)
      farPiece = NearestLoosePiece(hero, &trainAt, train->DamagingHeroDistance() * farShare);
  }
  if (segment && carried > 0) {
    int missing = segment->PartsCount() - segment->ActiveParts();
    // A segment of 10 parts with 6 active misses 4, so 4 carried pieces are enough even if the
    // stack has room.
    bool enough = inventory->FreeSpace() <= 0 || carried >= missing;
    if (enough || !piece || FlatDistance(hero, *piece) > nearPieces)
      return Goal{station->GetTransform().Position(), true};
  }
  if (piece) return Goal{*piece, false};
  // Reached only with empty hands: with pieces on his back and none within the short leash, the
  // delivery above has already returned.
  if (farPiece) return Goal{*farPiece, false, true};
  return std::nullopt;
}

std::optional<tl::Vec3> RailwayErrand::NearestTrackPoint(tl::Vec3 hero) {
  Railroad* railroad = Railroad::Instance.Get();
  Waypath* path = railroad ? railroad->GetWaypath() : nullptr;
  if (!path) return std::nullopt;
  // Clamped so that the position asked for stays between the two ends of the track.
  float d = std::clamp(path->GetDistanceCloserPoint(hero), 0.0f, path->TotalDistance());
  return path->GetPosition(d);
}

}  // namespace game
