/*
 * Signs one player up by phone, steps the app and prints its dump to standard output, with no
 * expectations of its own.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
namespace devserver::testing {
TEST(Scratch, Dump) {
  Party party(62, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  signUpByPhone(party, 0, {.digits = "9876543213", .userName = "gil_gold", .displayName = "Gil Gold"});
  party.player(0).command(R"({"cmd":"step","n":180})");
  // Held in a variable so the reply outlives the loop over its lines.
  auto d = party.player(0).command(R"({"cmd":"dump"})");
  for (const auto& l : *d->at("lines").array()) printf("DUMP %s\n", l.asString().c_str());
}
}
