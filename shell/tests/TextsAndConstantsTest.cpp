// The shared texts as they stand, and the constants that are settings.
#include <gtest/gtest.h>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"

namespace quenbrook {
namespace {

// Pins shared texts letter by letter and checks the configurable constants. The texts are compared
// with their line breaks, bold tags and odd spacing, so any change of wording shows up here.
// Configure works on one shared set of values that Current reads, so a test that changes it has to
// put the defaults back.
TEST(Texts, EachPropertyGivesItsEnglishTextAsItStands) {
  EXPECT_EQ(ErrorMessages::BANNED_DEVICE(), "Your account has been banned.\nPlease contact support");
  EXPECT_EQ(ErrorMessages::BANNED_PLAYER(), "Your account been banned.\nPlease contact support");
  EXPECT_EQ(ErrorMessages::PLAYER_NOT_REGISTERED(), "Player is not registered.Please try again later");
  // This text is a plain character constant, not a property, so the characters have to be compared
  // and not the pointers.
  EXPECT_STREQ(ErrorMessages::SESSION_EXPIRED, "Your game session has expired. Login again to start playing.");
  EXPECT_EQ(AlertMessages::Already_In_A_Game(), "You are part of a game.Do you want to leave that game?");
  EXPECT_EQ(AlertMessages::Feedback_Msg(), "These are early days for us, so we would love [b]ALL[/b] feedback");
  EXPECT_EQ(AlertMessages::Feedback_WhatsappSubMsg(), "Tap on the button above to send\n your feedback to WhatsApp.");
  EXPECT_EQ(AlertMessages::Confirm_To_Call(), "Do you want to call [b]{0}[/b]?");
  EXPECT_EQ(ButtonTitle::ResetMyPlayer(), "Reset");
  EXPECT_EQ(HUDTitle::FriendRequest_X_Format(), "Friend Requests({0})");
  // The numbered places are still unfilled here: the property gives the format, and the caller
  // puts in the names and the count.
  EXPECT_EQ(TitleMessages::MoreThanTwoUser_Typing_Msg_Format(), "{0}, {1} and {2} other{3} are typing...");
  // Texts that two properties share.
  EXPECT_EQ(AlertTitle::Save(), AlertTitle::Confirmation());
  EXPECT_EQ(ErrorMessages::SESSION_INVALID(), ErrorMessages::GENERIC_ERROR_MESSAGE());
}

TEST(Constants, KeysAndTheEndpointAreSettingsWithTheirDefaults) {
  EXPECT_EQ(QBConstants::Current().PORT, 5001);
  EXPECT_EQ(QBConstants::Current().AMPLITUDE_API_KEY, "b7e7ae2d4060a95ca575b3f8d16227f7");
  EXPECT_EQ(QBConstants::Current().ONESIGNAL_APPID, "3b9f0c71-d84e-4a2f-9c65-1e7d08b3fa94");
  EXPECT_EQ(QBConstants::RPC_TIMEOUT, 60000);
  EXPECT_EQ(QBConstants::platformGameId, "platform");
  // Configure replaces the whole set. Fields left out of the braces take their defaults, not the
  // values configured before.
  QBConstants::Configure({.HOST = "api.example", .PORT = 6001});
  EXPECT_EQ(QBConstants::Current().HOST, "api.example");
  EXPECT_EQ(QBConstants::Current().FACEBOOK_APP_ID, "847302619480273");  // the rest keep their defaults
  // An empty set restores every default, so the example host and port 6001 do not leak into later
  // tests.
  QBConstants::Configure({});
  EXPECT_EQ(QBConstants::kFB_AVATAR_URL_FORMAT(), "https://graph.facebook.com/{0}/picture?type=square&width=100&height=100");
}

}  // namespace
}  // namespace quenbrook
