/*
 * Drives the chat lobby by commands and learns the outcome from each process's log. The invite's
 * id exists only in player 0's log line, so it is cut out there and handed to player 1's accept.
 * The order is fixed: post answered, accept answered, then start.
 */
#include "devserver/testing/ChatInviteSteps.h"

#include <gtest/gtest.h>

namespace devserver::testing {

std::string logAfter(AppProcess& app, const std::string& marker) {
  const std::string log = app.log();
  const std::size_t at = log.find(marker);
  // With "lobby: invite " as marker, the line "lobby: invite m1 posted" gives "m1 posted". On a
  // last line without a newline the length comes out huge, and substr stops at the end of the log.
  return at == std::string::npos ? std::string() : log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
}

std::string inviteAcceptedAndStarted(Party& party, const std::string& chat, const std::string& inviteFields) {
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat + R"(",)" + inviteFields + "}");
  // Polls an expression that is empty until the line is there; the first such line in the log
  // counts, even one from an earlier invite.
  if (!party.runUntil([&] { return !logAfter(a, "lobby: invite ").empty(); }, 600)) {
    ADD_FAILURE() << "the invite's post was not answered";
    return {};
  }
  const std::string posted = logAfter(a, "lobby: invite ");
  // "not posted" also ends with " posted", so it is ruled out by name before the id is cut.
  if (posted == "not posted" || !posted.ends_with(" posted")) {
    ADD_FAILURE() << "the invite: " << posted;
    return {};
  }
  const std::string invite = posted.substr(0, posted.size() - std::string(" posted").size());
  party.act(1, R"({"cmd":"lobby","action":"accept","conversation":")" + chat + R"(","invite":")" + invite + R"("})");
  // The wait's marker has no trailing space, so any answer ends it; the second marker takes the
  // space in, leaving exactly "true" to compare.
  if (!party.runUntil([&] { return !logAfter(b, "lobby: accept answered").empty(); }, 600) ||
      logAfter(b, "lobby: accept answered ") != "true") {
    ADD_FAILURE() << "the accept: " << logAfter(b, "lobby: accept answered");
    return {};
  }
  party.stepAll(60);  // the creator writes the accepted player into the lobby
  party.act(0, R"({"cmd":"lobby","action":"start"})");
  return invite;
}

}  // namespace devserver::testing
