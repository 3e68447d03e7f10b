/*
 * Puts together a hero whose perks are set up by the test. The constructor registers the perk
 * classes, builds the hero with a skin that carries the perks, adds the experience component and
 * then runs one frame. Designer fields are written by name through the type description, by two
 * SetPerkField overloads: one for components and one for perk parameters.
 */
#include "perks/ExperienceTestHero.h"

#include "platform/core/SceneObject.h"

namespace game::test {
namespace {

template <class V>
void SetPerkField(tl::Component& component, const char* name, const V& value) {
  // The type is looked up from the component itself, so one function serves the different perk
  // classes. V must be exactly the field's type, because the cast is not checked, and the name
  // must be a described field.
  const tl::TypeInfo* type = tl::Types::Of(component);
  void* object = type->fromComponent(&component);
  *static_cast<V*>(type->FindField(name)->In(object)) = value;
}

template <class V>
void SetPerkField(PerkParam& param, const char* name, const V& value) {
  // A parameter is not a component, so its own address serves as the object and no conversion is
  // needed.
  const tl::TypeInfo* type = tl::Types::Of<PerkParam>();
  *static_cast<V*>(type->FindField(name)->In(&param)) = value;
}

template <class T>
T* AddPerk(tl::SceneObject& skin, const std::string& name, PerkSetup setup) {
  auto* perk = tl::SceneObject::Create(name, &skin)->AddComponent<T>();
  SetPerkField(*perk, "_active", setup.active);
  perk->canUse = setup.canUse;
  perk->requireUse = setup.requireUse;
  return perk;
}

}  // namespace

void SetPerkText(TestPerk& perk, const std::string& icon, const std::string& header,
                 const std::string& description) {
  SetPerkField(perk, "_icon", icon);
  SetPerkField(perk, "_header", header);
  SetPerkField(perk, "_description", description);
}

void SetParamText(PerkParam& param, const std::string& icon, const std::string& header,
                  const std::string& description) {
  SetPerkField(param, "_icon", icon);
  SetPerkField(param, "_header", header);
  SetPerkField(param, "_description", description);
}

// Built inactive and switched on at once, as a template comes in: every creation hook sees the
// designer flags.
ExperienceTestHero::ExperienceTestHero(const std::vector<PerkSetup>& extraSpecs,
                                       bool withAlphaAndBeta) {
  // The classes are registered before perks of them are added, since setting their fields looks up
  // the type.
  tl::Types::Component<Alpha>("Alpha");
  tl::Types::Component<Beta>("Beta");
  tl::Types::Component<Gamma>("Gamma");
  tl::Types::Component<Extra>("Extra");
  tl::SceneObject* root = tl::SceneObject::Create("Hero");
  root->SetActive(false);
  hero = root->AddComponent<Hero>();
  tl::SceneObject* skin = tl::SceneObject::Create("Skin", root);
  if (withAlphaAndBeta) {
    alpha = AddPerk<Alpha>(*skin, "Alpha", {});
    beta = AddPerk<Beta>(*skin, "Beta", {});
  }
  for (size_t i = 0; i < extraSpecs.size(); ++i)
    extras.push_back(AddPerk<Extra>(*skin, "Extra " + std::to_string(i), extraSpecs[i]));
  xp = root->AddComponent<HeroExperience>();
  root->SetActive(true);
  world.ctx.Step();
}

}  // namespace game::test
