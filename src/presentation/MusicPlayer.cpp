#include "presentation/MusicPlayer.h"

#include <algorithm>

#include "game/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace game {

void MusicPlayer::Describe(tl::Fields<MusicPlayer>& f) {
  f.Field("_menuSource", &MusicPlayer::_menuSource)
      .Field("_fightSource", &MusicPlayer::_fightSource)
      .Field("_fadeSeconds", &MusicPlayer::_fadeSeconds);
}

MusicPlayer::Track MusicPlayer::TrackFor(int gameState) {
  switch (gameState) {
    case static_cast<int>(Game::State::Game):
      return Track::Fight;
    case static_cast<int>(Game::State::Win):
    case static_cast<int>(Game::State::Lose):
      return Track::None;
    default:  // the menu, and the moment between scenes
      return Track::Menu;
  }
}

void MusicPlayer::EveryFrame() {
  Game* game = Game::Instance.Get();
  _wanted = TrackFor(game ? static_cast<int>(game->GameState()) : -1);
  float step = _fadeSeconds > 0 ? tl::Time::UnscaledDeltaTime() / _fadeSeconds : 1.0f;
  Fade(_menuSource.Get(), _menuLevel, _wanted == Track::Menu, step);
  Fade(_fightSource.Get(), _fightLevel, _wanted == Track::Fight, step);
}

// A wanted track starts from its beginning at silence and rises; an unwanted one falls and
// stops once silent, so that it starts over the next time it is wanted.
void MusicPlayer::Fade(tl::AudioSource* source, float& level, bool wanted, float step) {
  if (!wanted && level <= 0) return;
  bool starting = wanted && level <= 0;
  // A started track counts as sounding, even on a frame that took no time.
  level = std::clamp(level + (wanted ? step : -step), starting ? 1e-4f : 0.0f, 1.0f);
  if (!source) return;
  source->SetVolume(level);
  if (starting) source->Play();
  if (level <= 0) source->Stop();
}

}  // namespace game
