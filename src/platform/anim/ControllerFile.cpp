/*
 * Reads an animator controller in two stages, checking and building. The checks work from the
 * inner records outwards: they drop bad entries and turn names into indices, with transition
 * targets looked up within their layer and parameters across the whole controller.
 * ControllerBuilder then copies what is left into the runtime definitions and loads the clips. The
 * indices are positions in the lists, so states and parameters must be cleaned up before any name
 * is looked up and must keep their order afterwards.
 */
#include "platform/anim/ControllerFile.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationTypes.h"
#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// Erasing shifts the items behind, so this has to run before an index into the list is stored.
template <class T>
void DropUnusable(std::vector<T>& items) {
  std::erase_if(items, [](const T& item) { return !item.usable; });
}

// Gives the first match, or -1. DropRepeatedNames depends on it being the first.
template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// The second of two entries with one name is reported at its name and left out.
template <class T>
void DropRepeatedNames(std::vector<T>& items, RecordCheck& check) {
  for (size_t i = 0; i < items.size(); ++i) {
    // The first holder of a name finds itself, a later one finds the earlier index: in A, B, A the
    // entry at 2 finds 0 and is marked. Erasing waits until after the loop so the indices hold.
    if (IndexByName(items, items[i].name) == static_cast<int>(i)) continue;
    check.ErrorAt(items[i].where + ".name", "'" + items[i].name + "' is declared twice");
    items[i].usable = false;
  }
  DropUnusable(items);
}

void CheckParameter(ControllerParameterFile& p, RecordCheck& c) {
  p.where = c.PathOf("");
  p.usable = c.ReadCleanly();
  // A default of 2.6 becomes 3, so an int parameter starts on a whole number, as its conditions
  // also require.
  if (p.type == ParameterType::Int) p.number = std::round(p.number);
}

// Only notes what was written. Whether the condition is good depends on the parameter's type,
// which ParameterNames::Condition looks up once the whole controller has been read.
void CheckCondition(ConditionFile& condition, RecordCheck& c) {
  condition.where = c.PathOf("");
  condition.ownMode = c.Has("mode");
  condition.hasValue = c.Has("value");
}

void CheckTransition(TransitionFile& t, RecordCheck& c) {
  t.where = c.PathOf("");
  t.hasExitTime = c.Has("exitTime");
  t.usable = c.ReadCleanly();
  if (t.conditions.empty() && !t.hasExitTime) {
    c.Error("", "needs conditions or an exit time, or it would fire at once every time");
    t.usable = false;
  }
}

void CheckLineMotion(LineMotionFile& m, RecordCheck& c) {
  m.where = c.PathOf("");
  m.usable = c.ReadCleanly();
}

void CheckPlaneMotion(PlaneMotionFile& m, RecordCheck& c) {
  m.where = c.PathOf("");
  m.usable = c.ReadCleanly();
  // CheckBlend reads at[0] and at[1] of usable motions without testing the size, so a wrong count
  // has to clear usable here.
  if (m.usable && m.at.size() != 2) {
    c.Error("at", "expected 2 numbers");
    m.usable = false;
  }
}

void CheckBlend(BlendFile& blend, RecordCheck& c) {
  blend.where = c.PathOf("");
  // Both kinds of motion end up in one list of 2D positions; a motion on a line gets y = 0, so the
  // distance test below serves both.
  blend.motions.clear();
  for (const LineMotionFile& m : blend.lineMotions)
    if (m.usable) blend.motions.push_back({m.clip, {m.at, 0}, m.where});
  for (const PlaneMotionFile& m : blend.planeMotions)
    if (m.usable) blend.motions.push_back({m.clip, {m.at[0], m.at[1]}, m.where});
  // Looks at the motions as read, not at the usable ones, so a blend whose motions were all
  // refused does not also get the error for having none.
  bool written = blend.type == BlendType::Linear1D ? !blend.lineMotions.empty()
                                                   : !blend.planeMotions.empty();
  if (!written) c.Error("motions", "a blend needs at least one motion");
  for (size_t i = 0; i < blend.motions.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // The earlier motion keeps the place: with thresholds 0, 1, 1 the third is at distance 0
      // from the second and is removed.
      if ((blend.motions[j].position - blend.motions[i].position).Length() >= 1e-5f) continue;
      c.ErrorAt(blend.motions[i].where + ".at", "another motion already sits here");
      // erase gets the old i, then i steps back so that the outer ++i lands on the motion that
      // moved into the gap. j < i means i is at least 1 here, so it cannot wrap below 0.
      blend.motions.erase(blend.motions.begin() + static_cast<std::ptrdiff_t>(i--));
      break;
    }
  }
}

void CheckState(StateFile& state, RecordCheck& c) {
  state.where = c.PathOf("");
  // A name is enough to keep the state, since transitions may point at it even when its clip or
  // blend is bad.
  state.usable = c.Has("name");
  state.hasClip = c.Has("clip");
  state.hasBlend = c.Has("blend") && !state.blend.where.empty();  // read as a blend
  state.hasSpeedParameter = c.Has("speedParameter");
  if (state.hasClip && state.hasBlend) {
    c.Error("", "has both a clip and a blend; use one");
    // The state stays, with neither clip nor blend.
    state.hasClip = state.hasBlend = false;
  }
  DropUnusable(state.transitions);
}

// Targets name states of the same layer, which may come later in the file.
void FindTargets(std::vector<TransitionFile>& transitions, const LayerFile& layer,
                 RecordCheck& c) {
  for (TransitionFile& t : transitions) {
    t.target = IndexByName(layer.states, t.to);
    if (t.target >= 0) continue;
    c.ErrorAt(t.where + ".to", "no state '" + t.to + "' in this layer");
    t.usable = false;
  }
  DropUnusable(transitions);
}

void CheckLayer(LayerFile& layer, RecordCheck& c) {
  layer.ownName = c.Has("name");
  // States must be final before FindTargets stores indices into them. A transition to a state
  // dropped here is therefore reported as having no such state.
  DropUnusable(layer.states);
  DropRepeatedNames(layer.states, c);
  if (layer.states.empty()) c.Error("states", "a layer needs at least one state");
  for (StateFile& state : layer.states) FindTargets(state.transitions, layer, c);
  FindTargets(layer.anyState, layer, c);
  if (layer.defaultState.empty()) return;
  int index = IndexByName(layer.states, layer.defaultState);
  if (index < 0) c.Error("defaultState", "no state '" + layer.defaultState + "'");
  // An unknown name gives -1, which becomes 0, so the layer starts in its first state.
  layer.defaultIndex = std::max(index, 0);
}

// Checks of names the whole controller knows: the parameters.
class ParameterNames {
 public:
  ParameterNames(const std::vector<ControllerParameterFile>& parameters, RecordCheck& c)
      : parameters_(parameters), c_(c) {}

  // Used for blend axes and speed parameters. An unknown name or a parameter of another type is
  // reported and gives -1; the state or blend that named it is kept.
  int Float(const std::string& name, const std::string& where) {
    int index = IndexByName(parameters_, name);
    if (index < 0) {
      c_.ErrorAt(where, "no parameter '" + name + "'");
    } else if (parameters_[static_cast<size_t>(index)].type != ParameterType::Float) {
      c_.ErrorAt(where, "'" + name + "' is not a float parameter");
      index = -1;
    }
    return index;
  }

  bool Condition(ConditionFile& condition);

 private:
  // A reference, not a copy: the list must not change while this object is in use, which is why
  // CheckController drops parameters before creating it.
  const std::vector<ControllerParameterFile>& parameters_;
  RecordCheck& c_;
};

// Equality is refused for floats and accepted for ints, while bools take only True or False and
// triggers only Trigger. The final return covers a value outside the enumerators.
bool Suits(ConditionMode mode, ParameterType type) {
  bool numeric = mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                 mode == ConditionMode::Equals || mode == ConditionMode::NotEquals;
  switch (type) {
    case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int: return numeric;
    case ParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
    case ParameterType::Trigger: return mode == ConditionMode::Trigger;
  }
  return false;
}

// Fills in parameterIndex and, where none was written, the mode, then stops at the first problem.
// The mode comes before the value because the parameter's type decides both the default mode and
// whether a value is needed.
bool ParameterNames::Condition(ConditionFile& condition) {
  const std::string& name = condition.parameter;
  condition.parameterIndex = IndexByName(parameters_, name);
  if (condition.parameterIndex < 0) {
    c_.ErrorAt(condition.where + ".parameter", "no parameter '" + name + "'");
    return false;
  }
  ParameterType type = parameters_[static_cast<size_t>(condition.parameterIndex)].type;
  // A bool condition without a mode means "is true". A float or int one also gets True, which
  // Suits then refuses, so numeric conditions have to name their mode.
  if (!condition.ownMode)
    condition.mode = type == ParameterType::Trigger ? ConditionMode::Trigger : ConditionMode::True;
  if (!Suits(condition.mode, type)) {
    c_.ErrorAt(condition.where + ".mode", "does not suit parameter '" + name + "'");
    return false;
  }
  bool compares = type == ParameterType::Float || type == ParameterType::Int;
  if (compares && !condition.hasValue) {
    c_.ErrorAt(condition.where + ".value", "missing");
    return false;
  }
  // 2.5 rounds to 3 and is refused; 2 equals its rounding and passes.
  if (type == ParameterType::Int && condition.value != std::round(condition.value)) {
    c_.ErrorAt(condition.where + ".value", "an int parameter compares with whole numbers");
    return false;
  }
  return true;
}

void CheckConditions(std::vector<TransitionFile>& transitions, ParameterNames& names) {
  // Condition is called on the left of && so that it still runs after an earlier failure; the
  // other way round, later conditions would go unchecked and their problems unreported.
  for (TransitionFile& t : transitions)
    for (ConditionFile& condition : t.conditions) t.usable = names.Condition(condition) && t.usable;
  DropUnusable(transitions);
}

void CheckController(ControllerFile& controller, RecordCheck& c) {
  // Parameters are settled first because the loops below store indices into this list.
  DropUnusable(controller.parameters);
  DropRepeatedNames(controller.parameters, c);
  if (controller.layers.empty()) c.Error("layers", "a controller needs at least one layer");
  ParameterNames names(controller.parameters, c);
  for (LayerFile& layer : controller.layers) {
    for (StateFile& state : layer.states) {
      if (state.hasSpeedParameter)
        state.speedIndex = names.Float(state.speedParameter, state.where + ".speedParameter");
      if (state.hasBlend) {
        BlendFile& blend = state.blend;
        blend.parameterX = names.Float(blend.x, blend.where + ".x");
        // A 1D blend has no second axis, so its parameterY is left as it is.
        if (blend.type == BlendType::Directional2D)
          blend.parameterY = names.Float(blend.y, blend.where + ".y");
      }
      CheckConditions(state.transitions, names);
    }
    // Dropping transitions here does not disturb targets found earlier, since those index states.
    CheckConditions(layer.anyState, names);
  }
}

// Builds the controller from the checked file; clips load here, each once.
class ControllerBuilder {
 public:
  ControllerBuilder(std::string_view file, const ClipResolver& clips, LoadReport& report)
      : file_(file), clips_(clips), report_(report) {}

  std::shared_ptr<AnimatorController> Build(const ControllerFile& data);

 private:
  LayerDef Layer(const LayerFile& file, size_t index);
  StateDef State(const StateFile& file);
  int Clip(const std::string& path, const std::string& where);

  std::string file_;
  // This and the report are held by reference and must outlive the builder; Read uses the builder
  // within a single expression.
  const ClipResolver& clips_;
  LoadReport& report_;
  std::shared_ptr<AnimatorController> controller_;
};

std::vector<Transition> Transitions(const std::vector<TransitionFile>& files) {
  std::vector<Transition> out;
  for (const TransitionFile& file : files) {
    // The reference is valid only until the next emplace_back may move the elements, so it is
    // filled within this pass.
    Transition& t = out.emplace_back();
    t.target = file.target;
    for (const ConditionFile& c : file.conditions)
      t.conditions.push_back({c.parameterIndex, c.mode, c.value});
    t.hasExitTime = file.hasExitTime;
    t.exitTime = file.exitTime;
    t.duration = file.duration;
    t.offset = file.offset;
    t.toSelf = file.toSelf;
  }
  return out;
}

std::shared_ptr<AnimatorController> ControllerBuilder::Build(const ControllerFile& data) {
  // Has to exist before the layers are built, because Clip adds to its clip list while they are.
  controller_ = std::make_shared<AnimatorController>();
  controller_->name = file_;
  // One entry for each checked parameter, in the same order, so the indices stored by the checks
  // fit this list as well.
  for (const ControllerParameterFile& p : data.parameters) {
    bool isNumber = p.type == ParameterType::Float || p.type == ParameterType::Int;
    // All types share one float: numbers go in as they are, while a bool or trigger becomes 1 when
    // on and 0 when off.
    controller_->parameters.push_back({p.name, p.type, isNumber ? p.number : p.on ? 1.0f : 0.0f});
  }
  for (size_t i = 0; i < data.layers.size(); ++i)
    controller_->layers.push_back(Layer(data.layers[i], i));
  // Comes last, once parameters, layers and clips are all in place.
  controller_->Finish();
  return controller_;
}

LayerDef ControllerBuilder::Layer(const LayerFile& file, size_t index) {
  LayerDef layer;
  // Counted from 0, so an unnamed second layer becomes "Layer 1".
  layer.name = file.ownName ? file.name : "Layer " + std::to_string(index);
  layer.weight = file.weight;
  layer.maskPaths = file.mask;
  // None is skipped or reordered, because transition targets and defaultIndex are positions in
  // this list.
  for (const StateFile& state : file.states) layer.states.push_back(State(state));
  layer.defaultState = file.defaultIndex;
  layer.anyState = Transitions(file.anyState);
  return layer;
}

StateDef ControllerBuilder::State(const StateFile& file) {
  StateDef state;
  state.name = file.name;
  // A clip that fails to load leaves -1 here and the state is kept.
  if (file.hasClip) state.clip = Clip(file.clip, file.where + ".clip");
  if (file.hasBlend) {
    const BlendFile& blend = file.blend;
    state.blend.type = blend.type;
    state.blend.parameterX = blend.parameterX;
    state.blend.parameterY = blend.parameterY;
    for (const BlendMotionFile& m : blend.motions) {
      int clip = Clip(m.clip, m.where + ".clip");
      // Unlike a state's own clip, a blend child that fails to load is left out, so the children
      // hold only valid clip indices.
      if (clip >= 0) state.blend.children.push_back({clip, m.position});
    }
  }
  state.speed = file.speed;
  state.speedParameter = file.speedIndex;
  state.transitions = Transitions(file.transitions);
  return state;
}

// Asks the resolver on each mention of a clip, but lists each returned object once. Mentions that
// resolve to A, B, A give 0, 1, 0. A failed load is reported at `where` and gives -1.
int ControllerBuilder::Clip(const std::string& path, const std::string& where) {
  std::shared_ptr<const AnimationClip> clip = clips_ ? clips_(path) : nullptr;
  if (!clip) {
    report_.Error({file_, "", "AnimatorController", where, "'" + path + "' could not be loaded"});
    return -1;
  }
  auto& list = controller_->clips;
  // Compares the pointers, not the paths: two paths that resolve to the same object share an
  // index.
  auto known = std::find(list.begin(), list.end(), clip);
  if (known != list.end()) return static_cast<int>(known - list.begin());
  list.push_back(std::move(clip));
  return static_cast<int>(list.size() - 1);
}

}  // namespace

void ControllerParameterFile::Describe(Fields<ControllerParameterFile>& f) {
  using P = ControllerParameterFile;
  f.Field("name", &P::name).Required();
  f.Field("type", &P::type).Required();
  // "default" is bound twice, and the type picks the member: a number for float and int, a flag
  // for bool and trigger.
  f.Field("default", &P::number).When(&P::type, {ParameterType::Float, ParameterType::Int});
  f.Field("default", &P::on).When(&P::type, {ParameterType::Bool, ParameterType::Trigger});
  f.Check(CheckParameter);
}

void ConditionFile::Describe(Fields<ConditionFile>& f) {
  f.Field("parameter", &ConditionFile::parameter).Required();
  f.Field("mode", &ConditionFile::mode);
  f.Field("value", &ConditionFile::value);
  f.Check(CheckCondition);
}

void TransitionFile::Describe(Fields<TransitionFile>& f) {
  f.Field("to", &TransitionFile::to).Required();
  f.Field("conditions", &TransitionFile::conditions).DropsBad();
  f.Field("exitTime", &TransitionFile::exitTime);
  f.Field("duration", &TransitionFile::duration);
  f.Field("offset", &TransitionFile::offset);
  f.Field("toSelf", &TransitionFile::toSelf);
  f.Check(CheckTransition);
}

void LineMotionFile::Describe(Fields<LineMotionFile>& f) {
  f.Field("clip", &LineMotionFile::clip).Required();
  f.Field("at", &LineMotionFile::at).Required();
  f.Check(CheckLineMotion);
}

void PlaneMotionFile::Describe(Fields<PlaneMotionFile>& f) {
  f.Field("clip", &PlaneMotionFile::clip).Required();
  f.Field("at", &PlaneMotionFile::at).Required();
  f.Check(CheckPlaneMotion);
}

void BlendFile::Describe(Fields<BlendFile>& f) {
  f.Field("type", &BlendFile::type);
  f.Field("x", &BlendFile::x).Required();
  f.Field("y", &BlendFile::y).When(&BlendFile::type, {BlendType::Directional2D}).Required();
  // "motions" is also bound twice, because `at` is a single number on a line and a list of two in
  // the plane.
  f.Field("motions", &BlendFile::lineMotions).When(&BlendFile::type, {BlendType::Linear1D});
  f.Field("motions", &BlendFile::planeMotions).When(&BlendFile::type, {BlendType::Directional2D});
  f.Check(CheckBlend);
}

void StateFile::Describe(Fields<StateFile>& f) {
  f.Field("name", &StateFile::name).Required();
  // Neither clip nor blend is required; CheckState refuses only having both.
  f.Field("clip", &StateFile::clip);
  f.Field("blend", &StateFile::blend);
  f.Field("speed", &StateFile::speed);
  f.Field("speedParameter", &StateFile::speedParameter);
  f.Field("transitions", &StateFile::transitions).DropsBad();
  f.Check(CheckState);
}

void LayerFile::Describe(Fields<LayerFile>& f) {
  f.Field("name", &LayerFile::name);
  f.Field("weight", &LayerFile::weight);
  f.Field("mask", &LayerFile::mask).DropsBad();
  f.Field("defaultState", &LayerFile::defaultState);
  f.Field("states", &LayerFile::states).DropsBad();
  f.Field("anyState", &LayerFile::anyState).DropsBad();
  f.Check(CheckLayer);
}

void ControllerFile::Describe(Fields<ControllerFile>& f) {
  f.Field("parameters", &ControllerFile::parameters).DropsBad();
  f.Field("layers", &ControllerFile::layers).DropsBad();
  f.Check(CheckController);
}

std::shared_ptr<AnimatorController> ControllerFile::Read(std::string_view text,
                                                         std::string_view file,
                                                         const ClipResolver& clips,
                                                         LoadReport& report) {
  RegisterAnimationFileRecords();
  ControllerFile data;
  // Other outcomes go on to the builder, so a file with reported problems still yields a
  // controller made from what the checks kept.
  if (RecordJson::ReadOutcome(text, data, report, std::string(file)) ==
      RecordJson::Outcome::NotAnObject)
    return nullptr;
  return ControllerBuilder(file, clips, report).Build(data);
}

}  // namespace tl
