/*
 * Looks up a type's field list by type_index and uses it to convert between records and JSON text.
 * ReadFile loads the bytes and passes them to Read, with the path as the source named in problems.
 * Read parses, checks for an object, then fills the fields in place.
 */
#include "platform/data/RecordJson.h"

#include <fstream>
#include <sstream>

#include "platform/data/JsonFields.h"
#include "platform/data/Types.h"

namespace tl {

std::string RecordJson::Write(std::type_index type, const void* record) {
  const TypeInfo* info = Types::Find(type);
  if (!info) return "{}";
  // Passing false writes the fields that still hold their defaults too.
  return json::WriteFields(*info, record, false).dump();
}

RecordJson::Outcome RecordJson::Read(std::type_index type, std::string_view text, void* record,
                                     LoadReport& report, const std::string& source) {
  const TypeInfo* info = Types::Find(type);
  // An unregistered type also ends as NotAnObject, as does a file that cannot be opened; the
  // record is untouched.
  if (!info) {
    report.Error({source, "", "", "", std::string("the type ") + type.name() + " is not registered"});
    return Outcome::NotAnObject;
  }
  json::Json j;
  std::string error;
  if (!json::ParseText(text, j, error)) {
    report.Error({source, "", info->name, "", error});
    return Outcome::NotAnObject;
  }
  if (!j.is_object()) {
    report.Error({source, "", info->name, "", "expected a JSON object"});
    return Outcome::NotAnObject;
  }
  // The report may already hold problems from earlier reads, so only growth from here on counts. A
  // wrong "type" adds one, yet the fields are still read.
  size_t before = report.Problems().size();
  // A file may say what it holds, as assets do; said wrongly, it was likely loaded by mistake.
  if (auto kind = j.find("type"); kind != j.end() && *kind != info->name)
    report.Error({source, "", info->name, "type",
                  (kind->is_string() ? "'" + kind->get<std::string>() + "'" : kind->dump()) +
                      " here, but this is read as " + info->name});
  // The null refs pointer means references are not allowed in plain records.
  json::ReadContext ctx{report, {source, "", info->name, "", ""}, nullptr};
  // "type" was handled above; unless skipped, it could be reported as an unknown member.
  json::ReadFields(j, *info, record, ctx, {"type"});
  return report.Problems().size() == before ? Outcome::Clean : Outcome::WithProblems;
}

RecordJson::Outcome RecordJson::ReadFile(std::type_index type, const std::string& path,
                                         void* record, LoadReport& report) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.Error({path, "", "", "", "cannot open the file"});
    return Outcome::NotAnObject;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Read(type, text.str(), record, report, path);
}

}  // namespace tl
