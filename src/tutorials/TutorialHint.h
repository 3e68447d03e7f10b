#pragma once
// A line of advice for a teaching level: shown in the tutorial popup shortly after the level
// begins, and gone with one tap on OK.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class TutorialHint : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<TutorialHint>& f);

  const std::string& Text() const { return _text; }

  void OnStart() override;

 private:
  std::string _text;
  float _delay = 0.5f;  // seconds of play before it shows
  tl::Connection _levelBegin;
};

}  // namespace game
