/*
 * Ties the interface's component classes, and the Setting enum, to the text names beside them, and
 * fills three static slots in classes outside the interface. Through these slots HeroExperience
 * can open a perk choice, ExperienceSnapshot can read the cards on show and TrainSnapshot can read
 * the arrows, by function pointer rather than by naming the panel. The slots take static functions
 * of UpgradePanel and BorderArrow, so filling them needs no panel instance. RegisterUITypes has to
 * run before anything relies on the names or the slots.
 */
#include "ui/Register.h"

#include "perks/ExperienceSnapshot.h"
#include "perks/HeroExperience.h"
#include "platform/data/Types.h"
#include "train/TrainSnapshot.h"
#include "ui/AnimatedUIPanel.h"
#include "ui/DeathMoment.h"
#include "ui/HPBar.h"
#include "ui/LevelMoneyWidget.h"
#include "ui/LevelEndPanel.h"
#include "ui/MoneyWidget.h"
#include "ui/PauseKeys.h"
#include "ui/PausePanel.h"
#include "ui/PerkPanel.h"
#include "ui/PingPongScaler.h"
#include "ui/SavePopup.h"
#include "ui/ScaleToFit.h"
#include "ui/SetSafeBounds.h"
#include "ui/SettingRow.h"
#include "ui/SettingsPanel.h"
#include "ui/SoundsButton.h"
#include "ui/TutorialPopup.h"
#include "ui/UIController.h"
#include "ui/UIMenu.h"
#include "ui/UpgradePanel.h"
#include "ui/WavePanel.h"
#include "ui/WorldPointLabel.h"
#include "ui/XPBar.h"
#include "ui/XPLevel.h"
#include "ui/arrows/ArrowsPanel.h"
#include "ui/arrows/BorderArrow.h"
#include "ui/arrows/RailsItemsArrows.h"
#include "ui/arrows/RailsTriggerArrow.h"
#include "ui/arrows/TrainArrow.h"
#include "ui/arrows/TrainAttackArrow.h"

namespace game {

void RegisterUITypes() {
  // The name is a literal of its own, so renaming a class in C++ leaves its registered name as it
  // was.
  tl::Types::Component<AnimatedUIPanel>("AnimatedUIPanel");
  tl::Types::Component<PausePanel>("PausePanel");
  tl::Types::Component<LevelEndPanel>("LevelEndPanel");
  tl::Types::Component<WinPanel>("WinPanel");
  tl::Types::Component<LosePanel>("LosePanel");
  tl::Types::Component<TutorialPopup>("TutorialPopup");
  tl::Types::Component<UIMenu>("UIMenu");
  tl::Types::Component<UIController>("UIController");
  tl::Types::Component<HPBar>("HPBar");
  tl::Types::Component<MoneyWidget>("MoneyWidget");
  tl::Types::Component<LevelMoneyWidget>("LevelMoneyWidget");
  tl::Types::Component<DeathMoment>("DeathMoment");
  // The pairs are kept by hand: a new Setting value has no name in this table until it gets a pair
  // here. SettingRow describes a field of this type, _setting.
  tl::Types::Enum<Setting>("Setting", {{"Sound", Setting::Sound},
                                       {"EffectsVolume", Setting::EffectsVolume},
                                       {"MusicVolume", Setting::MusicVolume},
                                       {"ScreenShake", Setting::ScreenShake},
                                       {"FrameRate", Setting::FrameRate},
                                       {"InterfaceScale", Setting::InterfaceScale},
                                       {"Fullscreen", Setting::Fullscreen},
                                       {"JoystickDeadZone", Setting::JoystickDeadZone},
                                       {"JoystickSize", Setting::JoystickSize},
                                       {"Quality", Setting::Quality}});
  tl::Types::Component<SettingRow>("SettingRow");
  tl::Types::Component<SettingsPanel>("SettingsPanel");
  tl::Types::Component<PauseKeys>("PauseKeys");
  tl::Types::Component<SoundsButton>("SoundsButton");
  tl::Types::Component<SetSafeBounds>("SetSafeBounds");
  tl::Types::Component<ScaleToFit>("ScaleToFit");
  tl::Types::Component<PingPongScaler>("PingPongScaler");
  tl::Types::Component<XPBar>("XPBar");
  tl::Types::Component<XPLevel>("XPLevel");
  tl::Types::Component<PerkPanel>("PerkPanel");
  tl::Types::Component<UpgradePanel>("UpgradePanel");
  // OpenChoice looks the panel up at the time of the call, so the slot can be filled before a
  // panel exists. Without a panel the call does nothing.
  HeroExperience::ChoiceOpener = &UpgradePanel::OpenChoice;
  // Gives an empty list while there is no panel or the panel is closed.
  ExperienceSnapshot::CardsSource = &UpgradePanel::CardSnapshots;
  tl::Types::Component<WorldPointLabel>("WorldPointLabel");
  tl::Types::Component<SavePopup>("SavePopup");
  tl::Types::Component<ArrowsPanel>("ArrowsPanel");
  tl::Types::Component<BorderArrow>("BorderArrow");
  tl::Types::Component<TrainArrow>("TrainArrow");
  tl::Types::Component<RailsItemsArrows>("RailsItemsArrows");
  tl::Types::Component<RailsTriggerArrow>("RailsTriggerArrow");
  tl::Types::Component<TrainAttackArrow>("TrainAttackArrow");
  TrainSnapshot::ArrowsSource = &BorderArrow::Snapshots;
  tl::Types::Component<WavePanel>("WavePanel");
}

}  // namespace game
