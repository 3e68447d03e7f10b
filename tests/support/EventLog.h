#pragma once
// One ordered log of what happened in a test, written by event handlers, callbacks and
// recording behaviours, and compared whole against the expected entries.
#include <algorithm>
#include <concepts>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace tl::test {

class EventLog {
 public:
  using Entries = std::vector<std::string>;

  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  // A callback that writes `entry` each time it runs.
  std::function<void()> Note(std::string entry) {
    return [this, entry = std::move(entry)] { Add(entry); };
  }
  // Writes `entry` each time the event is raised, whatever its arguments.
  template <class... Args>
  void On(Event<Args...>& event, std::string entry) {
    connections_ += event.Subscribe([this, entry = std::move(entry)](Args...) { Add(entry); });
  }
  // Writes what `describe` makes of the arguments each time the event is raised.
  template <class... Args, std::invocable<Args...> Describe>
  void On(Event<Args...>& event, Describe describe) {
    connections_ += event.Subscribe(
        [this, describe = std::move(describe)](Args... args) { Add(describe(args...)); });
  }

  const Entries& entries() const { return entries_; }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::string& back() const { return entries_.back(); }
  const std::string& operator[](size_t i) const { return entries_[i]; }
  void clear() { entries_.clear(); }
  long Count(std::string_view entry) const { return std::count(begin(), end(), entry); }

  friend bool operator==(const EventLog& log, const Entries& expected) {
    return log.entries_ == expected;
  }
  friend void PrintTo(const EventLog& log, std::ostream* os) {
    *os << "{";
    for (size_t i = 0; i < log.size(); ++i) *os << (i ? ", \"" : " \"") << log.entries_[i] << '"';
    *os << " }";
  }

 private:
  Entries entries_;
  Connections connections_;
};

}  // namespace tl::test
