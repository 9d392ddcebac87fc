#pragma once
// A new player of a party signed up by phone through the shipped onboarding cards, as a person
// does it: the phone card (the number typed after its country code), the password the stand-in
// issued (typed, as the desktop's SMS reader never starts), the create-profile card, then home
// ("onboarding: done, to home" logged, home's list populated). A step that does not come
// within its bound throws, naming the command.
//
//   signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_home", .displayName = "Tia Home"});
#include <string>

#include "devserver/testing/Party.h"

namespace devserver::testing {

struct PhoneSignUp {
  std::string digits;  // the number after the default country code (+91)
  std::string userName, displayName;
};

void signUpByPhone(Party& party, int index, const PhoneSignUp& player);

}  // namespace devserver::testing
