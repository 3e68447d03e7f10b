#include "platform/data/RecordJson.h"

#include "platform/data/JsonFields.h"
#include "platform/data/Types.h"

namespace tl {

std::string RecordJson::Write(std::type_index type, const void* record) {
  const TypeInfo* info = Types::Find(type);
  if (!info) return "{}";
  return json::WriteFields(*info, record, false).dump();
}

bool RecordJson::Read(std::type_index type, std::string_view text, void* record,
                      LoadReport& report, const std::string& source) {
  const TypeInfo* info = Types::Find(type);
  if (!info) {
    report.Error({source, "", "", "", std::string("the type ") + type.name() + " is not registered"});
    return false;
  }
  json::Json j;
  std::string error;
  if (!json::ParseText(text, j, error)) {
    report.Error({source, "", info->name, "", error});
    return false;
  }
  if (!j.is_object()) {
    report.Error({source, "", info->name, "", "expected a JSON object"});
    return false;
  }
  size_t before = report.Problems().size();
  json::ReadContext ctx{report, {source, "", info->name, "", ""}, nullptr};
  json::ReadFields(j, *info, record, ctx);
  return report.Problems().size() == before;
}

}  // namespace tl
