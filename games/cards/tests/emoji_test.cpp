// Emoji reactions on the friends-mode players' widgets: the wire text both ways, the bubble at
// the target alone with the target's own sound, messages that show nothing (a false sender, a
// stranger, an index out of range), the picker's side and slide by where the widget stands, one
// picker open at a time, the tutorial's games, and a reaction sent through the zone-and-room
// stand-in coming back to its sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/friends/QuestionReview.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/EmojiManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using Direction = EmojiManager::Direction;

TEST(EmojiWire, TheTextIsTheJsonWritersAndOnlyAWholeObjectReadsBack) {
  EXPECT_EQ(EmojiManager::ReactionText(2, "p1", "p2"), R"({"emoji":2,"from":"p1","to":"p2"})");
  // A quote and a backslash are the characters that would break the text if ids were joined in
  // unescaped, so the round trip must give both back unchanged.
  const std::string odd = EmojiManager::ReactionText(4, "a\"b", "c\\d");
  const std::optional<EmojiManager::Reaction> back = EmojiManager::ReadReaction(odd);
  ASSERT_TRUE(back) << odd;
  EXPECT_EQ(back->from, "a\"b") << "ids are escaped, not pasted in";
  EXPECT_EQ(back->to, "c\\d");
  EXPECT_EQ(back->emoji, 4);
  // Each text breaks one condition: it must be JSON, be an object, have a sender, and hold a whole
  // number as the emoji and text as the sender. Nothing is converted, so "1" and 1.5 are both
  // refused.
  for (const char* bad : {"not json", R"([1,2])", R"({"emoji":1,"to":"b"})", R"({"emoji":"1","from":"a","to":"b"})",
                          R"({"emoji":1.5,"from":"a","to":"b"})", R"({"emoji":1,"from":7,"to":"b"})"})
    EXPECT_FALSE(EmojiManager::ReadReaction(bad)) << bad;
  // Indexes 0 to 4 have names of their own. Both 9 and -1 fall back to "sad", the name of 3, so
  // the lookup gives a name even for an index that a received reaction may not carry.
  const std::pair<int32_t, const char*> names[] = {{0, "sleep"}, {1, "tounge"}, {2, "haha"}, {3, "sad"},
                                                   {4, "cool"},  {9, "sad"},    {-1, "sad"}};
  for (const auto& [index, name] : names) EXPECT_EQ(EmojiManager::EmojiName(index), name) << index;
}

class Emojis : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // set-up would go on with a half-built scene.
    ASSERT_FALSE(HasFatalFailure());
    // The clips are put into the resources folder before the mode opens, because they load with
    // the scene.
    for (const char* clip : {"emote", "button_click"}) {
      const std::string path = std::string("Tullimo/Sounds/Friends/") + clip + ".wav";
      vintor::testing::AppFolders::write(folders.resources / path, Shipped(path));
    }
    OpenFriendsMode();
    store = Tullimo::ProfileManager::Instance();
    store->isOnBoardingEnable(false);
    store->emojiTutDone(true);  // the tutorial's own test turns it back
    question = controller->to_question->getComponent<QuestionManager>();
    ASSERT_TRUE(question);
    // The id the sign-in would store.
    vintor::LocalStorage::GetLocalStorage(store->APP_NAME)->SetString(Tullimo::ProfileManager::kId, "me-1");
    // Comes after the id is stored, because the local player is added under whatever MyId returns
    // at that moment.
    AddPlayers();
  }
  void AddPlayers() {
    state->running_game.gameMode = "BLUFF";
    state->running_game.rounds = 5;
    for (const char* id : {"ann", "bob"}) AddPlayer(id, std::string(id) == "ann" ? "Ann" : "Bob");
    AddPlayer(MyId(), "Me");
  }
  void AddPlayer(const std::string& id, const std::string& name) {
    // Id and name are pasted in unescaped and the parsed result is dereferenced, so neither may
    // contain a quote or a backslash.
    state->addPlayers(*vintor::ParseJson(R"({"id":")" + id + R"(","username":")" + name + R"("})").object());
  }
  std::string MyId() const { return store->Id(); }
  void ShowQuestion() {
    controller->HideScreenPanels();
    controller->to_question->setActive(true);
    Run(0.5);
    // Clearing the log last drops any sound made while the screen opened, so Played reports just
    // what the test itself causes.
    engine::AudioSource::clearPlayLog();
  }
  // Looks in the question screen's widgets, so ShowQuestion has to come first. An unknown id gives
  // an empty handle, which callers must not dereference.
  Handle<GameObject> WidgetOf(const std::string& id) const {
    for (const Handle<Tullimo::Profile>& widget : question->mProfileObjects)
      if (widget->pProfileInfo.pId == id) return engine::handleOf(widget->gameObject());
    return {};
  }
  // The path is relative to the widget's emoji_refs child. A part that does not exist gives an
  // empty handle, which Shown turns into false.
  static Handle<GameObject> Part(const Handle<GameObject>& widget, const char* path) {
    engine::Transform* part = widget->transform().find(std::string("emoji_refs/") + path);
    return part ? engine::handleOf(part->gameObject()) : Handle<GameObject>();
  }
  static bool Shown(const Handle<GameObject>& widget, const char* path) {
    Handle<GameObject> part = Part(widget, path);
    // Activity in the whole hierarchy is asked for, so a part that is itself switched on under a
    // hidden parent does not count as shown.
    return part && part->activeInHierarchy();
  }
  // Which widgets show a bubble, and with which emoji and name.
  std::vector<std::string> Bubbles() const {
    std::vector<std::string> shown;
    for (const Handle<Tullimo::Profile>& widget : question->mProfileObjects) {
      Handle<GameObject> bubble = Part(engine::handleOf(widget->gameObject()), "emoji_recieved_container");
      if (!bubble || !bubble->activeInHierarchy()) continue;
      std::string emoji;
      // The numbers of all active pictures are joined, so a bubble that failed to switch off its
      // last picture would read "24" and not "4" and fail the comparison.
      for (int i = 0; i < EmojiManager::kEmojiCount; ++i)
        if (bubble->transform().find("emoji_" + std::to_string(i))->gameObject().activeSelf()) emoji += std::to_string(i);
      shown.push_back(widget->pProfileInfo.pId + " " + emoji + " " + bubble->getComponentInChildren<engine::ui::Label>()->text());
    }
    return shown;
  }
  // Raises the room-message event directly, without a connection. The sender is given apart from
  // the text, so it can differ from the "from" written in the message.
  void Deliver(const std::string& text, const std::string& sender) {
    Connector::Event evt{sdk::zoneroom::EventType::PublicMessage, {}};
    evt.params.insert_or_assign("message", sdk::zoneroom::PayloadValue(text));
    auto user = std::make_shared<sdk::zoneroom::User>();
    user->name = sender;
    evt.params.insert_or_assign("sender", sdk::zoneroom::UserPtr(user));
    connector->DispatchEvent(Constant::LOCAL_EVENTS::ON_ROOM_MESSAGE, evt);
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& played : engine::AudioSource::playLog()) clips.push_back(played.clip);
    return clips;
  }

  Handle<Tullimo::ProfileManager> store;
  Handle<QuestionManager> question;
};

TEST_F(Emojis, AReactionShowsAtItsTargetForASecondAndOnlyTheTargetHearsIt) {
  ShowQuestion();
  ASSERT_EQ(question->mProfileObjects.size(), 3u);
  Deliver(EmojiManager::ReactionText(2, "ann", "bob"), "ann");
  // The entry reads target, emoji, sender's name: the bubble hangs on bob's widget and carries the
  // username "Ann", not the id "ann".
  EXPECT_EQ(Bubbles(), std::vector<std::string>{"bob 2 Ann"});
  EXPECT_TRUE(Played().empty()) << "another's reaction is silent here";
  // The extra tenth of a second takes the clock past the end of the fade, so the result does not
  // hang on the exact last frame.
  Run(EmojiManager::kFadeSeconds + 0.1);
  EXPECT_TRUE(Bubbles().empty()) << "gone once faded in";

  Deliver(EmojiManager::ReactionText(4, "bob", MyId()), "bob");
  EXPECT_EQ(Bubbles(), std::vector<std::string>{MyId() + " 4 Bob"});
  // The log is not cleared between the two reactions. One entry is therefore right only if the
  // first stayed silent.
  EXPECT_EQ(Played(), std::vector<std::string>{"emote"}) << "the target's own client plays the sound";
}

TEST_F(Emojis, AFalseSenderAStrangerAnIndexOutOfRangeAndAnAbsentTargetShowNothing) {
  ShowQuestion();
  // Valid indexes end at 4, so 5 and -1 are the nearest values outside on either side. The emoji
  // given as text and the plain emoji character fail while being read, before any player is looked
  // up.
  const std::pair<std::string, std::string> messages[] = {
      {EmojiManager::ReactionText(1, "ann", "bob"), "bob"},    // "from" is not who sent it
      {EmojiManager::ReactionText(1, "zed", "bob"), "zed"},    // not in the game
      {EmojiManager::ReactionText(1, "ann", "zed"), "ann"},    // nobody to show it at
      {EmojiManager::ReactionText(5, "ann", "bob"), "ann"},    // no such emoji
      {EmojiManager::ReactionText(-1, "ann", "bob"), "ann"},
      {R"({"emoji":"1","from":"ann","to":"bob"})", "ann"},
      {"😂", "ann"},
  };
  for (const auto& [text, sender] : messages) {
    Deliver(text, sender);
    EXPECT_TRUE(Bubbles().empty()) << text << " from " << sender;
  }
  EXPECT_TRUE(Played().empty());
}

TEST_F(Emojis, ThePickerOpensTowardsTheMiddleAndSlidesInOnlyFromTheSides) {
  ShowQuestion();
  Handle<GameObject> widget = WidgetOf("ann");
  Handle<EmojiManager> emoji = widget->getComponent<EmojiManager>();
  // The side is judged by the container's x plus the widget's own. Subtracting the container's x
  // when placing the widget makes that sum equal the case's x.
  const float tableX = question->profile_container->transform().localPosition().x;
  struct Case {
    float x;
    Direction direction;
    bool slides;
    float pickerScaleX;
  };
  // The slide starts beyond 60 units from the middle: -60 stays put and -61 slides. From the left
  // and the middle the picker opens to the right; at 61 it opens to the left, mirrored by a
  // horizontal scale of -1.
  const Case cases[] = {{-60, Direction::BOTTOM_RIGHT, false, 1},
                        {-61, Direction::BOTTOM_RIGHT, true, 1},
                        {0, Direction::BOTTOM_RIGHT, false, 1},
                        {61, Direction::BOTTOM_LEFT, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    widget->transform().setLocalPosition({c.x - tableX, 0, 0});
    emoji->openEmoji(widget->getComponent<Tullimo::Profile>(), false);
    EXPECT_EQ(emoji->curr_direction, c.direction);
    EXPECT_EQ(emoji->slid(), c.slides);
    EXPECT_FLOAT_EQ(emoji->emoji_container->transform().localScale().x, c.pickerScaleX);
    EXPECT_TRUE(Shown(widget, "emoji_widget/emoji_container"));
    EXPECT_FALSE(Shown(widget, "emoji_widget/emoji_container/select_text")) << "the hint is the tutorial's";
    // Long enough for the slide to finish. With or without a slide, the picker must end on the
    // reference point of its corner.
    Run(0.3);
    const engine::Vector3 at = emoji->emoji_container->transform().localPosition();
    const engine::Vector3 ref = (c.direction == Direction::BOTTOM_LEFT ? emoji->bottom_left_ref : emoji->bottom_right_ref)
                                    ->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, ref.x);
    EXPECT_FLOAT_EQ(at.y, ref.y) << "anchored at its corner";
  }
}

TEST_F(Emojis, OnePickerIsOpenAtATimeAndAPickGoesToTheRoomNotToTheScreen) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  AddPlayers();  // the signed-in id among them
  ShowQuestion();
  // SetUp marked the tutorial as done. It is turned back here so that the click below can be seen
  // to set it.
  store->emojiTutDone(false);
  Handle<GameObject> ann = WidgetOf("ann"), mine = WidgetOf(MyId());
  ann->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(store->emojiTutDone()) << "any opening counts as the tutorial done";
  EXPECT_TRUE(Shown(ann, "emoji_widget/emoji_container"));
  Run(0.3);
  mine->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(Shown(ann, "emoji_widget/emoji_container")) << "closed by the next opening";
  EXPECT_TRUE(Shown(mine, "emoji_widget/emoji_container"));
  EXPECT_TRUE(Shown(mine, "emoji_widget/bg"));
  Run(0.3);
  // Emoji2 stands for index 2, the number expected both in the bubble and in the message sent.
  Part(mine, "emoji_widget/emoji_container/emoji_grid/Emoji2")->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(Shown(mine, "emoji_widget/bg"));
  EXPECT_TRUE(Bubbles().empty()) << "nothing shows at sending";
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return !Bubbles().empty();
  })) << "the room hands it back";
  // The local player is sender and target in one, so the bubble shows on the own widget under the
  // own name and the sound plays as well.
  EXPECT_EQ(Bubbles(), std::vector<std::string>{MyId() + " 2 Me"});
  EXPECT_EQ(Played(), std::vector<std::string>{"emote"});
  const std::vector<devserver::WireEntry> sent = Received("publicMessage");
  // One pick makes one message, with the same text that ReactionText writes.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.getUtfString("message"), EmojiManager::ReactionText(2, MyId(), MyId()));
}

TEST_F(Emojis, TheTutorialOpensOnEveryThirdGameUntilItIsDone) {
  struct Case {
    int games;
    bool done, opens;
  };
  // Counts 0, 3 and 6 are multiples of three and open the tutorial, 1 does not. The second case
  // with 3 shows that the done flag outweighs the count.
  for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{3, false, true}, Case{6, false, true},
                       Case{3, true, false}}) {
    SCOPED_TRACE(c.games);
    // Count and flag are both set before the screen is shown, since showing it is what decides on
    // the tutorial.
    AnalyticsEvents::Store()->SetInt(AnalyticsEvents::GAMES_PLAYED_KEY, c.games);
    store->emojiTutDone(c.done);
    ShowQuestion();
    Run(1);
    int open = 0;
    // Counts the widgets whose hint shows, as the hint tells the tutorial's opening from an
    // ordinary one.
    for (const Handle<Tullimo::Profile>& widget : question->mProfileObjects)
      open += Shown(engine::handleOf(widget->gameObject()), "emoji_widget/emoji_container/select_text");
    EXPECT_EQ(open, c.opens ? 1 : 0) << "each opening closes the others: the last stays";
    EXPECT_TRUE(store->emojiTutDone() || !c.opens);
    // Closes what this case opened, so that a hint left over cannot be counted in a next case that
    // expects none.
    EmojiManager::CloseEmojis();
  }
}

TEST_F(Emojis, TheReviewsScoreboardTakesPartWithItsBubbleTurnedAbove) {
  Handle<QuestionReview> review = controller->review_panel->getComponent<QuestionReview>();
  // Scores for ann and bob alone give two widgets, and the higher score puts ann at index 0, which
  // the lines below rely on.
  state->game_stats.scores = vintor::ParseJson(R"({"ann":3,"bob":1})").object();
  controller->HideScreenPanels();
  controller->review_panel->setActive(true);
  Run(0.5);
  ASSERT_EQ(review->profile_objects.size(), 2u);
  Handle<GameObject> ann = engine::handleOf(review->profile_objects[0]->gameObject());
  Handle<EmojiManager> emoji = ann->getComponent<EmojiManager>();
  ASSERT_TRUE(emoji->isQusReview);
  emoji->openEmoji(review->profile_objects[0], false);
  // The same sum as on the question screen, with the scoreboard as the container: beyond 60 the
  // picker opens to the left, otherwise to the right.
  EXPECT_EQ(emoji->curr_direction, ann->transform().localPosition().x + review->scoreboard->transform().localPosition().x > 60
                                       ? Direction::TOP_LEFT
                                       : Direction::TOP_RIGHT);
  EXPECT_FLOAT_EQ(emoji->emoji_container->transform().localScale().y, -1) << "opens upwards";
  Deliver(EmojiManager::ReactionText(0, "bob", "ann"), "bob");
  Handle<GameObject> bubble = Part(ann, "emoji_recieved_container");
  ASSERT_TRUE(bubble->activeInHierarchy());
  EXPECT_FLOAT_EQ(bubble->transform().localPosition().y, 126);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().y, -1);
  // The bubble is flipped by a vertical scale of -1, which would turn its content over too. The
  // picture's own -1 cancels that: -1 times -1 is 1.
  EXPECT_FLOAT_EQ(bubble->transform().find("emoji_0")->localScale().y, -1) << "the picture turned back upright";
}

}  // namespace
}  // namespace jollivo::cards::testing
