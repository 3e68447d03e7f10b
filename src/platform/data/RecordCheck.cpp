/*
 * Turns paths relative to the object being checked into whole field paths and files the problems
 * in the shared report.
 */
#include "platform/data/RecordCheck.h"

#include <algorithm>

namespace tl {

bool RecordCheck::Has(std::string_view member) const {
  return std::find(present_.begin(), present_.end(), member) != present_.end();
}

std::string RecordCheck::PathOf(std::string_view path) const {
  if (where_.field.empty() || path.empty()) return where_.field + std::string(path);
  // "clips[2]" and "length" give "clips[2].length"; "tracks" and "[1].path" give "tracks[1].path",
  // without a dot.
  return where_.field + (path.front() == '[' ? "" : ".") + std::string(path);
}

void RecordCheck::Error(std::string_view path, std::string message) {
  ErrorAt(PathOf(path), std::move(message));
}

void RecordCheck::ErrorAt(std::string wholePath, std::string message) {
  LoadProblem p = where_;
  p.field = std::move(wholePath);
  p.message = std::move(message);
  report_.Error(std::move(p));
}

}  // namespace tl
