#pragma once
// The wave's banners in the HUD: one while a boss attack runs, and one while the train is
// attacked, with the attack's killed of total and the train's health bar.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class SceneObject;
class Text;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class WavePanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<WavePanel>& f);

  // What the counter says now: "killed/total".
  std::string CounterText() const;
  // The banners, shown or not: what the guidance arrows keep clear of.
  tl::SceneObject* TrainAttackBanner() const { return _trainAttackPanel.Get(); }
  tl::SceneObject* BossAttackBanner() const { return _bossAttackPanel.Get(); }

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  void WaveManager_OnTrainsWaveStart();
  void WaveManager_OnTrainsWaveEnd();
  void WaveManager_OnBossAttackStart();
  void WaveManager_OnBossAttackEnd();
  void WaveManager_OnEnemiesChange();

  tl::Ref<tl::SceneObject> _trainAttackPanel;
  tl::Ref<tl::SceneObject> _bossAttackPanel;
  tl::Ref<tl::SceneObject> _trainAttackEnemiesCount;
  tl::Ref<tl::Text> _trainAttackEnemiesCountText;
  tl::Connections _subscriptions;
};

}  // namespace game
