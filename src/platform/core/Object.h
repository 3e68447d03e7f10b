#pragma once
// Base of everything that lives in a scene: scene objects and their components.
// Its lifetime token lets references see that it was destroyed.
#include <memory>

namespace tl {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<LifeToken>& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace tl
