#pragma once
// What the autoplayer does for the railway between fights: fetch loose rail pieces while his
// stack has room, and carry them to the drop point once it is full, once he holds enough for
// the segment, or once no piece lies near; there he stays until the station took them. With a
// train, pieces that lie far from it wait while nearer ones are left; the far ones are fetched
// only within the distance at which the train wears down.
#include <optional>

#include "autoplay/ErrandGoal.h"
#include "platform/math/Vec.h"

namespace game {

class RailwayErrand {
 public:
  using Goal = ErrandGoal;

  float nearPieces = 18;    // pieces further than this wait when he already carries some
  float leashShare = 0.7f;  // of the train's warning distance: pieces further from it wait
  float farShare = 0.75f;   // of the train's wear distance: pieces further are never fetched
  bool active = true;       // off, the bot leaves the railway alone (to measure it apart)

  std::optional<Goal> Choose(tl::Vec3 hero) const;
  // Where the track passes nearest to the hero; the middle of the field about him.
  static std::optional<tl::Vec3> NearestTrackPoint(tl::Vec3 hero);

 private:
  // The nearest piece within `leash` (flat metres) of `train`, or anywhere without one.
  std::optional<tl::Vec3> NearestLoosePiece(tl::Vec3 hero, const tl::Vec3* train,
                                            float leash) const;
};

}  // namespace game
