/*
 * Formats each problem as one line of text, which serves both the log and the search in Mentions.
 */
#include "platform/data/LoadReport.h"

#include "platform/core/Log.h"

namespace tl {

std::string LoadProblem::ToString() const {
  std::string s = file;
  if (!objectPath.empty()) s += ": object '" + objectPath + "'";
  if (!component.empty()) s += ": component '" + component + "'";
  if (!field.empty()) s += ": field '" + field + "'";
  return s + ": " + message;
}

void LoadReport::Error(LoadProblem problem) {
  // Logged before the move below, which empties the problem.
  if (log_) Log::Error(problem.ToString());
  problems_.push_back(std::move(problem));
}

bool LoadReport::Mentions(std::string_view fragment) const {
  // Searches the formatted line, so file names and labels match too.
  for (auto& p : problems_)
    if (p.ToString().find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace tl
