#pragma once
// Perk test helpers: parameters made from the same JSON the templates use, and a perk with
// three parameters whose first two share the global level the way weapon perks do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perks/Perk.h"
#include "perks/PerkParam.h"
#include "platform/data/LoadReport.h"
#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace game::test {

template <class P = PerkParam>
P MakeParam(const std::string& json) {
  P p;
  tl::LoadReport report;
  EXPECT_TRUE(tl::RecordJson::Read(json, p, report)) << json;
  return p;
}

// Sets a described field of a registered component, as a template would.
template <class V, class C>
void SetField(C& component, const char* name, V value) {
  const tl::TypeInfo* info = tl::Types::Of<C>();
  ASSERT_NE(info, nullptr);
  const tl::FieldInfo* field = info->FindField(name);
  ASSERT_NE(field, nullptr) << name;
  *static_cast<V*>(field->In(info->fromComponent(&component))) = value;
}

class TriplePerk : public Perk {
 public:
  static inline const std::string kKey = "TriplePerkUpgradeLevel";
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<TriplePerk>& f) {
    auto base = f.AsBase<Perk>();
    Perk::Describe(base);
  }
  static void Register() { tl::Types::Component<TriplePerk>("TriplePerk"); }

  std::string _upgradeSaveKey() const override { return kKey; }
  std::vector<PerkParam*> GetParams() override { return {&first, &second, &third}; }
  PerkParam* GetUpgradeableParam(int level) override {
    return AlternateParam(level, first, second);
  }

  PerkParam first;
  PerkParam second;
  PerkParam third;
  std::vector<int> appliedGlobalLevels;

 protected:
  void ApplyPerkGlobalLevel(int level) override {
    appliedGlobalLevels.push_back(level);
    SplitGlobalLevel(level, first, second);
  }
};

}  // namespace game::test
