// A hosted game's invite and share links over real gRPC and TLS: the referral manager makes
// the short link at the stand-in's link service, which resolves its code back to what the
// link carries, and hands text and link to the recorded share sheet.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/clients/tests/StandIn.h"
#include "base/util/QBConstants.h"
#include "devserver/api/LinkService.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/links/LinkClient.h"
#include "shell/catalogue/GameItem.h"
#include "social/SocialReferralManager.h"

namespace quenbrook {
namespace {

// The client builds links on this host and Resolved() searches for the same one, so both must use
// this constant.
constexpr const char* kLinkHost = "link.quenbrook.com";
using Share = sdk::android::DesktopPlatform::Share;

class GameLinks : public testing::StandIn {
 protected:
  // The base goes first, since it provides the channel that the link client is built on. The
  // device must be in place before a test shares.
  void SetUp() override {
    StandIn::SetUp();
    vintor::Etcetera::UsePlatform(device);
    device->installedPackages = {"com.whatsapp"};
    QBConstants::Settings constants;
    constants.INVITE_IMG_URL.clear();  // the text alone: no picture to fetch
    QBConstants::Configure(constants);
    links.emplace(sdk::links::LinkClientOptions{.channel = channel, .linkHost = kLinkHost, .deviceId = "device-a",
                                                .dataDir = folders.data, .toAttribution = {}});
    referrals.emplace(&*links);
  }
  // The platform and the constants are global, so both are put back. Otherwise the next test would
  // share to this fixture's device or see its emptied picture address.
  void TearDown() override {
    vintor::Etcetera::UsePlatform(nullptr);
    QBConstants::Configure({});
    StandIn::TearDown();
  }

  // The id "QB-001" returns as the link's "item", and the name "Bekora" appears in the app's own
  // invite text.
  QBReferralManager::Sender Ana() const {
    auto game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"QB-001","nm":"Bekora"})").object());
    return {game, "p-ana", "Ana", std::nullopt};
  }
  // The link at the end of a shared text, and what its code resolves to.
  sdk::links::LinkParameters Resolved(const std::string& text) const {
    const std::string prefix = std::string("https://") + kLinkHost + "/";
    const std::size_t at = text.rfind(prefix);
    EXPECT_NE(at, std::string::npos) << text;
    // EXPECT_NE does not leave the function, and ASSERT cannot be used where a value is returned.
    // Without this exit, npos plus the prefix length would wrap round to a small, wrong offset.
    if (at == std::string::npos) return {};
    // An unknown code gives empty parameters, so the test fails on its comparisons and not on an
    // empty optional.
    return api.links->Resolve(text.substr(at + prefix.size())).value_or(sdk::links::LinkParameters{});
  }
  QBReferralManager::LinkDone Into(std::optional<bool>& heard) {
    return [&heard](bool shared) { heard = shared; };
  }

  vintor::testing::AppFolders folders;
  std::shared_ptr<sdk::android::DesktopPlatform> device = std::make_shared<sdk::android::DesktopPlatform>();
  // Declared before the referral manager, which is given this client's address: members are
  // destroyed in reverse order, so the client outlives its user.
  std::optional<sdk::links::LinkClient> links;
  std::optional<SocialReferralManager> referrals;
};

TEST_F(GameLinks, ARoomInviteCarriesTheRoomAndItsDataAndTakesTheGivenTextsOrTheAppsOwn) {
  struct Case {
    const char* package;
    const char* prefix;
    const char* subject;
    const char* message;  // before the link
    const char* channel;  // none: ""
  };
  // The first case gives no prefix, so the app's own sentence is built round the game's name. The
  // second prefix replaces that sentence. Both get the room code added, and the channel "whatsapp"
  // comes only with the WhatsApp package.
  for (const Case& c : {Case{"com.whatsapp", "", "Download Jollivo", "Let's play Bekora on Jollivo! Room Code: AB12", "whatsapp"},
                        Case{"", "Let's play Animals!", "Download Jollivo", "Let's play Animals! Room Code: AB12", ""}}) {
    SCOPED_TRACE(c.message);
    // The device lives through both rounds, so old shares are dropped for index 0 to be this
    // round's.
    device->shares.clear();
    auto data = vintor::JsonObject::make();
    data->set("InviteType", vintor::JsonValue("PWF_INVITE"));
    data->set("{deck}", vintor::JsonValue("none"));
    std::optional<bool> heard;
    referrals->SendGameRoomInviteReferralLink(Ana(), data, "AB12", "AB12", Into(heard), c.package, "", c.prefix, "");
    // Comparing the optional with true also fails when no answer came, and nothing is run in
    // between: the answer is due before the call returns.
    EXPECT_EQ(heard, true);
    ASSERT_EQ(device->shares.size(), 1u);
    const Share& shared = device->shares[0];
    EXPECT_EQ(shared.package, c.package);
    EXPECT_EQ(shared.subject, c.subject);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test that leaves the link's changing code open.
    EXPECT_EQ(shared.text.rfind(std::string(c.message) + " \n\n https://", 0), 0u) << shared.text;
    sdk::links::LinkParameters link = Resolved(shared.text);
    EXPECT_EQ(link["view"], "game");
    EXPECT_EQ(link["item"], "QB-001");
    EXPECT_EQ(link["tp"], "game_room_invite");
    EXPECT_EQ(link["room"], "AB12");
    EXPECT_EQ(link["creatorid"], "p-ana");
    EXPECT_EQ(link["creatorName"], "Ana");
    EXPECT_EQ(link["channel"], c.channel);
    // The game's data travels as JSON text in one parameter, with its key "{deck}" left as written
    // and not filled in.
    EXPECT_EQ(link["game_deeplink"], R"({"InviteType":"PWF_INVITE","{deck}":"none"})");
  }
}

TEST_F(GameLinks, AGameShareSendsItsTextAndLinkAndNoLinkMeansFalseAndNothingShared) {
  std::optional<bool> heard;
  referrals->ShareGameReferralLink(Ana(), DeeplinkTypeOf(ReferralType::AsyncChallenge), "Bekora Challenge", "Beat 40!", "",
                                   nullptr, Into(heard), "");
  EXPECT_EQ(heard, true);
  ASSERT_EQ(device->shares.size(), 1u);
  EXPECT_EQ(device->shares[0].subject, "Bekora Challenge");
  EXPECT_EQ(device->shares[0].text.rfind("Beat 40! \n\n https://", 0), 0u) << device->shares[0].text;
  sdk::links::LinkParameters link = Resolved(device->shares[0].text);
  EXPECT_EQ(link["tp"], "async_challenge");
  EXPECT_FALSE(link.contains("game_deeplink")) << "no data, no entry";

  // Without a link client no link can be made. Both ways of sharing must still answer, with false,
  // and the count of shares stays at the one made above.
  SocialReferralManager unlinked(nullptr);
  // Emptied before each call, so that an earlier answer cannot pass for one that never came.
  heard.reset();
  unlinked.SendGameRoomInviteReferralLink(Ana(), nullptr, "AB12", "AB12", Into(heard), "", "", "", "");
  EXPECT_EQ(heard, false);
  heard.reset();
  unlinked.ShareGameReferralLink(Ana(), "async_challenge", "s", "t", "", nullptr, Into(heard), "");
  EXPECT_EQ(heard, false);
  EXPECT_EQ(device->shares.size(), 1u);
  // A caller that wants no answer may give none.
  unlinked.ShareGameReferralLink(Ana(), "async_challenge", "s", "t", "", nullptr, nullptr, "");
}

}  // namespace
}  // namespace quenbrook
