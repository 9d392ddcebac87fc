/*
 * Takes one player through the group-invite screens by JSON commands sent with Party::act, which
 * lets the whole party's network settle after each one. openGroupInvite has to run first, since
 * createInviteGroup types into the panel it leaves open.
 */
#include "devserver/testing/GroupInviteSteps.h"

#include <gtest/gtest.h>

#include "devserver/testing/Commands.h"

namespace devserver::testing {
namespace {

constexpr const char* kInviteRow = "QBMain/Home/List/GroupInviteRow(Clone)";
constexpr const char* kPanel = "QBMain/GroupInviteCreate/NewGroupSection/Panel/";
constexpr const char* kLink = "QBMain/GroupInviteLink/Link/Text";

}  // namespace

void openGroupInvite(Party& party, int index) {
  AppProcess& app = party.player(index);
  // The row sits below the games: the list is dragged up until it shows.
  const bool shown = party.runUntil([&] {
    // runUntil steps the party one frame before each look, so 40 bounds the looks, and a drag
    // follows each look that misses the row.
    if (Visible(app, kInviteRow)) return true;
    party.act(index, R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":400,"frames":30})");
    return false;
  }, 40);
  EXPECT_TRUE(shown) << "home's group-invite row";
  party.stepAll(60);  // coasted to rest
  party.act(index, R"({"cmd":"tap","path":")" + std::string(kInviteRow) + R"("})");
  party.act(index, until(R"("log":"screens: GroupInviteCreateScreen shown")"));
  party.act(index, until(R"("visible":")" + std::string(kPanel) + R"(Create")"));
}

std::string createInviteGroup(Party& party, int index, const std::string& name) {
  AppProcess& app = party.player(index);
  const auto text = [&] { return std::string(app.command(R"({"cmd":"text","path":")" + std::string(kLink) + R"("})")->at("text").asString()); };
  party.act(index, R"({"cmd":"type","path":")" + std::string(kPanel) + R"(Name","text":")" + name + R"("})");
  party.act(index, R"({"cmd":"tap","path":")" + std::string(kPanel) + R"(Create"})");
  party.act(index, until(R"("log":"screens: GroupInviteDisplayScreen shown")"));
  // Until the label starts with the link prefix its text is not taken for a link. EXPECT records
  // the failure and lets the function return an empty string; gtest's ASSERT does not compile in a
  // function that returns a value.
  const bool linked = party.runUntil([&] { return text().starts_with(kInviteLinkPrefix); }, 600);
  EXPECT_TRUE(linked) << text();
  return linked ? text() : std::string();
}

}  // namespace devserver::testing
