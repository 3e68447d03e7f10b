#pragma once
// What a type's check sees while its data is read: which members the data gave, and where to
// report a problem so that it names the file, the object and the field like any other.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadReport.h"

namespace tl {

class RecordCheck {
 public:
  RecordCheck(LoadReport& report, LoadProblem where, std::vector<std::string> present,
              size_t problemsBefore)
      : report_(report),
        where_(std::move(where)),
        present_(std::move(present)),
        problemsBefore_(problemsBefore) {}

  // The data wrote this member (a default left in place reads the same as one written).
  bool Has(std::string_view member) const;
  // Nothing in this object (its members and the records below it) was reported so far.
  bool ReadCleanly() const { return report_.Problems().size() == problemsBefore_; }
  // `path` below this object ("length", "tracks[1].path"); "" for the object itself.
  void Error(std::string_view path, std::string message);
  // The whole path of `path` below this object; kept by a record, it lets the check of an
  // object above report at the record even after bad entries before it were left out.
  std::string PathOf(std::string_view path) const;
  void ErrorAt(std::string wholePath, std::string message);

 private:
  LoadReport& report_;
  LoadProblem where_;
  std::vector<std::string> present_;
  size_t problemsBefore_;
};

}  // namespace tl
