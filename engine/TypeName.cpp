/*
 * Demangles a type's name through the C++ ABI, which mallocs the result, or keeps the raw name on
 * failure.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace engine
