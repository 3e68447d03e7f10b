#pragma once
// Keeps the names of the analytics events sent while it lives, instead of writing them out.
#include <memory>
#include <string>
#include <vector>

#include "game/Analytics.h"
#include "game/AnalyticsEvent.h"

namespace game::test {

class RecordedAnalytics {
 public:
  RecordedAnalytics() {
    auto backend = std::make_unique<Backend>();
    backend->names = names_;
    Analytics::SetBackend(std::move(backend));
  }
  ~RecordedAnalytics() { Analytics::SetBackend(nullptr); }

  // The names sent so far that start with `prefix`, in order.
  std::vector<std::string> Names(const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (const std::string& n : *names_)
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }

 private:
  struct Backend : AnalyticsBackend {
    void Send(const AnalyticsEvent& event) override { names->push_back(event.event); }
    std::shared_ptr<std::vector<std::string>> names;
  };
  std::shared_ptr<std::vector<std::string>> names_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace game::test
