#pragma once
// One segment of the railway, made of a few part meshes built one by one from its start
// outward. Unbuilt parts show a faint, slightly shrunken ghost of the track.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"

namespace tl {
class Material;
class MeshRenderer;
class Transform;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Waypath;

class Rails : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<Rails>& f);

  float Length() const { return _lenght; }
  int PartsCount() const { return _partsCount; }
  bool Active() const { return _active; }
  int ActiveParts() const { return _activeParts; }

  // Orders the parts by their distance from the segment's start on the path.
  void Initialize(Waypath& waypath, float startDistance);
  void SetInvisible();
  void BuildPart();
  // The part that the id-th delivered piece becomes; null past the last part.
  tl::Transform* GetRailsPart(int id) const;

 private:
  // A part mesh with the detail meshes below it, which share its look.
  struct Part {
    tl::Ref<tl::MeshRenderer> renderer;
    std::vector<tl::Ref<tl::MeshRenderer>> details;
    std::vector<std::vector<tl::AssetRef<tl::Material>>> builtLooks;  // part first, then details
  };
  void SetLook(Part& part, bool built);

  float _lenght = 8;
  tl::AssetRef<tl::Material> _invisibleMaterial;
  int _partsCount = 4;
  bool _active = false;
  std::vector<Part> _parts;
  tl::AssetRef<tl::Material> _baseMaterial;
  int _activeParts = 0;
};

}  // namespace game
