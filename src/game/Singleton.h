#pragma once
// Base of scene components of which exactly one is expected; T is the derived class.
// The instance is found lazily, inactive objects included, and found again once it died.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace game {

std::string TypeDisplayName(const std::type_info& type);

template <class T>
class Singleton : public tl::Behaviour {
 public:
  static T* Instance() {
    if (!_instance) _instance = FindInstance();
    return _instance.Get();
  }

 private:
  static T* FindInstance() {
    std::vector<T*> found = tl::Engine::Current().FindObjectsOfType<T>(true);
    std::string name = TypeDisplayName(typeid(T));
    if (found.empty()) {
      tl::Log::Info("No have Instances type of {}", name);
      return nullptr;
    }
    if (found.size() == 1) return found.front();
    std::string text = "Multiple Instances type of " + name + " | Count - " +
                       std::to_string(found.size()) + "\nSet Instance with name - ";
    for (T* t : found)
      if (t->IsActiveAndEnabled()) {
        tl::Log::Info(text + t->GetObject().Name());
        return t;
      }
    tl::Log::Warning(text + found.front()->GetObject().Name());
    return found.front();
  }

  static inline tl::Ref<T> _instance;
};

}  // namespace game
