#pragma once
// Private to the data layer and the store: field values to and from JSON.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/data/LoadReport.h"
#include "platform/data/TypeInfo.h"

namespace tl::json {

using Json = nlohmann::ordered_json;

// A reference met while reading; resolved once the whole tree exists.
struct PendingRef {
  void* field;
  const FieldType* type;
  std::string path;
  LoadProblem where;
};

struct ReadContext {
  LoadReport& report;
  LoadProblem where;                        // file, object and component being read
  std::vector<PendingRef>* refs = nullptr;  // null where references are not allowed
};

bool ReadValue(const Json& j, const FieldType& type, void* value, ReadContext& ctx);
// Reads the members of `j` named like fields of `info`; unknown members are errors.
// `skip` names members that belong to the caller (such as "type").
void ReadFields(const Json& j, const TypeInfo& info, void* object, ReadContext& ctx,
                std::initializer_list<const char*> skip = {});

Json WriteValue(const FieldType& type, const void* value);
// Every field in declaration order, or only those that differ from the type's prototype.
Json WriteFields(const TypeInfo& info, const void* object, bool onlyChanged);

// Parses a file; problems (missing file, syntax error with line and column) go to the report.
bool ParseFile(const std::string& path, Json& out, LoadReport& report);
bool ParseText(std::string_view text, Json& out, std::string& error);
// An integer within the range of int, or a number within the range of float; false otherwise
// (outside numbers are never wrapped or turned into infinity).
bool ReadInt(const Json& j, int& out);
bool ReadFloat(const Json& j, float& out);
// A float written in its shortest form (0.1f as 0.1, not 0.100000001).
Json FloatValue(float f);

}  // namespace tl::json
