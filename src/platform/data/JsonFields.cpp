/*
 * Converts between JSON and described field values. Reading goes from ReadFields through
 * ReadMembers to ReadValue, which recurses into lists, optionals and records; writing mirrors it
 * from WriteFields to WriteValue. The helpers share a ReadContext, whose `where` is moved to each
 * member while it is read and put back afterwards. A helper returns false for a value of the wrong
 * kind, which then becomes one mismatch error; true can also mean that a problem was already
 * reported. References are only queued, with the address of their field, so that storage must not
 * move before they are set.
 */
#include "platform/core/SceneObject.h"
#include "platform/data/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/data/AssetRef.h"
#include "platform/data/JsonShape.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace tl::json {
namespace {

void Fail(ReadContext& ctx, std::string message) {
  // Works on a copy of the place, so the message does not linger in the context for later
  // problems.
  LoadProblem p = ctx.where;
  p.message = std::move(message);
  ctx.report.Error(std::move(p));
}

const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "a boolean";
    case FieldKind::Int: return "an integer from -2147483648 to 2147483647";
    case FieldKind::UInt: return "a whole number from 0 to 4294967295";
    case FieldKind::Float: return "a number within the range of a float";
    case FieldKind::Double: return "a number";
    case FieldKind::String: return "a string";
    case FieldKind::Vec2: return "a 2-vector";
    case FieldKind::Vec3: return "a 3-vector";
    case FieldKind::Vec4: return "a 4-vector";
    case FieldKind::Quat: return "a rotation";
    case FieldKind::Color: return "a colour";
    case FieldKind::Enum: return "an enumeration name";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return "a reference {\"ref\": path}";
    case FieldKind::Template: return "a template {\"template\": path}";
    case FieldKind::Asset: return "an asset {\"asset\": path}";
    case FieldKind::List: return "a list";
    case FieldKind::Pairs: return "a list of pairs";
    case FieldKind::Optional: return "a value or null";
    case FieldKind::Record: return "an object";
  }
  return "a value";
}

// A value as it stands in an error line: cut short, broken UTF-8 replaced.
std::string Excerpt(const Json& j) {
  constexpr size_t kMaxLength = 80;
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() <= kMaxLength ? text : text.substr(0, kMaxLength) + "...";
}

void Mismatch(ReadContext& ctx, const FieldType& type, const Json& j) {
  Fail(ctx, std::string("expected ") + KindName(type.kind) + ", found " + Excerpt(j));
}

// Reads n floats from [a, b, ...] or {"x": a, ...}; missing members keep their value.
bool ReadFloats(const Json& j, float* out, int n, const char* const* names) {
  if (j.is_array()) {
    // An array has to give each component; leaving some out is possible in the object form alone.
    if (static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      if (!ReadFloat(j[static_cast<size_t>(i)], out[i])) return false;
    }
    return true;
  }
  if (!j.is_object()) return false;
  for (auto& [key, value] : j.items()) {
    int index = -1;
    for (int i = 0; i < n; ++i)
      if (key == names[i]) index = i;
    // One unknown name or unreadable number refuses the whole value, though components read before
    // it have already been written to `out`.
    if (index < 0 || !ReadFloat(value, out[index])) return false;
  }
  return true;
}

// Takes "#rrggbb" or "#rrggbbaa", two hex digits a channel. "#ff8000" has 7 characters, so (7 - 1)
// / 2 = 3 pairs are read as 255, 128 and 0; alpha keeps its preset 255, and the colour becomes
// about (1, 0.502, 0, 1).
bool ReadHexColor(const std::string& s, Color& c) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v[i], 16);
    // from_chars stops quietly at the first character that is no digit: "1g" would pass as 1 if
    // the end pointer were not checked as well.
    if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) return false;
  }
  c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

// The names stand in the order of the members in memory: readers and writers step through the
// floats from the first member and use the same index here.
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

// Three numbers, bare or under "euler", are Euler angles; otherwise the four components are
// expected, as an array or by name.
bool ReadQuat(const Json& j, Quat& q) {
  if (j.is_array() && j.size() == 3) {
    Vec3 e;
    if (!ReadFloats(j, &e.x, 3, kXyzw)) return false;
    q = Quat::Euler(e);
    return true;
  }
  if (j.is_object() && j.contains("euler")) {
    Vec3 e;
    if (!ReadFloats(j["euler"], &e.x, 3, kXyzw)) return false;
    q = Quat::Euler(e);
    return true;
  }
  // Starts from the present rotation, so components the object form omits keep their value. The
  // result is normalised afterwards, which can change those too.
  float f[4] = {q.x, q.y, q.z, q.w};
  if (!ReadFloats(j, f, 4, kXyzw)) return false;
  q = Quat{f[0], f[1], f[2], f[3]}.Normalized();
  return true;
}

// A name of the enumeration, or its number; a number it does not list never gets in.
bool ReadEnum(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  const EnumInfo* info = Types::FindEnum(type.cppType);
  int v = 0;
  // An enumeration that is not registered accepts an int but no name. A registered one takes
  // numbers only if it says so; otherwise a number ends as a mismatch.
  bool isNumber = (!info || info->acceptsNumbers) && ReadInt(j, v);
  if (!isNumber && (!j.is_string() || !info)) return false;
  // For a name, ValueOf also fills `v`, which setEnum stores below.
  bool listed = !info || (isNumber ? info->NameOf(v) != nullptr
                                   : info->ValueOf(j.get<std::string>(), v));
  if (!listed) {
    std::string names;
    for (auto& [n, _] : info->values) names += (names.empty() ? "" : ", ") + n;
    std::string given = isNumber ? std::to_string(v) : "'" + j.get<std::string>() + "'";
    Fail(ctx, given + " is not a " + info->name + " (one of: " + names + ")");
    return true;  // reported already
  }
  type.setEnum(value, v);
  return true;
}

bool ReadRef(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  if (j.is_null()) {
    type.setRef(value, nullptr);
    return true;
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
  if (!ctx.refs) {
    Fail(ctx, "references are not allowed here");
    return true;
  }
  // The target is not looked up here. The entry keeps the field's address and its place in the
  // file, so the object and any list around it must stay put until the reference is set.
  ctx.refs->push_back({value, &type, j["ref"].get<std::string>(), ctx.where});
  return true;
}

bool ReadTemplate(const Json& j, void* value, ReadContext& ctx) {
  auto& ref = *static_cast<TemplateRef*>(value);
  if (j.is_null()) {
    ref = TemplateRef();
    return true;
  }
  if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) return false;
  std::string path = j["template"].get<std::string>();
  // A missing template is reported but the path is still stored, and the result is true so that no
  // mismatch is added to the same field.
  if (!Resources::Exists(path)) Fail(ctx, "template '" + path + "' does not exist");
  ref = TemplateRef(path);
  return true;
}

bool ReadAsset(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  if (j.is_null()) {
    type.setAsset(value, "", nullptr);
    return true;
  }
  if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) return false;
  std::string path = j["asset"].get<std::string>();
  // Problems inside the asset go to a report of their own, which is dropped; the file being read
  // gets a single line at the field that names the asset.
  LoadReport inner;
  auto asset = Assets::Load(type.assetType, path, inner);
  if (!asset) Fail(ctx, "asset '" + path + "' could not be loaded");
  // After a failed load the field still holds the path, with a null asset.
  type.setAsset(value, path, asset);
  return true;
}

std::string Member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Item(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// With `dropsBad`, an entry of the wrong kind is left out and the list closes up (designer
// files only: they hold no references, whose pending addresses would move).
bool ReadList(const Json& j, const FieldType& type, void* value, ReadContext& ctx,
              bool dropsBad) {
  if (!j.is_array()) return false;
  type.resize(value, j.size());  // sized once: element addresses stay valid for references
  LoadProblem where = ctx.where;
  size_t kept = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.where.field = Item(where.field, i);
    // Once an entry was dropped, the next is read into an earlier slot, which may hold remains of
    // the dropped one, so slot i's own value is copied there first. For strings, ["a", 5, "b"]
    // reads "a" into slot 0, fails on 5 in slot 1, then copies slot 2 to slot 1 and reads "b"
    // there; the list is cut to 2.
    if (dropsBad && kept != i) type.element->copy(type.at(value, kept), type.at(value, i));
    // Without `dropsBad` a bad entry keeps its slot, so positions still match the file.
    if (ReadValue(j[i], *type.element, type.at(value, kept), ctx) || !dropsBad) ++kept;
  }
  if (kept != j.size()) type.resize(value, kept);
  ctx.where = where;
  return true;
}

// [[a, b], ...], or also {"a": b, ...} for a keyed field. A pair that does not read is left out.
bool ReadPairs(const Json& j, const FieldType& type, void* value, ReadContext& ctx, bool keyed) {
  // A keyed field accepts the list form as well, which WritePairs falls back on when names repeat.
  keyed = keyed && type.first->kind == FieldKind::String && j.is_object();
  if (!keyed && !j.is_array()) return false;
  type.resize(value, j.size());
  LoadProblem where = ctx.where;
  size_t kept = 0, i = 0;
  for (auto& [key, member] : j.items()) {
    ctx.where.field = keyed ? Member(where.field, key) : Item(where.field, i++);
    // The problem count decides whether the pair is kept, not the result of ReadValue, which is
    // also true for problems already reported, such as an unlisted enumeration name.
    size_t before = ctx.report.Problems().size();
    void* first = type.firstAt(value, kept);
    void* second = type.at(value, kept);
    if (keyed) {
      *static_cast<std::string*>(first) = key;
      ReadValue(member, *type.element, second, ctx);
    } else if (member.is_array() && member.size() == 2) {
      // The second value is read only if the first was of the right kind.
      ReadValue(member[0], *type.first, first, ctx) && ReadValue(member[1], *type.element, second, ctx);
    } else {
      Fail(ctx, "expected a pair [a, b], found " + Excerpt(member));
    }
    // A pair with a problem does not advance `kept`, so the next pair takes over its slots and the
    // final resize cuts off the surplus.
    if (ctx.report.Problems().size() == before) ++kept;
  }
  type.resize(value, kept);
  ctx.where = where;
  return true;
}

// null, or a value of the held type; a value that does not read leaves the field as it was.
bool ReadOptional(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  if (j.is_null()) {
    type.resize(value, 0);
    return true;
  }
  bool had = type.size(value) != 0;
  // ReadValue needs a held value to write into. An empty optional gets a new one here, which is
  // removed again if the read fails; one that already holds a value keeps it as the starting
  // point.
  type.resize(value, 1);
  if (ReadValue(j, *type.element, type.at(value, 0), ctx)) return true;
  if (!had) type.resize(value, 0);
  return true;  // reported already
}

// Tests the number as written in the file and puts the old value back when it is out of range.
// With a minimum of 0.5 excluded and a maximum of 1.5, 0.5 fails with "must be above 0.5 and at
// most 1.5 (found 0.5)".
void CheckRange(const FieldInfo& f, const Json& j, void* field, const std::shared_ptr<void>& old,
                ReadContext& ctx) {
  double v = j.is_number() ? j.get<double>() : 0;
  // What is not a number, such as null for an empty optional, has no range to break.
  if (!j.is_number() || ((f.minExcluded ? v > f.min : v >= f.min) && v <= f.max)) return;
  std::string range = (f.minExcluded ? "above " : "from ") + fmt::format("{}", f.min);
  // An infinite maximum is no limit and is left out of the message.
  if (f.max < std::numeric_limits<double>::infinity())
    range += (f.minExcluded ? " and at most " : " to ") + fmt::format("{}", f.max);
  Fail(ctx, fmt::format("must be {} (found {})", range, Excerpt(j)));
  f.type->copy(field, old.get());
}

// What a member that names a field of another kind is told: "not a field of Blend whose type
// is 1d".
std::string NotSelected(const TypeInfo& info, const FieldInfo& f, const void* object) {
  // Expects a field that has a selector, since the selector is the index of the field that chooses
  // it.
  const FieldInfo& selector = info.fields[static_cast<size_t>(f.selector)];
  int value = selector.type->getEnum(selector.In(object));
  const EnumInfo* names = Types::FindEnum(selector.type->cppType);
  const std::string* name = names ? names->NameOf(value) : nullptr;
  return "not a field of " + info.name + " whose " + selector.name + " is " +
         (name ? *name : std::to_string(value));
}

bool IsSelector(const TypeInfo& info, const FieldInfo& f) {
  // The index comes from the address, so `f` must be an element of info.fields itself; a copy
  // would give a meaningless index.
  auto index = static_cast<int>(&f - info.fields.data());
  return std::any_of(info.fields.begin(), info.fields.end(),
                     [index](const FieldInfo& other) { return other.selector == index; });
}

void ReadMember(const Json& member, const FieldInfo& f, void* object, ReadContext& ctx) {
  void* field = f.In(object);
  // Reading overwrites the field, so the value CheckRange may restore is cloned beforehand, and
  // only for fields with a range.
  std::shared_ptr<void> old = f.HasRange() ? f.type->clone(field) : nullptr;
  bool read = true;
  // Lists and pairs are read directly because `dropsBad` and `keyed` belong to the field, not its
  // type, and ReadValue passes false for both. The mismatch that ReadValue would report is
  // therefore raised below.
  if (f.type->kind == FieldKind::List) read = ReadList(member, *f.type, field, ctx, f.dropsBad);
  else if (f.type->kind == FieldKind::Pairs) read = ReadPairs(member, *f.type, field, ctx, f.keyed);
  else read = ReadValue(member, *f.type, field, ctx);
  if (!read && (f.type->kind == FieldKind::List || f.type->kind == FieldKind::Pairs))
    Mismatch(ctx, *f.type, member);
  if (read && old) CheckRange(f, member, field, old, ctx);
}

// The members of one object as fields of `info`, then its hints and its check. Selectors are
// read first, wherever the data writes them, so the fields they choose are known.
void ReadMembers(const Json& j, const TypeInfo& info, void* object, ReadContext& ctx,
                 std::initializer_list<const char*> skip) {
  LoadProblem where = ctx.where;
  size_t problemsBefore = ctx.report.Problems().size();
  std::vector<std::string> present;
  for (bool selectors : {true, false}) {
    for (auto& [key, member] : j.items()) {
      bool skipped = false;
      for (const char* s : skip) skipped |= key == s;
      for (const std::string& s : info.ignored) skipped |= key == s;
      const FieldInfo* named = info.FindField(key);
      // Each key is handled in one of the two passes. An unknown key counts as no selector, so it
      // is reported once, in the second.
      if (skipped || (named && IsSelector(info, *named)) != selectors) continue;
      ctx.where.field = Member(where.field, key);
      // FieldFor also looks at the object, whose selectors are set by now. A null result for a key
      // that FindField knows means that the selector's present value rules the field out.
      const FieldInfo* f = info.FieldFor(key, object);
      if (!f) {
        Fail(ctx, named ? NotSelected(info, *named, object) : "unknown field of " + info.name);
        continue;
      }
      // Noted before the read, so a member with a bad value is not reported as missing too.
      present.push_back(key);
      ReadMember(member, *f, object, ctx);
    }
  }
  for (const FieldInfo& f : info.fields) {
    // A required field that the selectors rule out is not asked for.
    if (!f.required || !info.Applies(f, object) ||
        std::find(present.begin(), present.end(), f.name) != present.end())
      continue;
    ctx.where.field = Member(where.field, f.name);
    Fail(ctx, "missing");
  }
  ctx.where = where;
  // The check runs even when members failed, so it has to cope with fields that were missing or
  // kept their earlier value. The place is already back at the object itself.
  if (info.check) {
    RecordCheck check(ctx.report, ctx.where, std::move(present), problemsBefore);
    info.check(object, check);
  }
}

bool ReadRecord(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  const TypeInfo* info = Types::Find(type.cppType);
  if (!info) {
    Fail(ctx, std::string("the record type ") + type.cppType.name() + " is not registered");
    // True because the problem is reported; false would add a mismatch that blames the data.
    return true;
  }
  if (!j.is_object()) return false;
  ReadMembers(j, *info, value, ctx, {});
  return true;
}

bool ReadScalar(const Json& j, const FieldType& type, void* value) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) return false;
      *static_cast<bool*>(value) = j.get<bool>();
      return true;
    case FieldKind::Int: return ReadInt(j, *static_cast<int*>(value));
    case FieldKind::UInt:
      // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.0 are both
      // refused here. The 64-bit comparison comes before the narrowing: 4294967296 would otherwise
      // turn into 0.
      if (!j.is_number_unsigned() || j.get<std::uint64_t>() > UINT32_MAX) return false;
      *static_cast<uint32_t*>(value) = j.get<uint32_t>();
      return true;
    case FieldKind::Float: return ReadFloat(j, *static_cast<float*>(value));
    case FieldKind::Double:
      if (!j.is_number()) return false;
      *static_cast<double*>(value) = j.get<double>();
      return true;
    case FieldKind::String:
      if (!j.is_string()) return false;
      *static_cast<std::string*>(value) = j.get<std::string>();
      return true;
    case FieldKind::Vec2: return ReadFloats(j, &static_cast<Vec2*>(value)->x, 2, kXyzw);
    case FieldKind::Vec3: return ReadFloats(j, &static_cast<Vec3*>(value)->x, 3, kXyzw);
    case FieldKind::Vec4: return ReadFloats(j, &static_cast<Vec4*>(value)->x, 4, kXyzw);
    case FieldKind::Quat: return ReadQuat(j, *static_cast<Quat*>(value));
    case FieldKind::Color: {
      auto* c = static_cast<Color*>(value);
      if (j.is_string()) return ReadHexColor(j.get<std::string>(), *c);
      // Three numbers mean an opaque colour. Without this case they would be refused, as
      // ReadFloats wants exactly four in an array.
      if (j.is_array() && j.size() == 3) {
        c->a = 1;
        return ReadFloats(j, &c->r, 3, kRgba);
      }
      return ReadFloats(j, &c->r, 4, kRgba);
    }
    default: return false;
  }
}

}  // namespace

bool ReadValue(const Json& j, const FieldType& type, void* value, ReadContext& ctx) {
  bool ok = false;
  switch (type.kind) {
    case FieldKind::Enum: ok = ReadEnum(j, type, value, ctx); break;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: ok = ReadRef(j, type, value, ctx); break;
    case FieldKind::Template: ok = ReadTemplate(j, value, ctx); break;
    case FieldKind::Asset: ok = ReadAsset(j, type, value, ctx); break;
    case FieldKind::List: ok = ReadList(j, type, value, ctx, false); break;
    case FieldKind::Pairs: ok = ReadPairs(j, type, value, ctx, false); break;
    case FieldKind::Optional: ok = ReadOptional(j, type, value, ctx); break;
    case FieldKind::Record: ok = ReadRecord(j, type, value, ctx); break;
    default: ok = ReadScalar(j, type, value); break;
  }
  // The one place where a false result becomes an error for values read through here; callers must
  // not report it again.
  if (!ok) Mismatch(ctx, type, j);
  return ok;
}

void ReadFields(const Json& j, const TypeInfo& info, void* object, ReadContext& ctx,
                std::initializer_list<const char*> skip) {
  ReadMembers(j, info, object, ctx, skip);
}

bool ReadInt(const Json& j, int& out) {
  constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // Unsigned numbers are tested first because is_number_integer is true for them as well, and a
  // value above the int64 range would wrap in the signed branch. 3000000000 is refused here, -5
  // passes below, and 1.0 is neither kind.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) return false;
  } else if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < kMin || v > kMax) return false;
  } else {
    return false;
  }
  out = j.get<int>();
  return true;
}

bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  // Written as a negation so that NaN fails too. A number such as 1e39 fits a double but not a
  // float and is refused before the cast.
  if (!(std::abs(v) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

// Goes through the shortest text that gives the same float back, so 0.1f is written as 0.1;
// widening it directly to double would print 0.10000000149011612.
Json FloatValue(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating zero, which strtod needs, hence the string in between.
  return Json(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
}

namespace {

// A keyed field as {"a": b, ...} while every first is a distinct name, else [[a, b], ...]:
// nothing is lost.
Json WritePairs(const FieldType& type, const void* value, bool keyed) {
  auto* v = const_cast<void*>(value);  // `at` is shared with the reader
  size_t n = type.size(value);
  keyed = keyed && type.first->kind == FieldKind::String;
  Json object = Json::object();
  for (size_t i = 0; i < n && keyed; ++i)
    object[*static_cast<const std::string*>(type.firstAt(v, i))] =
        WriteValue(*type.element, type.at(v, i));
  // A repeated name overwrites its earlier member and leaves the object smaller than the list. The
  // pairs ("a", 1) and ("a", 2) give one member for n = 2, so they are written as [["a", 1], ["a",
  // 2]].
  if (keyed && object.size() == n) return object;
  Json list = Json::array();
  for (size_t i = 0; i < n; ++i)
    list.push_back({WriteValue(*type.first, type.firstAt(v, i)),
                    WriteValue(*type.element, type.at(v, i))});
  return list;
}

// Fixed decimals as they print, so 0.25 to one decimal is 0.2 as it always was, not 0.3.
Json Rounded(double value, int decimals) {
  return Json(std::strtod(fmt::format("{:.{}f}", value, decimals).c_str(), nullptr));
}

// Applies the hints that belong to the field and that WriteValue cannot see. Negative `decimals`
// means no rounding, and rounding reaches plain floats and doubles only, not the components of a
// vector.
Json WriteField(const FieldInfo& f, const void* value) {
  if (f.type->kind == FieldKind::Pairs) return WritePairs(*f.type, value, f.keyed);
  if (f.decimals >= 0 && f.type->kind == FieldKind::Float)
    return Rounded(*static_cast<const float*>(value), f.decimals);
  if (f.decimals >= 0 && f.type->kind == FieldKind::Double)
    return Rounded(*static_cast<const double*>(value), f.decimals);
  return WriteValue(*f.type, value);
}

}  // namespace

Json WriteValue(const FieldType& type, const void* value) {
  auto floats = [](const float* f, int n, const char* const* names) {
    Json o = Json::object();
    for (int i = 0; i < n; ++i) o[names[i]] = FloatValue(f[i]);
    return o;
  };
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(value);
    case FieldKind::Int: return *static_cast<const int*>(value);
    case FieldKind::UInt: return *static_cast<const uint32_t*>(value);
    case FieldKind::Float: return FloatValue(*static_cast<const float*>(value));
    case FieldKind::Double: return *static_cast<const double*>(value);
    case FieldKind::String: return *static_cast<const std::string*>(value);
    case FieldKind::Vec2: return floats(&static_cast<const Vec2*>(value)->x, 2, kXyzw);
    case FieldKind::Vec3: return floats(&static_cast<const Vec3*>(value)->x, 3, kXyzw);
    case FieldKind::Vec4: return floats(&static_cast<const Vec4*>(value)->x, 4, kXyzw);
    case FieldKind::Quat: return floats(&static_cast<const Quat*>(value)->x, 4, kXyzw);
    case FieldKind::Color: return floats(&static_cast<const Color*>(value)->r, 4, kRgba);
    case FieldKind::Enum: {
      int v = type.getEnum(value);
      if (const EnumInfo* info = Types::FindEnum(type.cppType))
        if (const std::string* name = info->NameOf(v)) return *name;
      // A value without a name is written as its number.
      return v;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      Object* target = type.getRef(value);
      if (!target) return nullptr;
      SceneObject* o = detail::SceneObjectOf(target);
      // Writes just the name of the object, also for a component reference: neither its path nor
      // the component's type is kept.
      return Json{{"ref", o ? o->Name() : ""}};
    }
    case FieldKind::Template: {
      auto& t = *static_cast<const TemplateRef*>(value);
      return t.Empty() ? Json(nullptr) : Json{{"template", t.Path()}};
    }
    case FieldKind::Asset: {
      auto& a = *static_cast<const AssetRefBase*>(value);
      return a.Empty() ? Json(nullptr) : Json{{"asset", a.Path()}};
    }
    case FieldKind::List: {
      Json arr = Json::array();
      auto* mutableValue = const_cast<void*>(value);  // `at` is shared with the reader
      for (size_t i = 0; i < type.size(value); ++i)
        arr.push_back(WriteValue(*type.element, type.at(mutableValue, i)));
      return arr;
    }
    case FieldKind::Pairs: return WritePairs(type, value, false);
    case FieldKind::Optional:
      return type.size(value) == 0 ? Json(nullptr)
                                   : WriteValue(*type.element, type.at(const_cast<void*>(value), 0));
    case FieldKind::Record: {
      const TypeInfo* info = Types::Find(type.cppType);
      // A nested record is written with all fields that apply, even when the outer object writes
      // only its changes.
      return info ? WriteFields(*info, value, false) : Json::object();
    }
  }
  return nullptr;
}

Json WriteFields(const TypeInfo& info, const void* object, bool onlyChanged) {
  Json o = Json::object();
  for (const FieldInfo& f : info.fields) {
    // Fields the selectors rule out are left out, since ReadMembers would report them as errors.
    if (!info.Applies(f, object)) continue;
    // A type without a prototype has nothing to compare with, so its fields are all written.
    if (onlyChanged && info.prototype &&
        ValuesEqual(*f.type, f.In(object), f.In(info.prototype.get())))
      continue;
    o[f.name] = WriteField(f, f.In(object));
  }
  return o;
}

bool ParseText(std::string_view text, Json& out, std::string& error) {
  // The shape check sees the raw text before the parser does, and its message, if any, ends the
  // read.
  error = CheckShape(text);
  if (!error.empty()) return false;
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line L, column C: syntax error while..."
    std::string what = e.what();
    // Both searched texts are 15 characters long. The message shown above becomes "syntax error at
    // line L, column C: while...", without the library's prefix and the repeated words. If the
    // wording is not found, the text is used whole.
    auto at = what.find("parse error at ");
    std::string detail = at == std::string::npos ? what : what.substr(at + 15);
    auto reason = detail.find(": syntax error ");
    if (reason != std::string::npos) detail.replace(reason, 15, ": ");
    error = "syntax error at " + detail;
  } catch (const Json::exception& e) {
    // A number beyond the range of a double: "[json.exception.out_of_range.406] number ...".
    std::string what = e.what();
    // Cuts the bracketed exception name; the 2 skips "] ". This handler must follow the one for
    // parse_error, which derives from Json::exception.
    auto end = what.find("] ");
    error = end == std::string::npos ? what : what.substr(end + 2);
  }
  return false;
}

bool ParseFile(const std::string& path, Json& out, LoadReport& report) {
  // Binary mode hands the bytes to the parser unchanged, line ends included.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.Error({path, "", "", "", "cannot open the file"});
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!ParseText(ss.str(), out, error)) {
    report.Error({path, "", "", "", error});
    return false;
  }
  return true;
}

}  // namespace tl::json
