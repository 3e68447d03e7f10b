/*
 * Checks how ControllerFile::Read builds an AnimatorController from JSON, turning the names of
 * parameters, states, clips and bones into indices. The fixture supplies two clips through a
 * resolver and keeps the report of the latest Parse, which the tests inspect after each call. One
 * test reads a complete controller, one runs a table of faulty texts and compares the first
 * problem exactly, and the rest cover partly faulty texts and transitions to states declared
 * further down.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/ControllerFile.h"

namespace tl {
namespace {

// Holds the clips that the texts may name and the report of the last text read.
class ControllerFileTest : public ::testing::Test {
 protected:
  // The two clips move different bones, so the order of the bone list and a mask over part of it
  // can be checked. No clip called Walk is added, which makes that name the one that fails to
  // load.
  void SetUp() override {
    shelf.Add(test::HoldClip("Idle", 1, true, 0, "Hips"));
    shelf.Add(test::HoldClip("Run", 1, true, 0, "Hips/Spine"));
  }
  // Starts each read with an empty report. Without this, the loop over the faulty texts would keep
  // finding the first problem of an earlier row.
  std::shared_ptr<AnimatorController> Parse(std::string_view json) {
    report = LoadReport();
    return ControllerFile::Read(json, "Soldier.controller.json", shelf.Resolver(), report);
  }

  test::ClipShelf shelf;
  // Replaced by every Parse, so references into it are good only until the next call.
  LoadReport report;
};

// Names in the text become positions in the lists: "Move" is state 1 of its layer and
// "InputVertical" is parameter 1.
TEST_F(ControllerFileTest, ReadsParametersLayersStatesAndBlendTrees) {
  auto c = Parse(R"({
    "parameters": [{"name": "InputHorizontal", "type": "float"},
                   {"name": "InputVertical", "type": "float"},
                   {"name": "count", "type": "int", "default": 3},
                   {"name": "alive", "type": "bool", "default": true},
                   {"name": "die", "type": "trigger"}],
    "layers": [
      {"name": "Base", "defaultState": "Move", "states": [
        {"name": "Idle", "clip": "Idle", "speed": 2, "speedParameter": "InputVertical"},
        {"name": "Move", "blend": {"type": "2d", "x": "InputHorizontal", "y": "InputVertical",
          "motions": [{"clip": "Idle", "at": [0, 0]}, {"clip": "Run", "at": [0, 1]}]},
         "transitions": [{"to": "Idle", "exitTime": 0.5, "offset": 0.25,
                          "conditions": [{"parameter": "die"}]}]}],
       "anyState": [{"to": "Idle", "duration": 0.1, "toSelf": true,
                     "conditions": [{"parameter": "count", "mode": "greater", "value": 2}]}]},
      {"name": "Upper", "weight": 0.25, "mask": ["Hips/Spine"],
       "states": [{"name": "Empty"}]}]})");
  ASSERT_TRUE(c);
  EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  ASSERT_EQ(c->parameters.size(), 5u);
  // Defaults are kept as floats whatever the parameter's type, so the int 3 becomes 3.0 and true
  // becomes 1.0.
  EXPECT_EQ(c->parameters[2].defaultValue, 3.0f);
  EXPECT_EQ(c->parameters[3].defaultValue, 1.0f);
  ASSERT_EQ(c->layers.size(), 2u);
  const LayerDef& base = c->layers[0];
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(base.states[0].speed, 2.0f);
  EXPECT_EQ(base.states[0].speedParameter, 1);
  const StateDef& move = base.states[1];
  // A clip of -1 means that the state has no single clip. Move plays its blend instead.
  EXPECT_EQ(move.clip, -1);
  EXPECT_EQ(move.blend.children.size(), 2u);
  EXPECT_EQ(move.blend.parameterY, 1);
  ASSERT_EQ(move.transitions.size(), 1u);
  const Transition& t = move.transitions[0];
  EXPECT_TRUE(t.hasExitTime);
  EXPECT_EQ(t.exitTime, 0.5f);
  EXPECT_EQ(t.duration, 0.25f);  // the default cross-fade
  EXPECT_EQ(t.offset, 0.25f);
  // The condition gives no mode; for a trigger parameter the mode is then Trigger.
  EXPECT_EQ(t.conditions[0].mode, ConditionMode::Trigger);
  ASSERT_EQ(base.anyState.size(), 1u);
  EXPECT_TRUE(base.anyState[0].toSelf);
  // Two clips shared by both states, one bone each; the mask covers the spine only.
  EXPECT_EQ(c->clips.size(), 2u);
  EXPECT_EQ(c->bonePaths, (std::vector<std::string>{"Hips", "Hips/Spine"}));
  // The mask has one entry for each bone, in the order of bonePaths: Hips is off, Hips/Spine is
  // on.
  EXPECT_EQ(c->layers[1].mask, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(c->layers[1].weight, 0.25f);
  // A state with neither clip nor blend is accepted without a problem.
  EXPECT_EQ(c->layers[1].states[0].clip, -1);
}

TEST_F(ControllerFileTest, ProblemsNameTheFileAndTheField) {
  // Ends with a comma so that it can be put straight in front of "layers". It offers one parameter
  // each of type float, bool and int, to test which types a condition or a blend accepts.
  const std::string params = R"("parameters": [{"name": "f", "type": "float"},
                                               {"name": "b", "type": "bool"},
                                               {"name": "i", "type": "int"}], )";
  // Wraps the given states in the only layer, after the shared parameters. This is why the
  // expected fields of these rows start with layers[0].states.
  auto layer = [&](const std::string& states) {
    return "{" + params + R"("layers": [{"states": [)" + states + "]}]}";
  };
  // Adds a minimal valid layer, so that the parameter list is the only thing wrong.
  auto parameter = [](const std::string& p) {
    return R"({"parameters": [)" + p + R"(], "layers": [{"states": [{"name": "A"}]}]})";
  };
  // A valid motion list for rows about other parts of a blend, so that missing motions do not
  // become the first problem.
  const std::string motion = R"("motions": [{"clip": "Idle", "at": [0, 0]}])";
  // The json is a std::string because many rows are put together at run time; a plain pointer into
  // such a temporary would dangle.
  struct Case {
    std::string json;
    const char* field;
    const char* message;
  };
  // Each row is valid apart from the fault it is about. The transition to the missing state B, for
  // example, has an exit time, since without one or any conditions it would also be faulty for
  // firing at once.
  const Case cases[] = {
      {"[1]", "", "expected a JSON object"},
      {R"({"type": "AnimationClip", "layers": [{"states": [{"name": "A"}]}]})", "type",
       "'AnimationClip' here, but this is read as AnimatorController"},
      {R"({"layers": []})", "layers", "a controller needs at least one layer"},
      {R"({"layers": [{"states": [{"name": "A"}]}], "layer": 1})", "layer",
       "unknown field of AnimatorController"},
      {parameter(R"({"name": "x"})"), "parameters[0].type", "missing"},
      {parameter(R"({"name": "x", "type": "double"})"), "parameters[0].type",
       "'double' is not a ParameterType (one of: float, int, bool, trigger)"},
      {parameter(R"({"name": "x", "type": "int"}, {"name": "x", "type": "int"})"),
       "parameters[1].name", "'x' is declared twice"},
      // The kind of a default follows the parameter's type, wherever the type is written.
      {parameter(R"({"default": 1, "name": "x", "type": "bool"})"), "parameters[0].default",
       "expected a boolean, found 1"},
      {parameter(R"({"name": "x", "type": "float", "default": true})"), "parameters[0].default",
       "expected a number within the range of a float, found true"},
      {R"({"layers": [{"states": []}]})", "layers[0].states", "a layer needs at least one state"},
      {R"({"layers": [{"mask": [3], "states": [{"name": "A"}]}]})", "layers[0].mask[0]",
       "expected a string, found 3"},
      {layer(R"({"name": "A"}, {"name": "A"})"), "layers[0].states[1].name",
       "'A' is declared twice"},
      {layer(R"({"name": "A", "colour": 1})"), "layers[0].states[0].colour",
       "unknown field of ControllerState"},
      {layer(R"({"name": "A", "clip": "Walk"})"), "layers[0].states[0].clip",
       "'Walk' could not be loaded"},
      {layer(R"({"name": "A", "clip": "Idle", "blend": {"x": "f", "y": "f", )" + motion + "}}"),
       "layers[0].states[0]", "has both a clip and a blend; use one"},
      {layer(R"({"name": "A", "speedParameter": "b"})"), "layers[0].states[0].speedParameter",
       "'b' is not a float parameter"},
      {layer(R"({"name": "A", "blend": {"type": "3d", "x": "f", "y": "f", )" + motion + "}}"),
       "layers[0].states[0].blend.type", "'3d' is not a BlendType (one of: 1d, 2d)"},
      {layer(R"({"name": "A", "blend": {"y": "f", )" + motion + "}}"),
       "layers[0].states[0].blend.x", "missing"},
      {layer(R"({"name": "A", "blend": {"x": "f", )" + motion + "}}"),
       "layers[0].states[0].blend.y", "missing"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "nope", )" + motion + "}}"),
       "layers[0].states[0].blend.y", "no parameter 'nope'"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "f"}})"),
       "layers[0].states[0].blend.motions", "a blend needs at least one motion"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "f", "motions": [
                   {"clip": "Idle", "at": [0, 1]}, {"clip": "Run", "at": [0, 1]}]}})"),
       "layers[0].states[0].blend.motions[1].at", "another motion already sits here"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "f", "motions": [
                   {"clip": "Idle", "at": [1]}]}})"),
       "layers[0].states[0].blend.motions[0].at", "expected 2 numbers"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "f", "motions": [{"at": [1, 0]}]}})"),
       "layers[0].states[0].blend.motions[0].clip", "missing"},
      // A 1d blend's motions sit at numbers, and it has no y.
      {layer(R"({"name": "A", "blend": {"type": "1d", "x": "f", "motions": [
                   {"clip": "Idle", "at": [0, 1]}]}})"),
       "layers[0].states[0].blend.motions[0].at",
       "expected a number within the range of a float, found [0,1]"},
      {layer(R"({"name": "A", "blend": {"y": "f", "type": "1d", "x": "f", "motions": [
                   {"clip": "Idle", "at": 0}]}})"),
       "layers[0].states[0].blend.y", "not a field of StateBlend whose type is 1d"},
      {layer(R"({"name": "A", "transitions": [{"to": "B", "exitTime": 1}]})"),
       "layers[0].states[0].transitions[0].to", "no state 'B' in this layer"},
      {layer(R"({"name": "A", "transitions": [{"to": "A"}]})"),
       "layers[0].states[0].transitions[0]",
       "needs conditions or an exit time, or it would fire at once every time"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "exitTime": "late"}]})"),
       "layers[0].states[0].transitions[0].exitTime",
       "expected a number within the range of a float, found \"late\""},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "f", "mode": "equals", "value": 1}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].mode", "does not suit parameter 'f'"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "f", "mode": "bigger", "value": 1}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].mode",
       "'bigger' is not a ConditionMode (one of: greater, less, equals, notEquals, true, false, "
       "trigger)"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "i", "mode": "greater"}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].value", "missing"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "i", "mode": "equals", "value": 1.5}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].value",
       "an int parameter compares with whole numbers"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "b", "mode": "trigger"}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].mode", "does not suit parameter 'b'"},
      {"{" + params + R"("layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
       "layers[0].defaultState", "no state 'Z'"},
      {"{" + params + R"("layers": [{"states": [{"name": "A"}], "anyState": [{"to": "A",
           "conditions": [{"parameter": "zz"}]}]}]})",
       "layers[0].anyState[0].conditions[0].parameter", "no parameter 'zz'"},
  };
  for (const Case& c : cases) {
    // Adds the JSON to each failure message, as the row would otherwise be hard to find in so long
    // a table.
    SCOPED_TRACE(c.json);
    Parse(c.json);
    // Ends the test if nothing was reported, before the first problem is read.
    ASSERT_FALSE(report.Ok());
    const LoadProblem& p = report.Problems()[0];
    EXPECT_EQ(p.file, "Soldier.controller.json");
    EXPECT_EQ(p.component, "AnimatorController");
    EXPECT_EQ(p.field, c.field);
    // The whole message must match, so a change of wording in the reader has to be repeated in the
    // table.
    EXPECT_EQ(p.message, c.message);
  }
}

// A faulty part is left out, named once; the rest of the controller still plays.
TEST_F(ControllerFileTest, KeepsWhatIsGoodWhenPartsAreWrong) {
  // Mixes sound and faulty parts at several levels: parameters, transitions, a clip, a blend and a
  // state. Of A's four transitions two remain. One goes because its parameter "on" was dropped,
  // another because no state is called Nowhere.
  auto c = Parse(R"({"parameters": [{"default": 2.6, "type": "int", "name": "count"},
                                    {"name": "on", "type": "bool", "default": 3},
                                    {"name": "go", "type": "trigger"}],
    "layers": [{"states": [
      {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "on"}]},
                                    {"to": "B", "conditions": [{"parameter": "go"}]},
                                    {"to": "Nowhere", "exitTime": 1},
                                    {"to": "B", "exitTime": 0.5}]},
      {"name": "B", "clip": "Walk"},
      {"name": "C", "blend": {"type": "1d", "x": "count", "motions": [{"clip": "Idle", "at": 0}]}},
      {"clip": "Idle"}]}]})");
  ASSERT_TRUE(c);
  EXPECT_EQ(report.Problems().size(), 6u) << test::ProblemsText(report);
  ASSERT_EQ(c->parameters.size(), 2u) << "the bool with a number for its default is left out";
  // The text says 2.6, so the value is rounded to the nearest whole number and not cut down to 2.
  EXPECT_EQ(c->parameters[0].defaultValue, 3.0f) << "an int's default is a whole number";
  const LayerDef& layer = c->layers[0];
  ASSERT_EQ(layer.states.size(), 3u) << "the state without a name is left out";
  ASSERT_EQ(layer.states[0].transitions.size(), 2u);
  // "go" is written third but has index 1, because the dropped "on" leaves no gap. Conditions must
  // refer to positions in the list that was kept, not to those in the text.
  EXPECT_EQ(layer.states[0].transitions[0].conditions[0].parameter, 1);
  EXPECT_TRUE(layer.states[0].transitions[1].hasExitTime);
  EXPECT_EQ(layer.states[1].clip, -1) << "a clip that does not load plays nothing";
  // Only the link to the parameter is lost. The blend itself stays, with its type and its motion,
  // and -1 marks that no parameter drives it.
  EXPECT_EQ(layer.states[2].blend.parameterX, -1) << "'count' is no float parameter";
  EXPECT_EQ(layer.states[2].blend.type, BlendType::Linear1D);
  EXPECT_EQ(layer.states[2].blend.children.size(), 1u);
}

// A names B before B is declared. Targets can therefore be matched only once the names of all
// states in the layer are known; doing it while reading each state would reject this valid text.
TEST_F(ControllerFileTest, TransitionsMayNameLaterStates) {
  auto c = Parse(R"({"parameters": [{"name": "go", "type": "bool"}], "layers": [{"states": [
    {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "go"}]}]},
    {"name": "B"}]}]})");
  EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  // B is the second state, so the target is index 1.
  EXPECT_EQ(c->layers[0].states[0].transitions[0].target, 1);
}

}  // namespace
}  // namespace tl
