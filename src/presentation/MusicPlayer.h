#pragma once
// The music: the menu's loop in the menu and on the soldiers' board, the fight's while a level
// is played, and quiet on the level's end panels so that a win or a death is heard. A change
// of track fades the old one out and the new one in, in real time, so slow motion and the
// pause panel do not hold a fade. The tracks play through the "Music" mixer group, whose
// volume is the player's music volume.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class AudioSource;
}

namespace game {

class MusicPlayer : public tl::Behaviour {
 public:
  enum class Track { None, Menu, Fight };

  static void Describe(tl::Fields<MusicPlayer>& f);
  // The track for the game's state (an int of Game::State; -1 when there is no game).
  static Track TrackFor(int gameState);

  void EveryFrame() override;
  Track Wanted() const { return _wanted; }
  // How loud each track is in its fade, 0 to 1.
  float MenuLevel() const { return _menuLevel; }
  float FightLevel() const { return _fightLevel; }

 private:
  static void Fade(tl::AudioSource* source, float& level, bool wanted, float step);

  tl::Ref<tl::AudioSource> _menuSource;
  tl::Ref<tl::AudioSource> _fightSource;
  float _fadeSeconds = 1.5f;
  Track _wanted = Track::None;
  float _menuLevel = 0;
  float _fightLevel = 0;
};

}  // namespace game
