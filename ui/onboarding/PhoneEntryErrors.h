#pragma once
// What the phone card and the phone screen say under the number field, which rejection
// they log, and the steps both take once a number is chosen: one place for the texts and
// the hand-over they share. No state; main thread.
#include <cstddef>
#include <functional>
#include <string>

#include "framework/Json.h"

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

// An onboarding step of registration, logged as the platform product's.
void LogStep(int step, const std::string& name, const vintor::JsonObjectPtr& parameters = nullptr);

// Asks the player to confirm the number; whatever the answer, `proceed` runs.
void ConfirmNumber(const std::string& countryCode, const std::string& number, std::function<void()> proceed);

// Makes the number the app-wide one and logs that it was entered; an empty code becomes the
// default one, which is returned.
std::string KeepNumber(std::string countryCode, const std::string& number);

}  // namespace quenbrook::phone_entry
