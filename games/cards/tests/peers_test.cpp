// A friends-mode host with another player, against the zone-and-room stand-in: the friend is a
// scripted peer of the test that joins by the game's code; the host's scene hears them arrive,
// and drop off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "games/cards/friends/CreateGame.h"
#include "framework/JsonText.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/Toast.h"
#include "games/cards/tests/CardPeer.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

class Friends : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    const std::string clip = "Tullimo/Sounds/Friends/player_joined.wav";
    vintor::testing::AppFolders::write(folders.resources / clip, Shipped(clip));
    ben = Guest("device-b");
    ActAs(me);
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    SignIn();
  }
  // The host's game from the first deck's popup, its code once the server made it.
  std::string Create() {
    Handle<DeckManager> decks = DeckManager::Instance();
    decks->mGrid->transform().child(0)->gameObject().getComponent<engine::ui::Button>()->click();
    decks->mPlayButton->getComponent<engine::ui::Button>()->click();
    EXPECT_TRUE(Frames([&] { return !state->current_game.secret.empty(); }));
    return state->current_game.secret;
  }
  // Frames of scene time until `done`, bounded by real time.
  bool Frames(const std::function<bool()>& done) {
    return Pump([&] {
      engine.step(kFrame);
      return done();
    });
  }
  CardPeer::Wait Wait() {
    return [this](const std::function<bool()>& done) { return Frames(done); };
  }
  std::string Players() const {
    Handle<Create_game> create = controller->create_game_panel->getComponent<Create_game>();
    return create->player_count_lbl->text();
  }
  size_t JoinedSounds() const {
    size_t count = 0;
    for (const auto& played : engine::AudioSource::playLog()) count += played.clip == "player_joined";
    return count;
  }

  std::string ben;
};

TEST_F(Friends, AFriendJoinsByTheCodeAndDropsOffAndTheHostHearsBoth) {
  const std::string code = Create();
  ASSERT_FALSE(code.empty());
  ASSERT_TRUE(Frames([&] { return controller->create_game_panel->activeSelf() && Players() == "1 Player"; }));
  engine::AudioSource::clearPlayLog();

  CardPeer friendOf(zones->port(), zones->caCertPem(), tokens.at(ben), Wait());
  ASSERT_TRUE(friendOf.Enter("Ben <b>"));
  ASSERT_TRUE(friendOf.JoinGame(code));
  EXPECT_EQ(friendOf.room, state->current_game.room_name);
  ASSERT_TRUE(Frames([&] { return Players() == "2 Players"; })) << Players();
  ASSERT_EQ(state->running_game.pPlayersInfo.size(), 2u);
  EXPECT_EQ(state->running_game.pPlayersInfo.back().second.pUsername, "Ben <b>");
  EXPECT_EQ(JoinedSounds(), 1u) << "another player's arrival";

  // A dropped link: the banner names the player, as plain text.
  ASSERT_TRUE(zones->dropClient("Vizuv", ben, true));
  Handle<Toast> banner = Toast::Instance();
  ASSERT_TRUE(banner);
  ASSERT_TRUE(Frames([&] { return banner->notif_text->text().ends_with(" has dropped off"); }));
  EXPECT_EQ(banner->notif_text->text(), "Ben <b> has dropped off");
  EXPECT_FALSE(banner->notif_text->supportEncoding());
}

// The room's 701 of the local player (its own join) is silent; another player's plays the
// joined sound, each heard with the effects source idle.
TEST_F(Friends, OnlyAnotherPlayersJoinPlaysTheJoinedSound) {
  Handle<Tullimo::SoundManager> sounds = Tullimo::SoundManager::Instance();
  ASSERT_TRUE(sounds && sounds->player_joined);
  const auto joined = [&](const std::string& id) {
    EXPECT_TRUE(Frames([&] { return !sounds->sfx_source->isPlaying(); }));
    engine::AudioSource::clearPlayLog();
    const std::string reply = R"({"profile":{"id":")" + id + R"(","username":"P","avatar":"1"}})";
    controller->onActionHandling(701, *vintor::ParseJson(reply).object());
    return JoinedSounds();
  };
  EXPECT_EQ(joined(Tullimo::ProfileManager::Instance()->Id()), 0u) << "the local player's own join";
  EXPECT_EQ(joined("someone-else"), 1u);
}

}  // namespace
}  // namespace jollivo::cards::testing
