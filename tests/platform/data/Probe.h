/*
 * Gives the data tests a component that can be loaded, cloned and called by name, with a nested
 * record, an enumeration and a subclass. The Describe functions tie JSON names to members and
 * methods, and RegisterProbeTypes makes the types known, so it has to run before a file that names
 * them is loaded. Tests then read the members to see what was loaded.
 */
#pragma once
// A component with a field of every kind the data layer reads, for the data tests.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"

namespace tl::test {

enum class Mood { Calm, Angry };

struct Entry {
  // The initial values are what an entry keeps when a file leaves the field out.
  int count = 1;
  float delay = 0.5f;
  TemplateRef prefab;
  static void Describe(Fields<Entry>& f) {
    f.Field("count", &Entry::count).Field("delay", &Entry::delay).Field("prefab", &Entry::prefab);
  }
};

class Probe : public Behaviour {
 public:
  bool flag = false;
  int count = 3;
  float speed = 1.5f;
  std::string label = "none";
  Vec3 offset;
  Quat turn;
  Color tint;
  Mood mood = Mood::Calm;
  Ref<SceneObject> target;
  Ref<Probe> peer;
  std::vector<Ref<Probe>> peers;
  TemplateRef spawn;
  std::vector<int> numbers;
  std::vector<Entry> entries;

  // These two counters are not in Describe, so no file can set them. They show how often hooks and
  // methods ran.
  int created = 0;
  int calls = 0;
  void OnCreate() override { ++created; }
  void Ping() { ++calls; }
  void Add(int v) { calls += v; }

  static void Describe(Fields<Probe>& f) {
    f.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("mood", &Probe::mood)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("peers", &Probe::peers)
        .Field("spawn", &Probe::spawn)
        .Field("numbers", &Probe::numbers)
        .Field("entries", &Probe::entries)
        .Method("Ping", &Probe::Ping)
        .Method("Add", &Probe::Add);
  }
};

class ProbeChild : public Probe {
 public:
  float extra = 0;
  static void Describe(Fields<ProbeChild>& f) {
    // A view of the child's list as one of Probe, so Probe::Describe can add the inherited fields
    // and methods to it.
    Fields<Probe> base = f.AsBase<Probe>();
    Probe::Describe(base);
    f.Field("extra", &ProbeChild::extra);
  }
};

inline void RegisterProbeTypes() {
  Types::Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  Types::Record<Entry>("Entry");
  Types::Component<Probe>("Probe");
  Types::Component<ProbeChild>("ProbeChild");
}

}  // namespace tl::test
