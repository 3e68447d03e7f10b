/*
 * Feeds JSON text to ControllerParser and checks both outcomes: the controller built from good
 * input, and the first problem reported for bad input. The tests go through one fixture helper,
 * which empties the shared report, then parses with a resolver over two prepared clips. A test
 * therefore has to read the report before it parses again. Names in the JSON come out as indices
 * into the controller's own lists, so the expected numbers follow the order of declaration in each
 * text.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/ControllerParser.h"

namespace tl {
namespace {

class ControllerParserTest : public ::testing::Test {
 protected:
  // Only these two names resolve, each with a clip for a single bone. The bad-input table relies
  // on that: its state asks for "Walk", which was never added, to get a clip that cannot be
  // loaded.
  void SetUp() override {
    shelf.Add(test::HoldClip("Idle", 1, true, 0, "Hips"));
    shelf.Add(test::HoldClip("Run", 1, true, 0, "Hips/Spine"));
  }
  // The report is replaced before parsing, so problems from an earlier call cannot stay at the
  // front of the list. The table test depends on this, because it parses many texts in a row and
  // looks at entry 0 each time.
  std::shared_ptr<AnimatorController> Parse(std::string_view json) {
    report = LoadReport();
    return ControllerParser::Parse(json, "Soldier.controller.json", shelf.Resolver(), report);
  }

  test::ClipShelf shelf;
  LoadReport report;
};

// One valid text that uses most features together, so that indices are checked across lists:
// states point at parameters, layers at states, and masks at bones.
TEST_F(ControllerParserTest, ReadsParametersLayersStatesAndBlendTrees) {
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
  // Stops the test here on a null result, since the checks below dereference the controller.
  ASSERT_TRUE(c);
  EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  ASSERT_EQ(c->parameters.size(), 5u);
  // Defaults are held as floats whatever the declared type: the int 3 becomes 3.0 and the bool
  // true becomes 1.0.
  EXPECT_EQ(c->parameters[2].defaultValue, 3.0f);
  EXPECT_EQ(c->parameters[3].defaultValue, 1.0f);
  ASSERT_EQ(c->layers.size(), 2u);
  const LayerDef& base = c->layers[0];
  // "Move" is the second state listed, so the default is index 1 and not simply the first state.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(base.states[0].speed, 2.0f);
  // An index into the parameters: "InputVertical" is declared second, hence 1. The blend's y axis
  // below resolves to the same number.
  EXPECT_EQ(base.states[0].speedParameter, 1);
  const StateDef& move = base.states[1];
  // -1 marks a state without a clip of its own; this one plays its blend tree instead.
  EXPECT_EQ(move.clip, -1);
  EXPECT_EQ(move.blend.children.size(), 2u);
  EXPECT_EQ(move.blend.parameterY, 1);
  ASSERT_EQ(move.transitions.size(), 1u);
  const Transition& t = move.transitions[0];
  EXPECT_TRUE(t.hasExitTime);
  EXPECT_EQ(t.exitTime, 0.5f);
  EXPECT_EQ(t.duration, 0.25f);  // the default cross-fade
  EXPECT_EQ(t.offset, 0.25f);
  // The JSON gives no mode for this condition. The parameter "die" is a trigger, so the mode
  // follows from its type.
  EXPECT_EQ(t.conditions[0].mode, ConditionMode::Trigger);
  ASSERT_EQ(base.anyState.size(), 1u);
  EXPECT_TRUE(base.anyState[0].toSelf);
  // Two clips shared by both states, one bone each; the mask covers the spine only.
  EXPECT_EQ(c->clips.size(), 2u);
  // The bone list holds each path once, and its order matters because masks are laid out along it.
  EXPECT_EQ(c->bonePaths, (std::vector<std::string>{"Hips", "Hips/Spine"}));
  // One entry per bone path, in the same order: "Hips" is not in the mask and gives 0,
  // "Hips/Spine" is listed and gives 1.
  EXPECT_EQ(c->layers[1].mask, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(c->layers[1].weight, 0.25f);
  // A state with neither clip nor blend is accepted and also carries -1.
  EXPECT_EQ(c->layers[1].states[0].clip, -1);
}

// Each case pairs a faulty text with the field path and message expected from it. The path counts
// array entries from zero, so the second state of the first layer is layers[0].states[1].
TEST_F(ControllerParserTest, ProblemsNameTheFileAndTheField) {
  // Declares one parameter each of type float, bool and int, so that a case can pick one that does
  // not suit its use. The trailing comma lets the "layers" key follow directly.
  const std::string params = R"("parameters": [{"name": "f", "type": "float"},
                                               {"name": "b", "type": "bool"},
                                               {"name": "i", "type": "int"}], )";
  // Wraps the given states in a single layer, which is why the paths expected from these cases
  // start with layers[0].states.
  auto layer = [&](const std::string& states) {
    return "{" + params + R"("layers": [{"states": [)" + states + "]}]}";
  };
  struct Case {
    std::string json;
    const char* field;
    const char* message;  // its start
  };
  // The rest of each text is kept valid enough for the intended problem to come first. For
  // example, the transition to the unknown state "B" has an exit time, so it is not reported for
  // lacking conditions.
  const Case cases[] = {
      {R"({"layers": []})", "layers", "a controller needs at least one layer"},
      {R"({"parameters": [{"name": "x"}], "layers": [{"states": [{"name": "A"}]}]})",
       "parameters[0].type", "missing"},
      {R"({"parameters": [{"name": "x", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
       "parameters[0].type", "'double' is not one of: float, int, bool, trigger"},
      {R"({"parameters": [{"name": "x", "type": "int"}, {"name": "x", "type": "int"}],
           "layers": [{"states": [{"name": "A"}]}]})",
       "parameters[1].name", "'x' is declared twice"},
      {R"({"layers": [{"states": []}]})", "layers[0].states", "a layer needs at least one state"},
      {layer(R"({"name": "A"}, {"name": "A"})"), "layers[0].states[1].name",
       "'A' is declared twice"},
      {layer(R"({"name": "A", "clip": "Walk"})"), "layers[0].states[0].clip",
       "'Walk' could not be loaded"},
      {layer(R"({"name": "A", "clip": "Idle", "blend": {}})"), "layers[0].states[0]",
       "has both a clip and a blend"},
      {layer(R"({"name": "A", "speedParameter": "b"})"), "layers[0].states[0].speedParameter",
       "'b' is not a float parameter"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "nope", "motions": [
                   {"clip": "Idle", "at": [0, 0]}]}})"),
       "layers[0].states[0].blend.y", "no parameter 'nope'"},
      {layer(R"({"name": "A", "blend": {"x": "f", "y": "f", "motions": [
                   {"clip": "Idle", "at": [0, 1]}, {"clip": "Run", "at": [0, 1]}]}})"),
       "layers[0].states[0].blend.motions[1].at", "another motion already sits here"},
      {layer(R"({"name": "A", "blend": {"type": "1d", "x": "f", "motions": [
                   {"clip": "Idle", "at": [0, 1]}]}})"),
       "layers[0].states[0].blend.motions[0].at", "expected a number"},
      {layer(R"({"name": "A", "transitions": [{"to": "B", "exitTime": 1}]})"),
       "layers[0].states[0].transitions[0].to", "no state 'B' in this layer"},
      {layer(R"({"name": "A", "transitions": [{"to": "A"}]})"),
       "layers[0].states[0].transitions[0]", "needs conditions or an exit time"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "f", "mode": "equals", "value": 1}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].mode", "does not suit parameter 'f'"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "i", "mode": "greater"}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].value", "missing"},
      {layer(R"({"name": "A", "transitions": [{"to": "A", "conditions": [
                   {"parameter": "i", "mode": "equals", "value": 1.5}]}]})"),
       "layers[0].states[0].transitions[0].conditions[0].value", "an int parameter compares"},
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
    Parse(c.json);
    // Has to be an ASSERT, because the next line takes the first problem and an empty list has
    // none.
    ASSERT_FALSE(report.Ok()) << c.json;
    const LoadProblem& p = report.Problems()[0];
    EXPECT_EQ(p.file, "Soldier.controller.json");
    EXPECT_EQ(p.field, c.field) << c.json;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the rest of the message may vary.
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << "got: " << p.message << "\nfor " << c.json;
  }
}

// State "A" is read before "B" has appeared, so a target name can be resolved only once the names
// of all states in the layer are known. The result is B's index, 1.
TEST_F(ControllerParserTest, TransitionsMayNameLaterStates) {
  auto c = Parse(R"({"parameters": [{"name": "go", "type": "bool"}], "layers": [{"states": [
    {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "go"}]}]},
    {"name": "B"}]}]})");
  EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  EXPECT_EQ(c->layers[0].states[0].transitions[0].target, 1);
}

}  // namespace
}  // namespace tl
