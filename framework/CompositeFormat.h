#pragma once
// Composite formatting of message texts: "{0}" is the first argument, "{1}" the second, and
// so on; "{0,5}" pads to five characters on the left ("{0,-5}" on the right); what follows
// a ":" inside the braces is accepted and ignored, the arguments being texts already; "{{"
// and "}}" stand for the braces themselves. A placeholder without an argument, or braces
// that do not close, raise FormatError. No state; any thread.
//
//   CompositeFormat("You need {0} {1}", {"5", "Coins"});   // "You need 5 Coins"
#include <string>
#include <string_view>
#include <vector>

namespace vintor {

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace vintor
