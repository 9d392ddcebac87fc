#pragma once
// A party's player signed up by phone (signUpByPhone), past the home tutorial and signed in to
// chat ("chat: signed in" logged); answers the player's id at the stand-in, empty when the
// stand-in knows no player with that number. A step that does not come within its bound throws.
//
//   const std::string aId = signUpToChat(party, 0, {.digits = "9876500090", .userName = "ana", .displayName = "Ana"});
#include <string>

#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {

std::string signUpToChat(Party& party, int index, const PhoneSignUp& player);

}  // namespace devserver::testing
