// The computer opponent: which behaviour a match plays (tutorials, the arena's ladder, the
// test panel's lists, the fallbacks and load errors), and the bot's turns in a match against
// the computer, played through the same taps a person makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/lane/core/BotBehaviour.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Behaviours = LaneTest;

// A ladder of three behaviours over the steps 30 and 60, and one naming a missing behaviour.
constexpr const char* kLadders = R"({"ArenaBehaviour": [
  {"Id": "L1", "arenaId": "AR-001", "winPercGreater": "30,60", "botBehaviour": "BB_001,BB_002,BB_003"},
  {"Id": "L2", "arenaId": "AR-002", "winPercGreater": "30", "botBehaviour": "BB_006,BB_404"}]})";

// Losses are recorded before wins, so the latest result is a win whenever wins is above 0.
// Results(3, 1) leaves three wins in four matches, the 75 % the ladder test counts on.
void Results(int wins, int losses) {
  for (int i = 0; i < losses; ++i) PlayerProfile::updateLastMatchStatus(false);
  for (int i = 0; i < wins; ++i) PlayerProfile::updateLastMatchStatus(true);
}

TEST_F(Behaviours, TheShippedDocumentsLoadCleanWithALadderForEveryArena) {
  EXPECT_TRUE(HC_BotBehaviourManager::Usable());
  EXPECT_TRUE(HC_ArenaBehaviourManager::Usable());
  for (const auto& arena : HC_AreanaManager::AllAreanas()) {
    auto ladder = HC_ArenaBehaviourManager::GetArenaBehaviourByArenId(arena->AreanaId());
    // An assertion that ends the test, because the next line reads through the ladder.
    ASSERT_TRUE(ladder) << arena->AreanaId();
    for (const std::string& id : ladder->botBehaviourCSV()) EXPECT_TRUE(HC_BotBehaviourManager::GetById(id)) << id;
  }
  for (const auto& behaviour : HC_BotBehaviourManager::AllItems())
    for (const auto* list : {&behaviour->NormalCards(), &behaviour->TimeCards(), &behaviour->HealthConditionCards()}) {
      EXPECT_FALSE(list->empty()) << behaviour->BehaviourId();
      for (const auto& entry : *list) {
        EXPECT_TRUE(CardManager::GetCardById(entry->CardID().value_or(""))) << behaviour->BehaviourId();
        EXPECT_TRUE(Hornclash::HC_LaneSpawnTypeManager::GetById(entry->LaneSpawnType().value_or("")));
        // Parent is held weakly and gives null once its behaviour is gone. The comparison is by
        // address: an entry must point back to the very object that lists it, not to an equal
        // copy.
        EXPECT_EQ(entry->Parent.lock().get(), behaviour.get());
      }
    }
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Behaviours, TheTutorialsPlayTheirOwnBehaviours) {
  for (auto [index, id] : {std::pair{0, "TBB_001"}, std::pair{1, "TBB_002"}}) {
    // The record's "tt" selects the tutorial: 0 and 1 are tutorial mode, while the tests below
    // hold 2 to get a behaviour from the ladder instead.
    Hold(Record({{"tt", index}}));
    ASSERT_TRUE(PlayerProfile::isTutorailMode());
    std::string chosen;
    // The out parameter receives the id that was picked, before any fallback. Here it agrees with
    // the behaviour returned; for a missing behaviour the two differ, as the fallback test shows.
    auto behaviour = HC_BotBehaviourManager::GetByBaseOnWinRtio(&chosen);
    EXPECT_EQ(chosen, id);
    ASSERT_TRUE(behaviour);
    EXPECT_EQ(behaviour->BehaviourId(), id);
  }
}

TEST_F(Behaviours, TheLadderIsClimbedStrictlyAboveEachStep) {
  WriteData("Hornclash/ArenaBehaviour", kLadders);
  // A step counts only when the percentage is above it. At 30 the step 30 is not passed, so BB_001
  // stays; 31 passes one step and gives BB_002; 61 passes both and gives BB_003. Two steps
  // therefore need three behaviours.
  for (auto [percent, id] : {std::pair{0, "BB_001"}, std::pair{30, "BB_001"}, std::pair{31, "BB_002"},
                             std::pair{60, "BB_002"}, std::pair{61, "BB_003"}, std::pair{100, "BB_003"}})
    EXPECT_EQ(HC_ArenaBehaviourManager::GetBotBehaviourIdByRatio(percent, "AR-001"), id) << percent;
  // An arena without a ladder answers with an empty id and not with another arena's behaviour.
  EXPECT_EQ(HC_ArenaBehaviourManager::GetBotBehaviourIdByRatio(50, "AR-009"), "");

  Hold(Record({{"tt", 2}, {"xp", 10}}));
  PlayerProfile::CurrentAreana(HC_AreanaManager::GetAreanaById("AR-001"));
  EXPECT_EQ(HC_BotBehaviourManager::GetByBaseOnWinRtio()->BehaviourId(), "BB_001") << "no wins: the ladder's first";
  // 75 is above both 30 and 60, so the third behaviour is due.
  Results(3, 1);  // 75 %
  EXPECT_EQ(HC_BotBehaviourManager::GetByBaseOnWinRtio()->BehaviourId(), "BB_003");
}

TEST_F(Behaviours, TheTestPanelsIndexTakesTheArenasFixedList) {
  Hold(Record({{"tt", 2}, {"xp", 10}}));
  for (auto [arena, index, id] : {std::tuple{"AR-001", 0, "BB_001"}, std::tuple{"AR-002", 2, "BB_008"},
                                  std::tuple{"AR-003", 4, "BB_015"}}) {
    PlayerProfile::CurrentAreana(HC_AreanaManager::GetAreanaById(arena));
    // The index counts from 0 within the current arena's own list, so the arena has to be set as
    // well: index 2 in AR-002 gives BB_008, index 4 in AR-003 gives BB_015.
    Hornclash::GameConfig::iBotBehaviourIndex = index;
    EXPECT_EQ(HC_BotBehaviourManager::GetByBaseOnWinRtio()->BehaviourId(), id) << arena;
  }
  // The index is static and outlives this test. Left at 4, it would go on overriding the ladder in
  // later tests of the same process.
  Hornclash::GameConfig::iBotBehaviourIndex = -1;
}

TEST_F(Behaviours, AMissingBehaviourOrLadderFallsBackToTheLaddersFirstElseTheDocumentsFirst) {
  WriteData("Hornclash/ArenaBehaviour", kLadders);
  EXPECT_FALSE(HC_BotBehaviourManager::GetById("BB_404"));
  Hold(Record({{"tt", 2}, {"xp", 10}}));
  // Four wins and no loss make 100 %, above AR-002's only step of 30, so the second entry, BB_404,
  // is picked. No behaviour has that id, and the ladder's first, BB_006, stands in.
  Results(4, 0);
  PlayerProfile::CurrentAreana(HC_AreanaManager::GetAreanaById("AR-002"));
  std::string chosen;
  auto behaviour = HC_BotBehaviourManager::GetByBaseOnWinRtio(&chosen);
  EXPECT_EQ(chosen, "BB_404");
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(behaviour->BehaviourId(), "BB_006");
  // One entry, although BB_404 was looked up twice: the plain GetById above returns null without
  // adding an error, and the choice by win ratio logs the missing id.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("BB_404"), std::string::npos);

  PlayerProfile::CurrentAreana(HC_AreanaManager::GetAreanaById("AR-003"));  // no ladder here
  behaviour = HC_BotBehaviourManager::GetByBaseOnWinRtio();
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(behaviour->BehaviourId(), HC_BotBehaviourManager::AllItems().front()->BehaviourId());
}

TEST_F(Behaviours, BrokenDocumentsAreLoadErrorsNamingTheItem) {
  struct Case {
    const char* document;
    const char* text;
    const char* named;
  };
  // The first three cases break the behaviours: an empty list, a word for a number, and a bad
  // value inside a nested card entry, which is reported under the enclosing item B2. The last two
  // break ladders: "30,60" needs three behaviours and "A,B" has two, and "sixty" is no number
  // although the counts fit.
  for (const Case& broken : {
           Case{"Hornclash/BotBehaviour", R"({"BotBehaviour": []})", "no behaviours"},
           Case{"Hornclash/BotBehaviour", R"({"BotBehaviour": [{"Id": "B1", "secondsLeft": "soon"}]})", "B1"},
           Case{"Hornclash/BotBehaviour",
                R"({"BotBehaviour": [{"Id": "B2", "normalCards": [{"cardId": "CDID_1", "spawnTime": "x"}]}]})", "B2"},
           Case{"Hornclash/ArenaBehaviour",
                R"({"ArenaBehaviour": [{"Id": "L3", "arenaId": "AR-001", "winPercGreater": "30,60", "botBehaviour": "A,B"}]})",
                "L3"},
           Case{"Hornclash/ArenaBehaviour",
                R"({"ArenaBehaviour": [{"Id": "L4", "arenaId": "AR-001", "winPercGreater": "30,sixty", "botBehaviour": "A,B,C"}]})",
                "L4"},
       }) {
    // The managers read a document anew after it is rewritten, so the cases on the same document
    // do not see one another's errors.
    WriteData(broken.document, broken.text);
    errors.clear();
    const auto& found = std::string(broken.document) == "Hornclash/BotBehaviour" ? HC_BotBehaviourManager::LoadErrors()
                                                                                : HC_ArenaBehaviourManager::LoadErrors();
    ASSERT_EQ(found.size(), 1u) << broken.text << (found.empty() ? "" : found[0]);
    EXPECT_NE(found[0].find(broken.named), std::string::npos) << found[0];
    EXPECT_NE(found[0].find(broken.document), std::string::npos) << found[0];
  }
}

// A match against the computer past its countdown, the bot's own turn loop stopped so that
// each test plays the turns it means.
class BotPlay : public MatchTest {
 protected:
  // The flags are set after the base's set-up, so nothing it does can undo them, and before a test
  // loads its match, which makes red the computer's side.
  void SetUp() override {
    MatchTest::SetUp();
    PlayerProfile::isAIMode = true;
    PlayerProfile::round_type = "vs_bot";
  }
  void TearDown() override {
    Hornclash::GameConfig::iBotBehaviourIndex = -1;
    MatchTest::TearDown();
  }
  // What the bot did during the countdown is taken off the field, and its cards' spawn times
  // with it, so that each play lands at once.
  void Start() {
    LoadMatch();
    // Checked before the countdown runs, while no turn has been played: a turn that considers the
    // barrier CDID_7 replaces this value.
    ASSERT_FLOAT_EQ(red->m_dragEndPositionY, -0.35f);
    PastCountdown();
    ASSERT_TRUE(red->isAI);
    // Both routines are stopped. With only the turn loop gone, a card already waiting for its
    // spawn time could still land in the middle of a test.
    for (const char* routine : {"PlayAITurn", "PlaceCardOnLane_AI"}) red->stopRoutine(routine);
    for (int lane = 1; lane <= 5; ++lane) Lane(lane)->DestroyAllBulls();
    engine.step(kFrame);
    // Emptied after the step, because a step is where the bot may switch lists and fill this one
    // again. A card missing from the list has a spawn time of 0, so its play does not wait.
    red->listCardBehaviour.clear();
    for (auto side : {blue, red}) side->fCurrentFillMana = side->fTimeToFillFullMana;
  }
  void Hand(const std::vector<const char*>& ids) {
    // A refill still pending from an earlier play would put another card over the hand given here,
    // so the routine and its queue both go first.
    red->stopRoutine("FillThatSlotByNextCard");
    red->listNextSlotShouldBeFill.clear();
    // The ids repeat when there are more slots than ids. The list must not be empty, since its
    // size is the divisor.
    for (size_t i = 0; i < red->listSlots.size(); ++i) red->listSlots[i]->SetSlot(CardOf(ids[i % ids.size()]), false);
  }
  std::vector<Handle<HC_SlotScript>> PowerSlots() {
    // Empty slots are passed over, so the result can be shorter than the hand, and it keeps the
    // slots' order.
    std::vector<Handle<HC_SlotScript>> power;
    for (const auto& slot : red->listSlots)
      if (slot->card && slot->card->IsPowerCard()) power.push_back(slot);
    return power;
  }
  // The spell step of a turn: each spell in the bot's order, each call taking the last result.
  Handle<HC_LaneScript> Spells() {
    Handle<HC_LaneScript> lane;
    for (const char* id : {"CDID_8", "CDID_9", "CDID_12", "CDID_13", "CDID_6", "CDID_7"})
      lane = red->UseCard(lane, PowerSlots(), id);
    // This is the answer of the last call, for CDID_7. An earlier spell's lane reaches it only
    // because the calls after it hand the lane on; a later spell can also replace it or clear it.
    return lane;
  }
  std::string Selected() { return red->selectedCrad && red->selectedCrad->card ? red->selectedCrad->card->CardId() : ""; }
  // One turn played now, to its lane tap; the loop it would schedule is stopped.
  void OneTurn() {
    red->startRoutine(red->PlayAITurn(0), "PlayAITurn");
    // 0.7 s just covers the turn's 0.6 s of thinking and ends well before the next turn, which
    // comes at least 1.5 s later.
    Frames(0.7);
    red->stopRoutine("PlayAITurn");
  }
  // Blue leads by 150 on lane 2 and by 50 on lane 4.
  void Leads() {
    // The two lanes use different cards because a weight belongs to the card and not to the unit.
    // With one card for both, the second call would change the lead on lane 2 as well.
    Lead(2, "CDID_4", 150);
    Lead(4, "CDID_3", 50);
  }
  // Blue leads by `weight` on `lane`: one blue unit of a card whose weight is overridden.
  void Lead(int lane, const char* card, int weight) {
    CardOf(card)->Weight(weight);
    HeldUnit(lane, true, card, -300);
  }
  int RedUnits(int lane, const char* card) {
    int count = 0;
    // The lane's list can hold empty handles, and an object need not have an HC_BullScript; both
    // are passed over. Blue units of the same card are not counted.
    for (const auto& unit : Lane(lane)->listOfBullInLane)
      if (unit)
        if (auto bull = unit->getComponent<HC_BullScript>(); bull && !bull->isBlueTeam && bull->card->CardId() == card) ++count;
    return count;
  }
};

TEST_F(BotPlay, TheLastSpellWhoseLaneCallsForItIsPlayedThere) {
  Start();
  Leads();
  Hand({"CDID_9", "CDID_13", "CDID_1", "CDID_2"});
  // Lane 2 leads by 150, more than CDID_9 accepts, so its choice is lane 4 with 50. CDID_13 comes
  // later in the order and calls for lane 2, and that replaces the choice.
  EXPECT_EQ(red->UseCard({}, PowerSlots(), "CDID_9"), Lane(4)) << "the greatest lead of at most 99";
  EXPECT_EQ(Selected(), "CDID_9");
  EXPECT_EQ(Spells(), Lane(2));
  EXPECT_EQ(Selected(), "CDID_13");
  const float before = red->fCurrentFillMana;
  OneTurn();
  EXPECT_EQ(RedUnits(2, "CDID_13"), 1);
  // The card costs 4. The bar was full before the turn, so only the moments after the tap can
  // refill anything, and the tolerance leaves room for that.
  EXPECT_NEAR(red->fCurrentFillMana, before - 4, 0.05);
}

TEST_F(BotPlay, AnUnaffordableLaterSpellClearsTheChoiceAndTheTurnPlaysABull) {
  Start();
  Leads();
  // The cost of 9 is above the 6 in the bar set below. CDID_9 is considered first and would have
  // had lane 4, but the unaffordable CDID_13 after it wipes that choice.
  CardOf("CDID_13")->Mana(9);
  Hand({"CDID_9", "CDID_13", "CDID_1", "CDID_1"});
  red->fCurrentFillMana = 6;
  EXPECT_FALSE(Spells());
  EXPECT_EQ(Selected(), "");
  OneTurn();
  Frames(0.6);  // a bull is put down at its stamp
  int bulls = 0;
  // The turn may choose among the lanes, so the units are summed over all five.
  for (int lane = 1; lane <= 5; ++lane) bulls += RedUnits(lane, "CDID_1");
  EXPECT_EQ(bulls, 1) << "with 3 or fewer spells held the turn goes on to the bulls";
  EXPECT_EQ(RedUnits(2, "CDID_13") + RedUnits(4, "CDID_9"), 0);
}

TEST_F(BotPlay, TheEnergizerNeedsTwoBullsAndTheRocketIsPlayedWithoutALaneOfItsOwn) {
  Start();
  Hand({"CDID_8", "CDID_1", "CDID_1", "CDID_1"});
  HeldUnit(3, false, "CDID_1", 300);
  EXPECT_FALSE(Spells()) << "one bull is not enough";
  EXPECT_EQ(Selected(), "");
  // The second bull has to join the first on lane 3. With both there the energizer CDID_8 gets
  // that lane.
  HeldUnit(3, false, "CDID_2", 200);
  EXPECT_EQ(Spells(), Lane(3));
  EXPECT_EQ(Selected(), "CDID_8");

  // The energizer is still selected from the call above, so the choice and the field are cleared
  // before the rocket is tried.
  red->Deselect();
  for (int lane = 1; lane <= 5; ++lane) Lane(lane)->DestroyAllBulls();
  Frames(0.1);
  Hand({"CDID_6", "CDID_2", "CDID_2", "CDID_2"});
  EXPECT_FALSE(Spells()) << "no lane allows the rocket";
  // Unlike the energizer, the rocket stays selected without a lane, and the rest of the turn finds
  // one for it.
  EXPECT_EQ(Selected(), "CDID_6");
  OneTurn();
  int rockets = 0;
  for (int lane = 1; lane <= 5; ++lane) rockets += RedUnits(lane, "CDID_6");
  EXPECT_EQ(rockets, 1) << "a later step gave it a lane";
}

TEST_F(BotPlay, LaneRulesBreakTiesAsDesignedAndTheRandomLaneNeverIsTheLast) {
  Start();
  Hand({"CDID_1", "CDID_1", "CDID_1", "CDID_1"});
  red->SlotCardOnTap(red->listSlots[0]->gameObject());
  // The field is empty, so the five lanes tie under both rules: LST_002 settles on lane 5 and
  // LST_003 on lane 1.
  for (auto [rule, lane] : {std::pair{"LST_002", 5}, std::pair{"LST_003", 1}}) {
    red->listCardBehaviour = {{"CDID_1", 0, 0, rule}};
    EXPECT_EQ(red->GetLaneSpawnLane(), Lane(lane)) << rule;
  }
  // An unknown rule falls back to the random lane. The draws run from 1 to 4; if they are even,
  // the chance that 200 of them miss lane 1 or lane 4 is about 1 in 10^25.
  red->listCardBehaviour = {{"CDID_1", 0, 0, "LST_404"}};
  std::vector<int> drawn;
  for (int i = 0; i < 200; ++i) drawn.push_back(red->GetLaneSpawnLane()->iLaneId);
  EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 4);
  EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 1);
}

TEST_F(BotPlay, ADelayedPlayOntoALaneWhoseTowerFellIsDroppedWithNoManaSpent) {
  Start();
  red->isTowersDestoryed = true;  // the crown of the fall switches no card list here
  Hand({"CDID_2", "CDID_2", "CDID_2", "CDID_2"});
  // The third value is the spawn time in seconds, so a tap on a lane is carried out 3 s later.
  red->listCardBehaviour = {{"CDID_2", 0, 3, "LST_002"}};
  red->SlotCardOnTap(red->listSlots[0]->gameObject());
  red->LaneOnTap(*Lane(1)->tr_OppCollider);
  EXPECT_FALSE(red->selectedCrad) << "the bot's card waits, deselected";
  const float before = red->fCurrentFillMana;
  Frames(1);
  // The lane is blocked 1 s after the tap, with the play due at 3 s. The frames that follow run to
  // 3.5 s, past the moment it would have landed, and the card must still be in its slot.
  red->CallBackBlockLane(1);
  Frames(2.5);
  EXPECT_EQ(RedUnits(1, "CDID_2"), 0);
  EXPECT_FLOAT_EQ(red->fCurrentFillMana, before) << "the bar is full: nothing refilled what was not spent";
  EXPECT_TRUE(red->listSlots[0]->card);

  // A second card on an open lane shows that the dropped play does not hold up later ones. The
  // checks at 2.9 s and 3.1 s enclose the delay of 3 s.
  red->SlotCardOnTap(red->listSlots[1]->gameObject());
  red->LaneOnTap(*Lane(3)->tr_OppCollider);
  Frames(2.9);
  EXPECT_EQ(RedUnits(3, "CDID_2"), 0) << "not before its 3 s";
  Frames(0.2);
  EXPECT_EQ(RedUnits(3, "CDID_2"), 1);
}

TEST_F(BotPlay, TheCardListSwitchesOnceAfterTheCrownCountOrTheClockNeverInOvertime) {
  Start();
  ASSERT_TRUE(red->behaviourItem);
  auto behaviour = red->behaviourItem;
  ASSERT_EQ(behaviour->TowersDestoryed(), 1);
  Frames(0.5);
  EXPECT_FALSE(red->isTowersDestoryed);
  // The bot counts the crowns of the other side. One is enough here, as the behaviour asks for
  // one, and the switch comes with the next frame.
  blue->iCrownCollectCount = 1;
  engine.step(kFrame);
  EXPECT_TRUE(red->isTowersDestoryed);
  ASSERT_EQ(red->listCardBehaviour.size(), behaviour->HealthConditionCards().size());
  EXPECT_EQ(red->listCardBehaviour[0].sCardId, behaviour->HealthConditionCards()[0]->CardID());
  // A clock this low would cause the timed switch by itself, but the crown switch has already been
  // used.
  manager->iTimerValues = 1;
  engine.step(kFrame);
  EXPECT_FALSE(red->isTimerCondition) << "one switch a match";
}

TEST_F(BotPlay, AZeroCrownSwitchHappensAtOnceAndTheClockSwitchWaitsForRegularTime) {
  Start();
  // Both flags are cleared because either one, left set during the countdown, would block a
  // further switch.
  red->isTowersDestoryed = red->isTimerCondition = false;
  red->behaviourItem->Set(BehaviourSchema::towersDestoryed, 0);
  engine.step(kFrame);
  EXPECT_TRUE(red->isTowersDestoryed);
  EXPECT_FALSE(red->isTimerCondition);

  red->isTowersDestoryed = false;
  // Nine is far above the crowns collected here, so only the clock can cause the next switch.
  // Overtime is then the one thing that changes between the two steps below.
  red->behaviourItem->Set(BehaviourSchema::towersDestoryed, 9);
  manager->isOverTimeActive = true;
  manager->iTimerValues = 1;
  engine.step(kFrame);
  EXPECT_FALSE(red->isTimerCondition) << "never in overtime";
  manager->isOverTimeActive = false;
  engine.step(kFrame);
  EXPECT_TRUE(red->isTimerCondition);
  EXPECT_EQ(red->listCardBehaviour.size(), red->behaviourItem->TimeCards().size());
}

TEST_F(BotPlay, TheDragYIsTheDefaultUntilTheBarrierIsConsideredAndEveryPlayHandsItToTheLane) {
  Start();  // -0.35 from creation
  // Set again because a turn during the countdown may have considered the barrier and moved it.
  red->m_dragEndPositionY = -0.35f;
  Hand({"CDID_1", "CDID_1", "CDID_1", "CDID_1"});
  Spells();
  EXPECT_FLOAT_EQ(red->m_dragEndPositionY, -0.35f);
  OneTurn();
  Frames(0.6);
  int played = 0;
  for (int lane = 1; lane <= 5; ++lane)
    if (RedUnits(lane, "CDID_1")) {
      EXPECT_FLOAT_EQ(Lane(lane)->dragEndPositionY, -0.35f);
      ++played;
    }
  EXPECT_EQ(played, 1);
  Hand({"CDID_7", "CDID_1", "CDID_1", "CDID_1"});
  // The lane returned does not matter: considering the barrier is enough to draw a new y between
  // 0.4 and 0.5.
  Spells();
  EXPECT_GE(red->m_dragEndPositionY, 0.4f);
  EXPECT_LE(red->m_dragEndPositionY, 0.5f);
}

TEST_F(BotPlay, TheFirstTurnComesFourSecondsAfterTheStartAndTheNextOnesOneAndAHalfToFiveAndAHalfLater) {
  LoadMatch();  // the start: the countdown's first frame
  // With mana kept full every turn picks a card, so a turn shows as a new selection.
  std::vector<double> turns;
  double now = 0;
  bool selected = false;
  // The loop has a frame limit so that a bot that never plays fails the count below instead of
  // hanging. Five turns take at most about 4 + 4 × (5.5 + 0.6) = 28.4 s.
  for (int frame = 0; frame < 45 * 40 && turns.size() < 5; ++frame) {
    red->fCurrentFillMana = red->fTimeToFillFullMana;
    engine.step(kFrame);
    now += kFrame;
    // Only the change from no selection to a selection counts, so a card that stays selected for
    // several frames is one turn.
    if (bool(red->selectedCrad) && !selected) turns.push_back(now);
    selected = bool(red->selectedCrad);
  }
  ASSERT_EQ(turns.size(), 5u);
  EXPECT_NEAR(turns[0], 4, 3 * kFrame);
  for (size_t i = 1; i < turns.size(); ++i) {
    // The delay is drawn after the turn's 0.6 s.
    const double gap = turns[i] - turns[i - 1] - HC_PlayerScript::kTurnThinking;
    EXPECT_GE(gap, 1.5 - 2 * kFrame) << i;
    EXPECT_LE(gap, 5.5 + 2 * kFrame) << i;
  }
}

TEST_F(BotPlay, TheTutorialBotWearsOneOfTheLastAvatarsAndAnEmptyListKeepsItsPicture) {
  // Five visible player avatars: the draw is from the fourth and the fifth.
  WriteData("Hornclash/Avatar", R"({"avataritems": [
    {"id": "1", "img": "UserIcon_1", "isv": true, "isai": false, "sort": 1},
    {"id": "2", "img": "UserIcon_2", "isv": true, "isai": false, "sort": 2},
    {"id": "3", "img": "UserIcon_3", "isv": true, "isai": false, "sort": 3},
    {"id": "4", "img": "UserIcon_4", "isv": true, "isai": false, "sort": 4},
    {"id": "5", "img": "UserIcon_5", "isv": true, "isai": false, "sort": 5},
    {"id": "6", "img": "UserIcon_6", "isv": true, "isai": true, "sort": 6}]})");
  Hold(Record({{"tt", 1}}));
  std::set<std::string> worn;
  for (int match = 0; match < 8; ++match) {
    LoadMatch();
    engine.step(kFrame);
    // The set keeps one entry however often a picture comes up, so the check needs both pictures
    // to appear and no other. The sixth avatar is marked "isai" and stays out of the draw.
    worn.insert(red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->spriteName());
  }
  EXPECT_EQ(worn, (std::set<std::string>{"UserIcon_4", "UserIcon_5"}));

  WriteData("Hornclash/Avatar", R"({"avataritems": []})");
  LoadMatch();
  engine.step(kFrame);
  EXPECT_EQ(red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->spriteName(), "HC_Avatar");
}

TEST_F(BotPlay, UnknownCardsOfABehaviourAreSkippedAndLogged) {
  Start();
  red->behaviourItem = std::make_shared<BehaviourItem>(vintor::ParseJson(R"({"Id": "BX", "normalCards": [
    {"cardId": "CDID_1", "spawnTime": 1}, {"cardId": "CDID_99"}, 7, {"cardId": "CDID_2", "laneSpawnType": "LST_003"}]})")
                                                           .object());
  errors.clear();
  // Only the normal cards are asked for. Of the four entries two survive: CDID_99 is unknown and 7
  // is no object.
  red->CardsForAI(true, false, false);
  ASSERT_EQ(red->cards.size(), 2u);
  ASSERT_EQ(red->listCardBehaviour.size(), 2u);
  // Index 1 is CDID_2, since skipped entries leave no gap and the two lists stay in step.
  EXPECT_EQ(red->listCardBehaviour[1].sLaneSpawnType, "LST_003");
  EXPECT_FLOAT_EQ(red->GetsPawnTimeForBot("CDID_1"), 1);
  EXPECT_FLOAT_EQ(red->GetsPawnTimeForBot("CDID_5"), 0);
  // Only the unknown card is logged here; the stray 7 adds no error of its own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CDID_99"), std::string::npos);
}

}  // namespace
}  // namespace jollivo::lane::testing
