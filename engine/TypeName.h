#pragma once
// A type's name as written in the source (quenbrook::core::QBSDKManager), for error texts.
#include <string>
#include <typeinfo>

namespace engine {

std::string typeName(const std::type_info& type);

}  // namespace engine
