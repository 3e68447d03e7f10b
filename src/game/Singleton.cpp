/*
 * Turns a type into a short name for messages: the registered name if there is one, otherwise the
 * demangled C++ name.
 */
#include "game/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string TypeDisplayName(const std::type_info& type) {
  if (const tl::TypeInfo* info = tl::Types::Find(std::type_index(type))) return info->name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "game::Hero" becomes "Hero".
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
