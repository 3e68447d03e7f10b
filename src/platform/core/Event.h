#pragma once
// Multicast events. Subscribing returns a move-only Connection that unsubscribes when destroyed.
// Dispatch is safe against subscribing and unsubscribing inside a handler: handlers added during
// a dispatch first run on the next one, removed ones stop at once. A subscription bound to an
// owner never runs after the owner died, even if nobody disconnected it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace tl {

namespace detail {
class SlotListBase {
 public:
  virtual ~SlotListBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SlotListBase> list, uint64_t id)
      : list_(std::move(list)), id_(id) {}
  Connection(Connection&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      list_ = std::move(o.list_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::SlotListBase> list_;
  uint64_t id_ = 0;
};

// Several connections held together, dropped together.
class Connections {
 public:
  Connections& operator+=(Connection c) {
    items_.push_back(std::move(c));
    return *this;
  }
  void DisconnectAll() { items_.clear(); }

 private:
  std::vector<Connection> items_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
  // The handler is skipped and dropped once `owner` is destroyed.
  [[nodiscard]] Connection Subscribe(const Object* owner, Handler handler) {
    return Add(std::move(handler), owner ? owner->Life() : nullptr);
  }

  void Invoke(Args... args) const {
    std::shared_ptr<SlotList> list = list_;  // keeps the list alive if the event dies in a handler
    ++list->depth;
    size_t count = list->slots.size();
    for (size_t i = 0; i < count; ++i) {
      Slot& slot = list->slots[i];
      if (slot.id == 0) continue;
      if (slot.owned && !(slot.owner && slot.owner->alive)) {
        slot.id = 0;
        list->dirty = true;
        continue;
      }
      // Copy: the handler may unsubscribe itself, which must not destroy the running function.
      Handler handler = slot.handler;
      handler(args...);
    }
    if (--list->depth == 0 && list->dirty) list->Compact();
  }
  void operator()(Args... args) const { Invoke(args...); }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const Slot& s : list_->slots) n += s.id != 0 && (!s.owned || (s.owner && s.owner->alive));
    return n;
  }
  void Clear() {
    for (Slot& s : list_->slots) s.id = 0;
    list_->dirty = true;
    if (list_->depth == 0) list_->Compact();
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
    std::shared_ptr<LifeToken> owner;
    bool owned;
  };
  struct SlotList : detail::SlotListBase {
    std::vector<Slot> slots;
    uint64_t nextId = 1;
    int depth = 0;
    bool dirty = false;
    void Remove(uint64_t id) override {
      for (Slot& s : slots)
        if (s.id == id) {
          s.id = 0;
          dirty = true;
        }
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
      dirty = false;
    }
  };

  Connection Add(Handler handler, std::shared_ptr<LifeToken> owner) {
    bool owned = owner != nullptr;
    uint64_t id = list_->nextId++;
    list_->slots.push_back({id, std::move(handler), std::move(owner), owned});
    return Connection(list_, id);
  }

  std::shared_ptr<SlotList> list_ = std::make_shared<SlotList>();
};

}  // namespace tl
