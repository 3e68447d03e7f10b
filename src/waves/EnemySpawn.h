#pragma once
// One group of a wave: how many enemies it holds and the templates each of them is drawn from.
#include <vector>

#include "platform/data/TemplateRef.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Enemy;

class EnemySpawn {
 public:
  static void Describe(tl::Fields<EnemySpawn>& f);

  const std::vector<tl::TemplateOf<Enemy>>& Enemies() const { return _enemies; }
  int Count() const { return _count; }

 private:
  std::vector<tl::TemplateOf<Enemy>> _enemies;
  int _count = 0;
};

}  // namespace game
