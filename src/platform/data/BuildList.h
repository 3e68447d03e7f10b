#pragma once
// The project's build list (assets/Settings/build.json): the scenes the game may load, by
// number in this order. Read through its field list.
#include <string>
#include <vector>

#include "platform/data/LoadReport.h"

namespace tl {

template <class T>
class Fields;

struct BuildList {
  std::vector<std::string> scenes;

  static void Describe(Fields<BuildList>& fields);
  // Registers the record, once; the reader calls it too.
  static void Register();
  // False when the file has any problem or names no scene; paths that are not text are left out.
  static bool Read(const std::string& path, BuildList& list, LoadReport& report);
};

}  // namespace tl
