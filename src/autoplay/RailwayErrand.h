#pragma once
// What the autoplayer does for the railway between fights: fetch loose rail pieces while his
// stack has room, and carry them to the drop point once it is full, once he holds enough for
// the segment, or once no piece lies near; there he stays until the station took them.
#include <optional>

#include "platform/math/Vec.h"

namespace game {

class RailwayErrand {
 public:
  struct Goal {
    tl::Vec3 point;
    bool stay = false;  // stand there rather than pass through
  };

  float nearPieces = 18;  // pieces further than this wait when he already carries some
  bool active = true;     // off, the bot leaves the railway alone (to measure it apart)

  std::optional<Goal> Choose(tl::Vec3 hero) const;
  // Where the track passes nearest to the hero; the middle of the field about him.
  static std::optional<tl::Vec3> NearestTrackPoint(tl::Vec3 hero);
};

}  // namespace game
