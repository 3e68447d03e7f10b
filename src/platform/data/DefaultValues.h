#pragma once
// Designer files that spell out a value equal to its type's default: harmless today, but a
// later change of the default then misses that file. The validator warns about them.
#include <string>
#include <vector>

#include "platform/data/LoadReport.h"

namespace tl {

// The component fields of a template or scene file whose value equals the default of their
// type. Objects made from another template are passed over: their values override that
// template's, which may differ from the type's default.
std::vector<LoadProblem> FieldsAtDefault(const std::string& file);

}  // namespace tl
