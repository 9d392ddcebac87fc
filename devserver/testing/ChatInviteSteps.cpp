#include "devserver/testing/ChatInviteSteps.h"

#include <gtest/gtest.h>

#include "devserver/chat/ChatHub.h"

namespace devserver::testing {

namespace wire = jollivo::chat;

std::string groupChatOfTwo(Party& party, const std::string& creatorId, const std::string& memberId, const std::string& name) {
  wire::Request create;
  create.mutable_create()->set_name(name);
  create.mutable_create()->set_customtype("visible");
  create.mutable_create()->set_ispublic(true);
  create.mutable_create()->add_operatorids(creatorId);
  create.mutable_create()->add_userids(memberId);
  const wire::Reply made = party.api().chat->act(creatorId, create);
  EXPECT_EQ(made.code(), wire::OK) << "the group chat " << name;
  return made.code() == wire::OK ? made.channel().url() : std::string();
}

std::string logAfter(AppProcess& app, const std::string& marker) {
  const std::string log = app.log();
  const std::size_t at = log.find(marker);
  return at == std::string::npos ? std::string() : log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
}

std::string inviteAcceptedAndStarted(Party& party, const std::string& chat, const std::string& inviteFields) {
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat + R"(",)" + inviteFields + "}");
  if (!party.runUntil([&] { return !logAfter(a, "lobby: invite ").empty(); }, 600)) {
    ADD_FAILURE() << "the invite's post was not answered";
    return {};
  }
  const std::string posted = logAfter(a, "lobby: invite ");
  if (posted == "not posted" || !posted.ends_with(" posted")) {
    ADD_FAILURE() << "the invite: " << posted;
    return {};
  }
  const std::string invite = posted.substr(0, posted.size() - std::string(" posted").size());
  party.act(1, R"({"cmd":"lobby","action":"accept","conversation":")" + chat + R"(","invite":")" + invite + R"("})");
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
