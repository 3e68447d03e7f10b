/*
 * Turns the JSON text of an animator controller into an AnimatorController in which names have
 * become indices. Parse makes a ControllerReader for a single read, and its Read walks the
 * document in an order the lookups depend on: parameters first, then layer by layer, and within a
 * layer the states before the transitions. The methods add to the same controller_ and look names
 * up in it, so a name is known once its record has been accepted. Problems go to the report
 * through json_ with the path of the member, and reading goes on with the next piece.
 */
#include "platform/anim/ControllerParser.h"

#include <cmath>

#include "platform/anim/AnimJson.h"

namespace tl {
namespace {

// Meant for one Read: it refers to the caller's resolver without owning it, and stateJson_ points
// into the document that Read keeps on its stack.
class ControllerReader {
 public:
  ControllerReader(std::string_view file, const ClipResolver& clips, LoadReport& report)
      : json_(file, report), clips_(clips) {}

  std::shared_ptr<AnimatorController> Read(std::string_view text, std::string_view name);

 private:
  void ReadParameter(const Json& value, const std::string& path);
  void ReadLayer(const Json& value, const std::string& path);
  void ReadState(const Json& value, const std::string& path, LayerDef& layer);
  void ReadBlend(const Json& value, const std::string& path, StateDef& state);
  void ReadMotion(const Json& value, const std::string& path, BlendTree& tree);
  void ReadTransitions(const Json& owner, const std::string& path, const char* key,
                       const LayerDef& layer, std::vector<Transition>& out);
  bool ReadTransition(const Json& value, const std::string& path, const LayerDef& layer,
                      Transition& t);
  bool ReadCondition(const Json& value, const std::string& path, Condition& c);
  int Clip(const Json& object, const std::string& path);
  int FloatParameter(const Json& object, const std::string& path, const char* key);

  AnimJson json_;
  const ClipResolver& clips_;
  std::shared_ptr<AnimatorController> controller_;
  // Transitions name states that may come later in the file; they are read after all states.
  std::vector<std::pair<const Json*, std::string>> stateJson_;
};

// A missing or empty list of layers is reported, yet the controller is still returned, so callers
// can get one without layers.
std::shared_ptr<AnimatorController> ControllerReader::Read(std::string_view text,
                                                           std::string_view name) {
  // Must outlive the reading of the layers, because stateJson_ keeps pointers into it.
  Json root;
  if (!json_.ParseObject(text, root)) return nullptr;
  controller_ = std::make_shared<AnimatorController>();
  controller_->name = name;
  json_.KnownMembers(root, "", {"type", "parameters", "layers"});
  json_.Kind(root, "AnimatorController");
  // Parameters come before layers: blends, speed parameters and conditions resolve their names
  // against controller_->parameters while the layers are read.
  if (const Json* parameters = json_.Array(root, "", "parameters")) {
    for (size_t i = 0; i < parameters->size(); ++i) {
      ReadParameter((*parameters)[i], AnimJson::Item("parameters", i));
    }
  }
  const Json* layers = json_.Array(root, "", "layers");
  if (!layers || layers->empty()) json_.Error("layers", "a controller needs at least one layer");
  if (layers) {
    for (size_t i = 0; i < layers->size(); ++i)
      ReadLayer((*layers)[i], AnimJson::Item("layers", i));
  }
  // Comes last, when the parameters, clips and layers are complete.
  controller_->Finish();
  return controller_;
}

// A parameter without a usable name or type is left out, and whatever names it later is then
// reported as naming an unknown parameter. A bad default does not drop it.
void ControllerReader::ReadParameter(const Json& value, const std::string& path) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path, {"name", "type", "default"});
  ParameterDef p;
  if (!json_.RequireString(value, path, "name", p.name)) return;
  // The first declaration wins, so the indices already handed out stay valid.
  if (controller_->FindParameter(p.name) >= 0) {
    json_.Error(AnimJson::Member(path, "name"), "'" + p.name + "' is declared twice");
    return;
  }
  // Checked apart from Enum, which accepts an absent member and leaves the value as it was;
  // ReadCondition relies on that for its mode, but a parameter's type has to be written.
  if (!value.contains("type")) {
    json_.Error(AnimJson::Member(path, "type"), "missing");
    return;
  }
  if (!json_.Enum(value, path, "type",
                  {{"float", ParameterType::Float},
                   {"int", ParameterType::Int},
                   {"bool", ParameterType::Bool},
                   {"trigger", ParameterType::Trigger}},
                  p.type)) {
    return;
  }
  // Every type keeps its default in the same float: on is 1 and off is 0 for bools and triggers.
  if (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) {
    bool on = false;
    json_.Bool(value, path, "default", on);
    p.defaultValue = on ? 1.0f : 0.0f;
  } else {
    json_.Float(value, path, "default", p.defaultValue);
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes
    // -3.
    if (p.type == ParameterType::Int) p.defaultValue = std::round(p.defaultValue);
  }
  controller_->parameters.push_back(std::move(p));
}

// Works in two passes: the first collects the states, the second reads their transitions and the
// anyState list, whose targets are indices into the finished list of states.
void ControllerReader::ReadLayer(const Json& value, const std::string& path) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path, {"name", "weight", "mask", "defaultState", "states", "anyState"});
  // The reference stays valid through the method because nothing it calls adds another layer.
  LayerDef& layer = controller_->layers.emplace_back();
  // Stands unless the file gives a name. The number counts the layers kept so far, so the first
  // one is "Layer 0"; an entry that is not an object takes no number.
  layer.name = "Layer " + std::to_string(controller_->layers.size() - 1);
  json_.String(value, path, "name", layer.name);
  json_.Float(value, path, "weight", layer.weight);
  if (const Json* mask = json_.Array(value, path, "mask")) {
    for (size_t i = 0; i < mask->size(); ++i) {
      const Json& m = (*mask)[i];
      if (m.is_string()) {
        layer.maskPaths.push_back(m.get<std::string>());
      } else {
        json_.Error(AnimJson::Item(AnimJson::Member(path, "mask"), i), "expected a bone path");
      }
    }
  }
  // Starts afresh for this layer, so that entry i here belongs to layer.states[i].
  stateJson_.clear();
  std::string statesPath = AnimJson::Member(path, "states");
  const Json* states = json_.Array(value, path, "states");
  if (!states || states->empty()) json_.Error(statesPath, "a layer needs at least one state");
  if (states) {
    for (size_t i = 0; i < states->size(); ++i) {
      ReadState((*states)[i], AnimJson::Item(statesPath, i), layer);
    }
  }
  // The two lists run in parallel because ReadState adds to both or to neither. A rejected state
  // therefore shifts no later state onto the wrong transitions.
  for (size_t i = 0; i < stateJson_.size(); ++i) {
    ReadTransitions(*stateJson_[i].first, stateJson_[i].second, "transitions", layer,
                    layer.states[i].transitions);
  }
  ReadTransitions(value, path, "anyState", layer, layer.anyState);
  std::string defaultState;
  json_.String(value, path, "defaultState", defaultState);
  if (!defaultState.empty()) {
    int index =
        controller_->FindState(static_cast<int>(controller_->layers.size() - 1), defaultState);
    if (index < 0)
      json_.Error(AnimJson::Member(path, "defaultState"), "no state '" + defaultState + "'");
    // An unknown name gives index -1, which becomes 0, so the layer starts in its first state.
    layer.defaultState = std::max(index, 0);
  }
}

// A state is dropped for a missing or repeated name. A problem with its clip, blend or speed keeps
// it, so that transitions to it still find their target.
void ControllerReader::ReadState(const Json& value, const std::string& path, LayerDef& layer) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path,
                     {"name", "clip", "blend", "speed", "speedParameter", "transitions"});
  StateDef state;
  if (!json_.RequireString(value, path, "name", state.name)) return;
  for (const StateDef& other : layer.states) {
    if (other.name == state.name) {
      json_.Error(AnimJson::Member(path, "name"), "'" + state.name + "' is declared twice");
      return;
    }
  }
  // With both present neither is read, and the state stays in the layer without a motion.
  if (value.contains("clip") && value.contains("blend")) {
    json_.Error(path, "has both a clip and a blend; use one");
  } else if (value.contains("clip")) {
    state.clip = Clip(value, path);
  } else if (value.contains("blend")) {
    ReadBlend(value["blend"], AnimJson::Member(path, "blend"), state);
  }
  json_.Float(value, path, "speed", state.speed);
  if (value.contains("speedParameter")) {
    state.speedParameter = FloatParameter(value, path, "speedParameter");
  }
  // These two additions belong together: ReadLayer pairs the lists by index.
  layer.states.push_back(std::move(state));
  stateJson_.emplace_back(&value, path);
}

// The type has to be read first, since it decides whether "y" is needed and whether a motion's
// "at" is a number or a pair. A parameter that does not resolve is stored as -1, which LayerPlayer
// reads as an input of 0.
void ControllerReader::ReadBlend(const Json& value, const std::string& path, StateDef& state) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path, {"type", "x", "y", "motions"});
  BlendTree& tree = state.blend;
  json_.Enum(value, path, "type", {{"1d", BlendType::Linear1D}, {"2d", BlendType::Directional2D}},
             tree.type);
  tree.parameterX = FloatParameter(value, path, "x");
  if (tree.type == BlendType::Directional2D) {
    tree.parameterY = FloatParameter(value, path, "y");
  }
  std::string motionsPath = AnimJson::Member(path, "motions");
  const Json* motions = json_.Array(value, path, "motions");
  if (!motions || motions->empty()) json_.Error(motionsPath, "a blend needs at least one motion");
  if (motions) {
    for (size_t i = 0; i < motions->size(); ++i) {
      ReadMotion((*motions)[i], AnimJson::Item(motionsPath, i), tree);
    }
  }
}

// Adds a motion to the tree only when its clip loaded and its position is valid and not yet taken.
void ControllerReader::ReadMotion(const Json& value, const std::string& path, BlendTree& tree) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path, {"clip", "at"});
  BlendChild child;
  child.clip = Clip(value, path);
  if (child.clip < 0) return;
  std::string atPath = AnimJson::Member(path, "at");
  if (!value.contains("at")) {
    json_.Error(atPath, "missing");
    return;
  }
  // A 1d blend fills just the first number. The second stays 0, so the distance check below works
  // for both types: 1d motions at 0.5 and 2 lie 1.5 apart.
  float at[2] = {0, 0};
  if (tree.type == BlendType::Linear1D) {
    if (!json_.Float(value, path, "at", at[0])) return;
  } else if (!json_.Numbers(value["at"], atPath, 2, at)) {
    return;
  }
  child.position = {at[0], at[1]};
  for (const BlendChild& other : tree.children) {
    // Positions are compared with a small tolerance rather than exactly, and the motion listed
    // first keeps the place.
    if ((other.position - child.position).Length() < 1e-5f) {
      json_.Error(atPath, "another motion already sits here");
      return;
    }
  }
  tree.children.push_back(child);
}

// An absent list is fine and leaves `out` as it is. A transition that fails is skipped and the
// others keep their order, which matters because LayerPlayer takes the first one that is ready.
void ControllerReader::ReadTransitions(const Json& owner, const std::string& path, const char* key,
                                       const LayerDef& layer, std::vector<Transition>& out) {
  const Json* list = json_.Array(owner, path, key);
  if (!list) return;
  std::string listPath = AnimJson::Member(path, key);
  for (size_t i = 0; i < list->size(); ++i) {
    Transition t;
    if (ReadTransition((*list)[i], AnimJson::Item(listPath, i), layer, t)) out.push_back(t);
  }
}

// Returns false when the transition has to be left out. Needs the layer's states to be complete,
// since the target is looked up among them.
bool ControllerReader::ReadTransition(const Json& value, const std::string& path,
                                      const LayerDef& layer, Transition& t) {
  if (!json_.IsObject(value, path)) return false;
  json_.KnownMembers(value, path, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"});
  std::string to;
  if (!json_.RequireString(value, path, "to", to)) return false;
  // State names are unique within the layer, so at most one matches and the loop need not stop
  // early.
  for (size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == to) t.target = static_cast<int>(i);
  }
  if (t.target < 0) {
    json_.Error(AnimJson::Member(path, "to"), "no state '" + to + "' in this layer");
    return false;
  }
  // Presence is recorded apart from the value: an exitTime of 0 is a real exit time, while leaving
  // it out means that the transition waits for its conditions alone.
  t.hasExitTime = value.contains("exitTime");
  t.duration = 0.25f;
  // Stops at the first member that does not read. The conditions below are still read after that,
  // so that their problems are reported in the same run.
  bool ok = json_.Float(value, path, "exitTime", t.exitTime) &&
            json_.Float(value, path, "duration", t.duration) &&
            json_.Float(value, path, "offset", t.offset) &&
            json_.Bool(value, path, "toSelf", t.toSelf);
  std::string conditionsPath = AnimJson::Member(path, "conditions");
  if (const Json* conditions = json_.Array(value, path, "conditions")) {
    for (size_t i = 0; i < conditions->size(); ++i) {
      Condition c;
      if (ReadCondition((*conditions)[i], AnimJson::Item(conditionsPath, i), c)) {
        t.conditions.push_back(c);
      } else {
        // One bad condition drops the whole transition. Keeping it with the conditions that are
        // left would let it fire more easily than the file asks.
        ok = false;
      }
    }
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    json_.Error(path, "needs conditions or an exit time, or it would fire at once every time");
    return false;
  }
  return ok;
}

// Returns false unless the parameter exists, the mode suits its type and the threshold is usable.
// The caller then drops the transition.
bool ControllerReader::ReadCondition(const Json& value, const std::string& path, Condition& c) {
  if (!json_.IsObject(value, path)) return false;
  json_.KnownMembers(value, path, {"parameter", "mode", "value"});
  std::string name;
  if (!json_.RequireString(value, path, "parameter", name)) return false;
  c.parameter = controller_->FindParameter(name);
  if (c.parameter < 0) {
    json_.Error(AnimJson::Member(path, "parameter"), "no parameter '" + name + "'");
    return false;
  }
  ParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
  // The mode used when the file gives none. It suits triggers and bools; a float or int parameter
  // also gets True here, which the switch below rejects, so numeric parameters have to state their
  // mode.
  c.mode = type == ParameterType::Trigger ? ConditionMode::Trigger : ConditionMode::True;
  if (!json_.Enum(value, path, "mode",
                  {{"greater", ConditionMode::Greater},
                   {"less", ConditionMode::Less},
                   {"equals", ConditionMode::Equals},
                   {"notEquals", ConditionMode::NotEquals},
                   {"true", ConditionMode::True},
                   {"false", ConditionMode::False},
                   {"trigger", ConditionMode::Trigger}},
                  c.mode) ||
      !json_.Float(value, path, "value", c.threshold)) {
    return false;
  }
  bool numeric = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less ||
                 c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEquals;
  bool fits = false;
  switch (type) {
    case ParameterType::Float:
      // Equality is not offered for floats, since a value that moves in small steps may jump past
      // the exact number.
      fits = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
      break;
    case ParameterType::Int:
      fits = numeric;
      break;
    case ParameterType::Bool:
      fits = c.mode == ConditionMode::True || c.mode == ConditionMode::False;
      break;
    case ParameterType::Trigger:
      fits = c.mode == ConditionMode::Trigger;
      break;
  }
  if (!fits) {
    json_.Error(AnimJson::Member(path, "mode"), "does not suit parameter '" + name + "'");
    return false;
  }
  // Float accepts a missing member, so the threshold is asked for here. The true, false and
  // trigger modes do without one.
  if (numeric && !value.contains("value")) {
    json_.Error(AnimJson::Member(path, "value"), "missing");
    return false;
  }
  // A threshold of 2.5 is refused because rounding changes it to 3, while 2 passes unchanged.
  if (type == ParameterType::Int && c.threshold != std::round(c.threshold)) {
    json_.Error(AnimJson::Member(path, "value"), "an int parameter compares with whole numbers");
    return false;
  }
  return true;
}

// Returns the clip's index in controller_->clips, adding it on first use, or -1 when the path is
// missing or does not load.
int ControllerReader::Clip(const Json& object, const std::string& path) {
  std::string clipPath;
  if (!json_.RequireString(object, path, "clip", clipPath)) return -1;
  // Calling an empty std::function throws, so without a resolver each clip counts as not loaded
  // and is reported below.
  std::shared_ptr<const AnimationClip> clip = clips_ ? clips_(clipPath) : nullptr;
  if (!clip) {
    json_.Error(AnimJson::Member(path, "clip"), "'" + clipPath + "' could not be loaded");
    return -1;
  }
  auto& list = controller_->clips;
  for (size_t i = 0; i < list.size(); ++i) {
    // Compares the pointers, not the paths: states and motions for which the resolver returns the
    // same object share one index.
    if (list[i] == clip) return static_cast<int>(i);
  }
  list.push_back(std::move(clip));
  return static_cast<int>(list.size() - 1);
}

// Returns the index of the float parameter named by `key`, or -1 after a problem. The member is
// required, so call this for an optional one only after checking that it is there, as ReadState
// does.
int ControllerReader::FloatParameter(const Json& object, const std::string& path, const char* key) {
  std::string name;
  if (!json_.RequireString(object, path, key, name)) return -1;
  int index = controller_->FindParameter(name);
  if (index < 0) {
    json_.Error(AnimJson::Member(path, key), "no parameter '" + name + "'");
  } else if (controller_->parameters[static_cast<size_t>(index)].type != ParameterType::Float) {
    json_.Error(AnimJson::Member(path, key), "'" + name + "' is not a float parameter");
    // Makes a parameter of the wrong type look like a missing one to the caller, so an int or a
    // bool cannot drive a blend or a speed.
    index = -1;
  }
  return index;
}

}  // namespace

// The file name serves twice, as the label in problem messages and as the controller's own name.
std::shared_ptr<AnimatorController> ControllerParser::Parse(std::string_view text,
                                                            std::string_view file,
                                                            const ClipResolver& clips,
                                                            LoadReport& report) {
  return ControllerReader(file, clips, report).Read(text, file);
}

}  // namespace tl
