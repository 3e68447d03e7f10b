/*
 * Loads object trees and scenes from JSON and checks the values, references and hooks that come
 * out, as well as the problems reported for faulty files. A loaded template stays an inactive
 * model outside the scene; Instantiate copies it, points inner references at the copy and runs the
 * hooks. The fixture registers the probe types and sets the assets folder first, because the loads
 * rely on both. Some tests write their own files into a scratch folder instead.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "support/EngineTestContext.h"
#include "support/ScratchAssets.h"

namespace tl {
namespace {

using test::Probe;
using test::ProbeChild;

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterProbeTypes();
    Resources::SetAssetsDir(TL_FIXTURES_DIR "/data");
  }
  // Constructed with the fixture, before SetUp, and kept until the test ends, so every test has an
  // engine of its own.
  test::EngineTestContext ctx;
};

TEST_F(TemplateTest, LoadsEveryKindOfFieldAndKeepsTheTreeInactive) {
  LoadReport report;
  SceneObject* tree = Resources::LoadTemplate("Prefabs/Tree", report);
  ASSERT_NE(tree, nullptr);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list of problems.
  EXPECT_TRUE(report.Ok()) << report.Problems().front().ToString();
  EXPECT_FALSE(tree->ActiveInHierarchy());
  EXPECT_EQ(tree->Layer(), Layers::NameToLayer("UI"));
  EXPECT_EQ(tree->GetTransform().LocalScale().y, 2.0f);

  auto* p = tree->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->created, 0) << "templates are never created";
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 5);
  EXPECT_FLOAT_EQ(p->speed, 2.25f);
  EXPECT_EQ(p->label, "root");
  EXPECT_TRUE(p->offset == (Vec3{1, 2, 3}));
  // Compares the effect of the turn on a vector instead of the quaternion's numbers, since q and
  // -q are the same rotation.
  EXPECT_NEAR((p->turn * Vec3::Forward()).x, 1.0f, 1e-5f);
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(p->mood, test::Mood::Angry);
  EXPECT_EQ(p->target.Get(), tree->FindChild("Branch/Twig"));
  EXPECT_EQ(p->peer.Get(), tree->FindChild("LeafA")->GetComponent<Probe>());
  ASSERT_EQ(p->peers.size(), 2u);
  EXPECT_EQ(p->spawn.Path(), "Prefabs/Leaf");
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->entries.size(), 2u);
  EXPECT_EQ(p->entries[0].count, 2);
  EXPECT_FLOAT_EQ(p->entries[1].delay, 1.5f);
  EXPECT_EQ(p->entries[1].count, 1) << "values left out keep their defaults";

  // Asking for Probe also finds components of derived types. The second one on the root is the
  // ProbeChild.
  auto* child = dynamic_cast<ProbeChild*>(tree->GetComponents<Probe>()[1]);
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->Enabled());
  EXPECT_FLOAT_EQ(child->extra, 4.5f);
  EXPECT_EQ(child->count, 11) << "inherited fields load too";
}

TEST_F(TemplateTest, NestedTemplateTakesOverridesAndKeepsItsOwnReferences) {
  SceneObject* tree = Resources::LoadTemplate("Prefabs/Tree");
  ASSERT_NE(tree, nullptr);
  SceneObject* leaf = tree->FindChild("LeafA");
  ASSERT_NE(leaf, nullptr);
  auto* p = leaf->GetComponent<Probe>();
  // The outer file overrides this value: the leaf template itself has 7, as
  // TypedTemplateYieldsItsComponent shows.
  EXPECT_EQ(p->count, 9);
  EXPECT_EQ(p->peer.Get(), p) << "the nested template's self reference points at the copy";
  EXPECT_FALSE(leaf->FindChild("Tip")->ActiveSelf());
  // The override belongs to the tree's copy only. Loaded by itself, the leaf still has an active
  // Tip.
  EXPECT_TRUE(Resources::LoadTemplate("Prefabs/Leaf")->FindChild("Tip")->ActiveSelf());
  EXPECT_EQ(tree->FindChild("Branch/Twig")->GetComponent<Probe>()->target.Get(),
            leaf->FindChild("Tip"));
}

TEST_F(TemplateTest, InstantiatingClonesValuesRemapsReferencesAndRunsHooks) {
  SceneObject* tree = Resources::LoadTemplate("Prefabs/Tree");
  SceneObject* copy = Instantiate(TemplateRef("Prefabs/Tree"), Vec3{10, 0, 0}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_TRUE(copy->GetTransform().Position() == (Vec3{10, 0, 0}));
  auto* p = copy->GetComponent<Probe>();
  // The hook ran once, on the copy. The template's own probe keeps its count at 0.
  EXPECT_EQ(p->created, 1);
  EXPECT_EQ(p->count, 5);
  EXPECT_EQ(p->target.Get(), copy->FindChild("Branch/Twig"));
  // If references were copied as they are, the copy would still point into the template's tree.
  EXPECT_NE(p->target.Get(), tree->FindChild("Branch/Twig"));
  EXPECT_EQ(p->peers[1]->GetObject().GetTransform().Parent()->GetObject().Name(), "Branch");
  EXPECT_EQ(p->peers[0].Get(), copy->FindChild("LeafA")->GetComponent<Probe>());
  // The copy has four: the Probe and the ProbeChild on its root, one on LeafA and one on
  // Branch/Twig. A larger number would mean that the template's tree is counted too.
  EXPECT_EQ(ctx.engine().FindObjectsOfType<Probe>().size(), 4u)
      << "the template's own tree is not in the scene";
}

TEST_F(TemplateTest, TypedTemplateYieldsItsComponent) {
  TemplateOf<Probe> leaf("Prefabs/Leaf");
  EXPECT_EQ(leaf.Get()->count, 7);
  Probe* made = Instantiate(leaf);
  ASSERT_NE(made, nullptr);
  // In the template the peer is the probe itself, so in the new object it has to be the new probe.
  EXPECT_EQ(made->peer.Get(), made);
}

// One faulty file: the texts its report must contain, in any order, and whether a tree still comes
// back.
struct BadCase {
  const char* path;
  std::vector<const char*> mentions;
  bool loads;
};

class BadTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, ReportsFileObjectComponentAndFieldAndLoadsWhatItCan) {
  LogCapture log;
  LoadReport report;
  SceneObject* o = Resources::LoadTemplate(GetParam().path, report);
  EXPECT_EQ(o != nullptr, GetParam().loads);
  for (const char* m : GetParam().mentions) EXPECT_TRUE(report.Mentions(m)) << m;
  // Problems also go to the log, not just into the report handed in.
  EXPECT_GT(log.Count(LogLevel::Error), 0);
}

// A file that cannot be opened or parsed gives no tree. Wrong fields, unknown components and a
// cycle are reported, and the rest still loads. The layer 2147483648 is one more than a 32-bit int
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"Prefabs/Broken", {"Broken.json", "syntax error at line 3"}, false},
        BadCase{"Prefabs/Missing", {"Missing.json", "cannot open"}, false},
        BadCase{"Prefabs/Faulty",
                {"component 'NoSuchComponent': unknown component type",
                 "component 'Probe': field 'cuont': unknown field",
                 "field 'speed': expected a number", "'Sleepy' is not a Mood",
                 "object 'Child': component 'Probe': field 'target': dangling reference"},
                true},
        BadCase{"Prefabs/CycleA", {"cycle: Prefabs/CycleA -> Prefabs/CycleB -> Prefabs/CycleA"},
                true},
        BadCase{"Prefabs/Outlandish",
                {"field 'name': expected a string", "field 'count': expected an integer from",
                 "field 'speed': expected a number", "object 'Object': field 'name'",
                 "unknown layer 2147483648"},
                true},
        BadCase{"Prefabs/Overflow", {"Overflow.json", "number overflow"}, false}));

// Each level of children is a level of recursion in the loader: deep trees are refused whole.
TEST_F(TemplateTest, ATreeNestedTooDeepIsRefusedWithItsLine) {
  test::ScratchAssets assets("deep-template");
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "{\"name\": \"n\", \"children\": [\n";
  text += "{}";
  for (int i = 0; i < 10000; ++i) text += "]}";
  assets.Write("Prefabs/Deep.json", text);
  LogCapture log;
  LoadReport report;
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Deep", report), nullptr);
  EXPECT_TRUE(report.Mentions("Deep.json: nested deeper than 128 levels at line 65"))
      << report.Problems().front().ToString();
}

TEST_F(TemplateTest, FaultyTemplateStillLoadsItsGoodValues) {
  LogCapture log;
  SceneObject* o = Resources::LoadTemplate("Prefabs/Faulty");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Probe>()->count, 4);
  // Enters the cycle from its other end. The child "Fine", which is no part of the loop, must
  // survive.
  SceneObject* cycle = Resources::LoadTemplate("Prefabs/CycleB");
  ASSERT_NE(cycle, nullptr);
  EXPECT_NE(cycle->FindChild("Fine"), nullptr);
}

TEST_F(TemplateTest, MethodsAreCalledByName) {
  SceneObject* o = SceneObject::Create("M");
  auto* p = o->AddComponent<Probe>();
  const TypeInfo* type = Types::Of(*p);
  // fromComponent turns the component pointer into the one the described methods expect. Arguments
  // are passed as text, so "41" becomes 41, and Ping's 1 makes 42.
  type->FindMethod("Ping")->invoke(type->fromComponent(p), {});
  type->FindMethod("Add")->invoke(type->fromComponent(p), {"41"});
  EXPECT_EQ(p->calls, 42);
  auto* child = o->AddComponent<ProbeChild>();
  const TypeInfo* childType = Types::Of(*child);
  childType->FindMethod("Ping")->invoke(childType->fromComponent(child), {});
  EXPECT_EQ(child->calls, 1) << "inherited methods reach the right object";
}

TEST_F(TemplateTest, SceneFileResolvesReferencesAcrossRootsBeforeHooks) {
  Scene scene("Test", 0, true);
  LoadReport report;
  ASSERT_TRUE(SceneFile::Load(scene, "Scenes/Test", report));
  ASSERT_EQ(scene.Roots().size(), 2u);
  auto* watcher = scene.Roots()[1]->GetComponent<Probe>();
  // The watcher in the second root points into the first. Such a reference can be resolved only
  // when both trees exist.
  EXPECT_EQ(watcher->target.Get(), scene.Roots()[0]->FindChild("Branch/Twig"));
  EXPECT_EQ(watcher->created, 1);
  // Last root first, so index 0 stays valid even if the destroyed root leaves the list.
  ctx.engine().DestroyImmediate(scene.Roots()[1].get());
  ctx.engine().DestroyImmediate(scene.Roots()[0].get());
}

// A scene object's name that is no string is a problem of the file, not a crash.
TEST_F(TemplateTest, ASceneObjectNamedByANonStringIsReported) {
  test::ScratchAssets assets("bad-scene-name");
  // Scenes are looked up beside the folder that holds the templates, hence the step up. The first
  // name is a list shaped like components, the second a number.
  assets.Write("../Scenes/Bad.json", R"({"objects": [{"name": [{"type": "Probe"}]}, {"name": 7}]})");
  LogCapture log;
  Scene scene("Bad", 0, true);
  LoadReport report;
  // Load returns false although both objects are made. The one without a usable name falls back to
  // "Object".
  EXPECT_FALSE(SceneFile::Load(scene, "Scenes/Bad", report));
  EXPECT_TRUE(report.Mentions("expected a string"));
  ASSERT_EQ(scene.Roots().size(), 2u);
  EXPECT_EQ(scene.Roots()[0]->Name(), "Object");
  // Copies the pointers out first, so destroying a root cannot disturb the list being walked.
  for (auto& root : std::vector<SceneObject*>{scene.Roots()[1].get(), scene.Roots()[0].get()})
    ctx.engine().DestroyImmediate(root);
}

}  // namespace
}  // namespace tl
