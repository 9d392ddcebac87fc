#pragma once
// A new random GUID in its standard text form: 32 lower-case hex digits in groups of
// 8-4-4-4-12 joined by hyphens. Any thread.
#include <string>

namespace quenbrook {

std::string NewGuidText();

}  // namespace quenbrook
