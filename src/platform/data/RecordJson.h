#pragma once
// Plain records to and from JSON text: public fields in declaration order, 3-vectors as
// {"x", "y", "z"}, lists as arrays. Members missing from the text keep their defaults. Designer
// files (clips, controllers, sound descriptions, the layer table) are records read this way:
// their hints and checks report each problem with the file and the field's path.
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/data/LoadReport.h"

namespace tl {

class RecordJson {
 public:
  template <class T>
  static std::string Write(const T& record) {
    return Write(typeid(T), &record);
  }
  enum class Outcome { Clean, WithProblems, NotAnObject };

  // False when the text is not JSON or holds values of wrong types; `report` says what.
  template <class T>
  static bool Read(std::string_view text, T& record, LoadReport& report,
                   const std::string& source = "record") {
    return Read(typeid(T), text, &record, report, source) == Outcome::Clean;
  }
  // The same, telling a text that held no object at all from one with problems in its fields.
  template <class T>
  static Outcome ReadOutcome(std::string_view text, T& record, LoadReport& report,
                             const std::string& source) {
    return Read(typeid(T), text, &record, report, source);
  }
  // The same from a file, which names every problem.
  template <class T>
  static bool ReadFile(const std::string& path, T& record, LoadReport& report) {
    return ReadFile(typeid(T), path, &record, report) == Outcome::Clean;
  }

 private:
  static std::string Write(std::type_index type, const void* record);
  static Outcome Read(std::type_index type, std::string_view text, void* record,
                      LoadReport& report, const std::string& source);
  static Outcome ReadFile(std::type_index type, const std::string& path, void* record,
                       LoadReport& report);
};

}  // namespace tl
