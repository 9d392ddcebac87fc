#pragma once
// What the phone card and the phone screen say under the number field, and which rejection
// they log: one place for the texts both judge the number by. No state; main thread.
#include <cstddef>
#include <string>

namespace quenbrook::phone_entry {

// Every country takes ten digits.
constexpr std::size_t kNumberLength = 10;
// The colour of every text under the field.
constexpr const char* kErrorColorHex = "e73735";

// The text for the field's current input; empty when the status line is to be hidden (ten
// characters: bad characters are not reported here).
std::string ErrorStateText(bool reachable, const std::string& text);

// The rejection step for a field left with that input; empty when nothing is rejected.
std::string RejectionStep(bool lengthValid, bool inputValid, std::size_t length);

// The text for a registration refused with that code; empty for codes the player is told
// nothing about.
std::string RegisterFailureText(int code, bool reachable);

}  // namespace quenbrook::phone_entry
