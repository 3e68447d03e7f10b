#pragma once
// Collects what went wrong while loading data, each problem naming file, object path,
// component and field, and logs it as it comes.
#include <string>
#include <vector>

namespace tl {

struct LoadProblem {
  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;
  std::string message;
  std::string ToString() const;
};

class LoadReport {
 public:
  LoadReport() = default;
  // Collects without logging, for a caller that sums the problems up in a line of its own.
  static LoadReport Quiet() {
    LoadReport report;
    report.log_ = false;
    return report;
  }

  void Error(LoadProblem problem);
  const std::vector<LoadProblem>& Problems() const { return problems_; }
  bool Ok() const { return problems_.empty(); }
  bool Mentions(std::string_view fragment) const;

 private:
  std::vector<LoadProblem> problems_;
  bool log_ = true;
};

}  // namespace tl
