#pragma once
// A party's player handing out a group's invite link through the shipped screens:
// - openGroupInvite: home's group-invite row (the home list dragged up until it shows), then
//   the invite screen with its new-group panel ready.
// - createInviteGroup: the group named in the new-group panel and created; the link screen
//   comes up, and the link it shows is answered once it is there.
// A step that does not come within its bound throws or fails the test, naming it.
//
//   openGroupInvite(party, 0);
//   const std::string link = createInviteGroup(party, 0, "Picnic crew");
#include <string>

#include "devserver/testing/Party.h"

namespace devserver::testing {

inline constexpr const char* kInviteLinkPrefix = "https://link.quenbrook.com/";

void openGroupInvite(Party& party, int index);
std::string createInviteGroup(Party& party, int index, const std::string& name);

}  // namespace devserver::testing
