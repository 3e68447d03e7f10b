#pragma once
// The type registry written out as a reference for designers: every component and record with
// its fields (name, type, default, allowed values) and the methods data may call by name.
#include <string>

namespace tl {

class TypeCatalog {
 public:
  // Markdown, in registration order, so the same registry always gives the same text.
  static std::string Markdown();
};

}  // namespace tl
