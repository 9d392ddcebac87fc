#pragma once
// The localisation hook every user-facing text passes through. English texts are their own
// keys and no translations ship, so a term comes back as it is; a lookup can go here
// without touching any caller.
#include <string>
#include <string_view>

namespace vintor {

struct ScriptLocalization {
  static std::string Get(std::string_view term) { return std::string(term); }
};

}  // namespace vintor
