/*
 * Turns the state of a tutorial script into one flat record and publishes it as JSON under the
 * "tutorial" section. An Add overload hands its script to AddSection, whose callback builds a new
 * record through the matching Of whenever it runs. Of starts from Common, which fills what the
 * scripts share, then sets the fields of its own script; the others keep their defaults, so wave
 * stays 0 outside Tutorial1.
 */
#include "tutorials/TutorialSnapshot.h"

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "tutorials/StepsArrow.h"
#include "tutorials/Tutorial.h"
#include "tutorials/Tutorial1.h"
#include "tutorials/Tutorial2.h"
#include "ui/TutorialPopup.h"

namespace game {
namespace {

TutorialSnapshot Common(const char* script) {
  TutorialSnapshot s;
  s.script = script;
  s.active = Tutorial::Active();
  // The text is read only from an open popup, so popupText stays empty while the popup is closed.
  if (TutorialPopup* popup = TutorialPopup::Instance.Get(); popup && popup->IsOpen()) {
    s.popupShown = true;
    s.popupText = popup->HeaderText();
  }
  return s;
}

template <class T>
tl::Connection AddSection(const T& tutorial) {
  // Held as a Ref so the callback can test whether the script still exists; once it is gone, the
  // section reads as a JSON null.
  tl::Ref<const T> ref = &tutorial;
  return tl::SnapshotSections::Add("tutorial", [ref] {
    return ref ? tl::RecordJson::Write(TutorialSnapshot::Of(*ref)) : std::string("null");
  });
}

}  // namespace

void TutorialSnapshot::Describe(tl::Fields<TutorialSnapshot>& f) {
  f.Field("script", &TutorialSnapshot::script)
      .Field("step", &TutorialSnapshot::step)
      .Field("active", &TutorialSnapshot::active)
      .Field("wave", &TutorialSnapshot::wave)
      .Field("builtSegments", &TutorialSnapshot::builtSegments)
      .Field("trainAttack", &TutorialSnapshot::trainAttack)
      .Field("stepsShown", &TutorialSnapshot::stepsShown)
      .Field("stepsTarget", &TutorialSnapshot::stepsTarget)
      .Field("steps", &TutorialSnapshot::steps)
      .Field("popupShown", &TutorialSnapshot::popupShown)
      .Field("popupText", &TutorialSnapshot::popupText);
}

TutorialSnapshot TutorialSnapshot::Of(const Tutorial& tutorial) {
  TutorialSnapshot s = Common("Tutorial");
  s.step = Tutorial::StepName(tutorial.CurrentStep());
  return s;
}

TutorialSnapshot TutorialSnapshot::Of(const Tutorial1& tutorial) {
  TutorialSnapshot s = Common("Tutorial1");
  s.step = tutorial.StepName();
  s.wave = tutorial.CurrentWave();
  return s;
}

TutorialSnapshot TutorialSnapshot::Of(const Tutorial2& tutorial) {
  TutorialSnapshot s = Common("Tutorial2");
  s.trainAttack = tutorial.TrainAttack();
  // Inactive arrows win over the attack flag: the step stays "setup" until they are active, even
  // if trainAttack is already true.
  s.step = !tutorial.ActiveArrows() ? "setup" : (s.trainAttack ? "train_attack" : "guiding");
  s.builtSegments = tutorial.TotalBuildParts();
  // A trail hidden by itself or by an inactive parent leaves steps at 0 and stepsTarget empty. A
  // visible trail without a target still reports its steps.
  if (StepsArrow* arrow = tutorial.Arrow(); arrow && arrow->GetObject().ActiveInHierarchy()) {
    s.stepsShown = true;
    s.steps = static_cast<int>(arrow->ActiveSteps().size());
    if (tl::SceneObject* target = arrow->Target()) s.stepsTarget = target->Name();
  }
  return s;
}

tl::Connection TutorialSnapshot::Add(const Tutorial& tutorial) { return AddSection(tutorial); }
tl::Connection TutorialSnapshot::Add(const Tutorial1& tutorial) { return AddSection(tutorial); }
tl::Connection TutorialSnapshot::Add(const Tutorial2& tutorial) { return AddSection(tutorial); }

void RegisterTutorialSnapshotTypes() { tl::Types::Record<TutorialSnapshot>("TutorialSnapshot"); }

}  // namespace game
