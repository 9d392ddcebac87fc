/*
 * Runs sign-up, home tutorial and chat sign-in in that order, each needing the screen the last one
 * leaves.
 */
#include "devserver/testing/SignUpToChat.h"

#include "devserver/api/PlayerStore.h"

namespace devserver::testing {

std::string signUpToChat(Party& party, int index, const PhoneSignUp& player) {
  signUpByPhone(party, index, player);
  passHomeTutorial(party.player(index));
  party.act(index, R"({"cmd":"until","query":{"log":"chat: signed in"},"maxFrames":1200})");
  // The lookup key has the country code and a space, as in "+91 9876500090".
  return party.api().player->PlayerWithPhone("+91 " + player.digits).value_or("");
}

}  // namespace devserver::testing
