// The rest of a match's pieces on the running scene, headless at 1/45 s: a side's deck, mana
// and placements; its health, towers and crowns; the collision diagnostic and a struck end;
// and the screens' picture helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Collider.h"
#include "engine/Texture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/match/HC_CollisionScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Units = MatchTest;

// `size` is how many cards go in and `padded` how many must come out; the two are equal once a
// deck already holds eight or more.
struct DeckCase {
  size_t size, padded;
};

class Decks : public Units, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(Decks, ADeckIsPaddedToEightWithCopiesOfAnyCardButTheLast) {
  const auto [size, padded] = GetParam();
  const auto all = CardManager::GetAllBullCards();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::seed(seed);
    // The `min` keeps the range inside the card pool when `size` is larger; the loop after it then
    // goes round the pool again from its first card.
    std::deque<std::shared_ptr<Card>> deck(all.begin(), all.begin() + long(std::min(size, all.size())));
    while (deck.size() < size) deck.push_back(all[deck.size() % all.size()]);
    // PadDeck changes the deck in place, so the cards it started from are kept here to compare
    // with.
    const std::deque<std::shared_ptr<Card>> before = deck;
    HC_PlayerScript::PadDeck(deck);
    ASSERT_EQ(deck.size(), padded);
    if (size < padded) {
      // Only the first added card, at index `size`, is looked up. The search stops one short of
      // the last original: with 4 cards it covers indexes 0 to 2. A one-card deck has nothing else
      // to copy, so there the single card itself is allowed. The cards are compared as pointers,
      // so a copy means the same Card object again.
      const auto first = std::find(before.begin(), before.end() - (size > 1 ? 1 : 0), deck[size]);
      EXPECT_NE(first, before.end() - (size > 1 ? 1 : 0)) << "the first copy is of one of the first " << size - 1;
    }
  }
}

// 4 and 1 need padding, 8 is exactly full, and 9 shows that a longer deck is neither cut nor
// extended.
INSTANTIATE_TEST_SUITE_P(Side, Decks, ::testing::Values(DeckCase{4, 8}, DeckCase{8, 8}, DeckCase{9, 9}, DeckCase{1, 8}));

TEST_F(Units, ManaIsFourAtGoAndFiveOneSecondLaterAndAPlayTakesItsCostAndHolds) {
  LoadMatch();
  // The 400 frames, about 8.9 s, bound the wait: a countdown that never shows GO! ends the loop
  // instead of hanging the run.
  for (int i = 0; i < 400 && Text(manager->lbl_CountDown) != "GO!"; ++i) engine.step(kFrame);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "4");
  EXPECT_EQ(Text(red->lbl_ManaCount), "4");
  PastCountdown();
  // One frame more than a second puts the reading just past the moment the fifth point is reached,
  // so the label has already moved on from 4.
  Frames(1 + kFrame);
  EXPECT_NEAR(blue->fCurrentMana, 5, 0.05);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "5");

  // A cost of 3 from 7.5 leaves 4.5, and the label must then read 4: a half point is not shown as
  // a whole one.
  blue->fCurrentFillMana = 7.5f;
  blue->listSlots[0]->fRequredMana = 3;
  blue->PlaceCardOnLane(blue->listSlots[0], Lane(1), LocalTimeOfDayMillis() + 500);
  EXPECT_NEAR(blue->fCurrentFillMana, 4.5f, 0.05);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "4");
  const float after = blue->fCurrentFillMana;
  // 0.27 s is still inside the hold and the 0.1 s after it ends at 0.37 s, outside it, so the two
  // readings lie on either side of the 0.3 s bound.
  Frames(0.27);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, after) << "the bar holds for 0.3 s";
  Frames(0.1);
  EXPECT_GT(blue->fCurrentFillMana, after);
}

// The two limits are text because they are pasted into the JSON tuning as they stand; "-1"
// switches a rule off. `rate` is the mana gained in one second from an empty bar.
struct RateCase {
  const char* name;
  float health;
  const char* healthLess;
  const char* afterTime;
  bool overtime, booster;
  float rate;
  const char* marker;  // the boosted-refill marker's text; none when it stays hidden
};

class Rates : public Units, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rates, TheFirstRuleThatAppliesSetsTheRefill) {
  const RateCase& c = GetParam();
  std::string tuning = kMatchTuning;
  // Swaps one value in the tuning text. The 4 added to the key's length covers its two quotes, the
  // colon and the space, so `at` lands on the value's first character. The value is taken to run
  // up to the next comma, so a key used here must be present in exactly that spelling and must not
  // be the last one in its object.
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = tuning.find("\"" + key + "\": ") + key.size() + 4;
    tuning.replace(at, tuning.find(',', at) - at, value);
  };
  set("manaGenRateIncAtPlrHlthLess", c.healthLess);
  set("manaGenRateIncAfterTime", c.afterTime);
  // The tuning has to be written before the match loads, or the match would start on other limits
  // than the case asks for.
  WriteData("Hornclash/Config", tuning);
  LoadMatch();
  PastCountdown();
  // The state is forced only after the countdown, so that the measured second starts from exactly
  // these values. With the bar at 0, what it holds a second later is the rate itself.
  manager->isOverTimeActive = c.overtime;
  manager->isManaBoosterActive = c.booster;
  blue->fCurrentHeath = c.health;
  blue->fCurrentFillMana = 0;
  blue->m_2xManaGen->setActive(false);  // what the countdown's last frame showed
  Frames(1);
  EXPECT_NEAR(blue->fCurrentFillMana, c.rate, 0.03) << c.name;
  EXPECT_EQ(blue->m_2xManaGen->activeSelf(), c.marker != nullptr) << c.name;
  if (c.marker) { EXPECT_EQ(Text(blue->lbl_IncManaValues), c.marker) << c.name; }
}

// Health 50 under a limit of 100 gives 1.5 although overtime alone would give 2, so the health
// rule comes first. Health of exactly 100 is not below 100. Health -5 is below -1 and still gets
// the base rate, which shows that -1 disables the rule and is not compared with the health.
INSTANTIATE_TEST_SUITE_P(
    Side, Rates,
    ::testing::Values(RateCase{"health_beats_overtime", 50, "100", "0", true, true, 1.5f, "1.5x"},
                      RateCase{"health_rule_off", 50, "-1", "0", true, false, 2, "2x"},
                      RateCase{"both_off_in_overtime", 50, "-1", "-1", true, false, 1, nullptr},
                      RateCase{"booster", 65, "-1", "0", false, true, 1.5f, "1.5x"},
                      RateCase{"base", 150, "100", "0", false, false, 1, nullptr},
                      RateCase{"health_at_the_bound_is_not_below", 100, "100", "-1", false, false, 1, nullptr},
                      RateCase{"health_rule_off_whatever_the_health", -5, "-1", "-1", false, false, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Units, AFullBarStaysExactlyFullThroughTheRefill) {
  LoadMatch();
  PastCountdown();
  // The bar's maximum is 10, so a whole second of refill frames must neither push it over nor make
  // it dip.
  blue->fCurrentFillMana = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, 10);
}

TEST_F(Units, AManaPickupNeverFillsPastFull) {
  LoadMatch();
  // Adding the pickup to 9.9 would pass 10, so the sum has to be capped, and the label must follow
  // the capped value.
  blue->fCurrentFillMana = 9.9f;
  blue->startRoutine(blue->IncManaBy(2));
  Frames(0.05);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, 10);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "10");
}

TEST_F(Units, AnOpponentCardIsMirroredRoundedAndPaidBelowZero) {
  LoadMatch();
  PastCountdown();
  // The sign flips because the sender sees the field from the other end. 0.125 and 0.375 are exact
  // in binary and so are true ties at two decimals: they go to the even digit, 0.12 and 0.38,
  // where rounding halves away from zero would give 0.13 for the first.
  const std::pair<float, float> drops[] = {{0.125f, -0.12f}, {0.375f, -0.38f}, {0.3f, -0.3f}};
  // One point cannot pay for three cards. The opponent's placements are taken anyway, so the fill
  // goes into debt while the bar's shown value stops at 0.
  red->fCurrentFillMana = 1;
  for (auto [sent, arrived] : drops) {
    red->RPC_Revice_PlaceCardOnLane(LocalTimeOfDayMillis() + 500, true, "CDID_7", 2, sent);
    EXPECT_FLOAT_EQ(Lane(4)->oppostionDragEndY, arrived) << sent;
  }
  EXPECT_EQ(Lane(4)->listOfBullInLane.size(), 3u) << "the sender's lane 2 is lane 4 here";
  EXPECT_TRUE(Lane(2)->listOfBullInLane.empty());
  EXPECT_LT(red->fCurrentFillMana, 0) << "paid with no check";
  EXPECT_EQ(red->manaBarValue, 0);
}

TEST_F(Units, OnlineTheOwnEchoPlaysWhatItCarriedAndOnePlacementGoesAtATime) {
  // Live mode is set before the match loads, and PlayCard then sends the placement to the room;
  // the unit appears in the lane only when the echo comes back.
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  PastCountdown();
  blue->fCurrentFillMana = 10;
  auto slot = blue->listSlots[1];
  const std::string id = slot->card->CardId();
  ASSERT_TRUE(blue->PlayCard(slot, Lane(3)));
  EXPECT_FALSE(blue->PlayCard(blue->listSlots[2], Lane(1))) << "one at a time until the echo";
  ASSERT_EQ(manager->room->sent.size(), 1u);
  const auto sent = manager->room->sent[0];
  EXPECT_EQ(sent.cardId, id);
  EXPECT_EQ(sent.laneId, 3);
  EXPECT_EQ(sent.timeStamp, LocalTimeOfDayMillis() + 500);

  // A hand may hold the same card twice, so the slot the echo empties is found by card id in hand
  // order and need not be the slot that was played.
  Handle<HC_SlotScript> first;
  for (const auto& candidate : blue->listSlots)
    if (!first && candidate->card && candidate->card->CardId() == id) first = candidate;
  // With the selection gone, the echo has only its own card id and lane to go by, so this fails if
  // the echo relies on what the player is holding.
  blue->selectedCrad = {};  // the player let go meanwhile
  manager->RPC_PlaceCardOnLane(sent.timeStamp, sent.playerId, sent.cardId, sent.laneId, sent.dragEndPositionY);
  ASSERT_EQ(Lane(3)->listOfBullInLane.size(), 1u) << "the echo plays the card and lane it carried";
  EXPECT_EQ(Lane(3)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card->CardId(), id);
  EXPECT_TRUE(first->IsEmpty()) << "from the first slot holding that card";

  errors.clear();
  manager->RPC_PlaceCardOnLane(sent.timeStamp, sent.playerId, "CDID_404", 3, 0);
  EXPECT_EQ(Lane(3)->listOfBullInLane.size(), 1u) << "an echo with no such card is ignored";
  EXPECT_TRUE(blue->PlayCard(blue->listSlots[2], Lane(1))) << "the echo freed the next placement";
}

TEST_F(Units, AnEmptyQueueKeepsThePreviewsCardUntilAPlayAddsOne) {
  LoadMatch();
  PastCountdown();
  // With the queue empty, the preview has no successor to draw, and for the next three seconds it
  // must keep its card rather than go blank.
  blue->cards.clear();
  auto preview = blue->m_NextCardSlotScript->card;
  ASSERT_TRUE(preview);
  Frames(3);
  EXPECT_EQ(blue->m_NextCardSlotScript->card, preview);
  // A full bar makes sure that mana does not hold up the play.
  blue->fCurrentFillMana = 10;
  auto played = blue->listSlots[0]->card;
  blue->PlaceCardOnLane(blue->listSlots[0], Lane(1), LocalTimeOfDayMillis() + 500);
  // The play puts its card into the empty queue. In this time the preview's card moves to the
  // hand's free slot, and the preview takes the only queued card, the one just played.
  Frames(1.1);
  EXPECT_EQ(blue->listSlots[0]->card, preview) << "the preview's card moved into the hand";
  EXPECT_EQ(blue->m_NextCardSlotScript->card, played) << "the played card came round";
}

// Each side's panel holds its health: the bar over its white under-fill and the percent label,
// full at the start; a health pickup raises both fills and rounds the percent up.
TEST_F(Units, EachSideShowsItsHealthFromTheStartAndAHealthPickupRaisesIt) {
  LoadMatch();
  for (const auto& side : {blue, red}) {
    SCOPED_TRACE(side->isBlueTeam ? "blue" : "red");
    ASSERT_TRUE(side->healthBar && side->spr_HealthWhiteFiller && side->lbl_HealthCount);
    EXPECT_EQ(Text(side->lbl_HealthCount), "100%");
    EXPECT_FLOAT_EQ(side->healthBar->fillAmount(), 1);
    // Being a child of the background is what makes the bar turn along with it.
    EXPECT_TRUE(side->healthBar->gameObject().transform().isChildOf(side->m_PlayerBg->transform()))
        << "it turns with the panel's background";
  }
  // 31 of 64 plus a quarter of the maximum: 47 / 64, 73.4375 %.
  blue->fMaxHeath = 64;
  // The figures divide by a power of two, so the fills are exact in a float and can be compared
  // without a tolerance.
  blue->fCurrentHeath = 31;
  blue->startRoutine(blue->IncHealthBy(25, {}), "IncHealthBy");
  Frames(0.1);
  EXPECT_FLOAT_EQ(blue->fCurrentHeath, 47);
  EXPECT_FLOAT_EQ(blue->healthBar->fillAmount(), 0.734375f);
  EXPECT_FLOAT_EQ(blue->spr_HealthWhiteFiller->fillAmount(), 0.734375f);
  EXPECT_EQ(Text(blue->lbl_HealthCount), "74%");
  EXPECT_EQ(Text(red->lbl_HealthCount), "100%") << "the other side's stays";
  // 26 of 65 plus a fifth: 39 / 65 is 60 % exactly, which a float times 100 puts a hair over.
  red->fMaxHeath = 65;
  red->fCurrentHeath = 26;
  red->startRoutine(red->IncHealthBy(20, {}), "IncHealthBy");
  Frames(0.1);
  // Rounding up a value a hair over 60 would read 61%, so this catches a percent that is rounded
  // up straight from the float product.
  EXPECT_EQ(Text(red->lbl_HealthCount), "60%");
}

TEST_F(Units, ATowerShowsItsHealthPulsesWhenWeakAndFallsOnce) {
  LoadMatch();
  auto tower = red->listTowerHealthScript[0];
  tower->initTower(1000);
  int calls = 0, lane = 0;
  auto fall = [&](int id) { ++calls, lane = id; };
  // Out of 1000 the hits leave 700, 400 and 150, which gives the fills listed. The 0.6 s after
  // each hit lets the bar settle before it is read.
  const std::pair<int, float> hits[] = {{300, 0.7f}, {300, 0.4f}, {250, 0.15f}};
  for (auto [hit, fill] : hits) {
    tower->HealthDecBy(hit, 1, fall);
    Frames(0.6);
    EXPECT_NEAR(tower->sprt_HealthFiller->fillAmount(), fill, 1e-4);
  }
  // At 150 of 1000 the tower counts as weak. The next hit of 200 is more than it has left, so the
  // label must stop at 0 instead of going negative.
  EXPECT_TRUE(tower->IsPulsing());
  tower->HealthDecBy(200, 1, fall);
  EXPECT_EQ(Text(tower->lbl_HealthCount), "0");
  // No frame has run since the hit: the callback comes from within HealthDecBy and passes on the
  // lane id it was given.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lane, 1);
  EXPECT_FALSE(tower->IsPulsing());
  tower->HealthDecBy(200, 1, fall);
  EXPECT_EQ(calls, 1) << "a fallen tower calls back once";
  // The checks at 0.45 s and 0.55 s lie either side of the half second. The tower is hidden by
  // scaling it to zero, so the scale is what tells.
  Frames(0.45);
  EXPECT_NE(tower->gameObject().transform().localScale().x, 0);
  Frames(0.1);
  EXPECT_EQ(tower->gameObject().transform().localScale().x, 0) << "hidden 0.5 s after its fall";
}

TEST_F(Units, TheMiddleTowerClosesThreeLanesAndItsCrownCountsASecondLater) {
  LoadMatch();
  PastCountdown();
  // The fraction is dropped, not rounded: 9.9 takes 9 from the middle tower, index 1, and leaves
  // 1491.
  red->ReduceHealthBarBy(9.9f, 3);
  EXPECT_EQ(red->listTowerHealthScript[1]->iTowerCurrHealth, 1500 - 9);
  for (int lane : {0, 6}) red->ReduceHealthBarBy(500, lane);
  EXPECT_EQ(red->listTowerHealthScript[0]->iTowerCurrHealth, 1000) << "lanes 0 and 6 hit nothing";

  // Lane 2 belongs to the same tower as lane 3, so this hit lands on the 1491 left and brings it
  // down, closing lanes 2, 3 and 4 together.
  red->ReduceHealthBarBy(2000, 2);
  Frames(0.05);
  for (int id : {2, 3, 4}) {
    EXPECT_TRUE(Lane(id)->isBlockLane) << id;
    EXPECT_FALSE(Lane(id)->tr_MyCollider->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(Lane(id)->tr_OppCollider->getComponent<engine::BoxCollider>()->enabled());
  }
  EXPECT_FALSE(Lane(1)->isBlockLane);
  EXPECT_FALSE(Lane(5)->isBlockLane);
  // This call goes straight to the lane and needs no collider, so the lane itself has to refuse
  // the unit.
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis());
  EXPECT_TRUE(Lane(3)->listOfBullInLane.empty()) << "a closed lane places nothing";
  EXPECT_EQ(blue->iCrownCollectCount, 0);
  // Counted from the fall, the checks come at 0.05, 1.05, 2.4 and 2.9 s. The crown goes to blue,
  // the side opposite the fallen tower.
  Frames(1);
  EXPECT_EQ(blue->iCrownCollectCount, 1) << "the crown counts a second after the fall";
  EXPECT_EQ(red->iCrownCollectCount, 0);
  Frames(1.35);
  EXPECT_EQ(Text(blue->lbl_CrownCount), "0") << "the label starts 1.4 s after the count";
  Frames(0.5);
  EXPECT_EQ(Text(blue->lbl_CrownCount), "1");
}

TEST_F(Units, ATowersGraphicsFollowTheWidthOfTheirWidget) {
  // Wired before it wakes, as the scene wires it.
  auto tower = engine::GameObject::create("Tower");
  // Inactive, the object does not wake its components as they are added, so the script finds its
  // widget, reference width and graphic already set when it does wake.
  tower->setActive(false);
  auto widget = tower->addComponent<engine::ui::Sprite>();
  widget->setSize(1080, 200);
  auto graphic = engine::GameObject::create("Graphic", *tower);
  graphic->transform().setLocalScale({2, 2, 1});
  auto scale = tower->addComponent<HC_TowerAutoScale>();
  scale->widgetTower = widget;
  scale->iWidgetWidth = 1080;
  scale->skeletonTower = graphic;
  tower->setActive(true);
  // 540 of 1080 is a factor of 0.5, applied to every axis of the starting scale {2, 2, 1}, depth
  // included.
  widget->setWidth(540);
  Frames(0.05);
  EXPECT_FLOAT_EQ(graphic->transform().localScale().x, 1) << "half the width, half the scale it was made with";
  EXPECT_FLOAT_EQ(graphic->transform().localScale().z, 0.5f);
  engine::destroyImmediate(*tower);
}

TEST_F(Units, ThePingColoursTheBadge) {
  const std::pair<int, engine::Color> pings[] = {
      {99, {0, 1, 0, 1}}, {300, {1, 0.5f, 0, 1}}, {500, {1, 0, 0, 1}}, {900, {1, 0, 0, 1}}};
  // PingColour needs no match, so the colours are checked first; leaving the room is checked
  // afterwards on a live match.
  for (auto [ping, colour] : pings) {
    const engine::Color c = HC_PlayerScript::PingColour(ping);
    EXPECT_FLOAT_EQ(c.g, colour.g) << ping;
    EXPECT_FLOAT_EQ(c.r, colour.r) << ping;
  }
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  manager->room->ping = 900;
  Frames(1.1);
  EXPECT_TRUE(manager->room->leftRoom) << "900 ms leaves the room";
}

TEST_F(Units, PicturesFitByTheirLongerSideAndCropToTheirOpaquePixels) {
  // One factor serves both sides, so the shape is kept: 100 by 50 is scaled by 4, which makes the
  // longer side 400 and the other 200.
  const std::pair<std::pair<int, int>, std::pair<int, int>> fits[] = {
      {{100, 50}, {400, 200}}, {{50, 100}, {200, 400}}, {{60, 60}, {400, 400}}};
  for (auto [from, to] : fits) {
    auto object = engine::GameObject::create("Picture");
    auto sprite = object->addComponent<engine::ui::Sprite>();
    sprite->setSize(from.first, from.second);
    Hornclash::HC_Util::SetObjectBySize(400, *object);
    EXPECT_EQ(sprite->width(), to.first);
    EXPECT_EQ(sprite->height(), to.second);
    engine::destroyImmediate(*object);
  }
  auto textureOnly = engine::GameObject::create("Texture");
  auto widget = textureOnly->addComponent<engine::ui::TextureWidget>();
  widget->setSize(50, 80);
  Hornclash::HC_Util::SetObjectBySize(400, *textureOnly);
  EXPECT_EQ(widget->height(), 80) << "the square fit sizes sprites only";
  Hornclash::HC_Util::SetObjectBySizeHeight(100, *textureOnly);
  EXPECT_EQ(widget->height(), 100);
  engine::destroyImmediate(*textureOnly);

  auto source = std::make_shared<engine::Texture>(10, 10);
  // The two opaque pixels set the crop: it starts at (2, 3) and measures 5 - 2 = 3 by 7 - 3 = 4.
  // Pixel (0, 0) of the result is therefore the first one set here.
  source->setPixel(2, 3, {10, 20, 30, 255});
  source->setPixel(5, 7, {40, 50, 60, 255});
  auto cropped = Hornclash::HC_Util::EmptySpacesRemovalFromTexture(source);
  ASSERT_EQ(cropped->width(), 3);
  ASSERT_EQ(cropped->height(), 4);
  EXPECT_EQ(cropped->pixel(0, 0).r, 10);
  EXPECT_EQ(cropped->pixel(1, 1).a, 0);
  // Taller than it is wide, with its last opaque pixel in row 11: a scan that stopped its rows at
  // the width of 4 would miss it. The height is 11 - 2 = 9.
  auto tall = std::make_shared<engine::Texture>(4, 12);
  tall->setPixel(1, 2, {1, 1, 1, 255});
  tall->setPixel(3, 11, {1, 1, 1, 255});
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(tall)->height(), 9) << "rows beyond the width count";
  auto clear = std::make_shared<engine::Texture>(8, 8);
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(clear), clear) << "nothing opaque: the picture stays";
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(nullptr), nullptr);
}

// The diagnostic names the other object when a contact starts and when it ends; an object
// without it logs nothing.
TEST_F(Units, TheCollisionDiagnosticLogsEachContactsStartAndEndByName) {
  LoadMatch();
  // Makes a 10-unit cube with a body. At heights 0 and 10 two of them just meet, at height 5,
  // which is enough for a contact.
  const auto solid = [](const std::string& name, float y) {
    auto object = engine::GameObject::create(name);
    object->transform().setPosition({0, y, 0});
    object->addComponent<engine::BoxCollider>()->size = {10, 10, 10};
    object->addComponent<engine::Rigidbody>();
    return object;
  };
  auto probe = solid("Probe", 0);
  probe->addComponent<HC_CollisionScript>();
  auto other = solid("Other", 10);
  // The diagnostic's lines arrive in `errors`, so it is emptied to count only what this contact
  // logs. Several frames pass while the cubes touch, and the start must still be logged once, not
  // once a frame.
  errors.clear();
  Frames(0.1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact starts: Other"), 1);
  other->transform().setPosition({0, 100, 0});
  Frames(0.1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact ends: Other"), 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact starts: Probe"), 0) << "the other object has no diagnostic";
  engine::destroyImmediate(*probe);
  engine::destroyImmediate(*other);
}

// `reach` is the height the flash must have. `numberScale` is -1 where the number is turned for
// the player at the top and 1 where it stays upright.
struct StrikeCase {
  const char* name;
  bool blueUnit;  // the colour of the unit that reached the far end
  int damage;
  bool computer;  // against the computer rather than two on one phone
  int reach;
  engine::Color colour;
  float numberScale;
};

class Strikes : public Units, public ::testing::WithParamInterface<StrikeCase> {};

// The struck end flashes as far in as the damage says, the number reads "- N" (turned for the
// player at the top of a shared phone) and both are gone on time.
TEST_P(Strikes, TheStruckEndFlashesAndItsNumberGoesAfterNineTenths) {
  const StrikeCase& c = GetParam();
  PlayerProfile::isAIMode = c.computer;
  LoadMatch();
  PastCountdown();
  const auto& lane = Lane(2);
  // A blue unit strikes the opponent's end and a red one the near end; the flash at the other end
  // must stay off.
  const Handle<engine::GameObject> flash = c.blueUnit ? lane->m_OppDamageHeightLight : lane->m_MyDamageHeightLight;
  const Handle<engine::GameObject> other = c.blueUnit ? lane->m_MyDamageHeightLight : lane->m_OppDamageHeightLight;
  ASSERT_TRUE(flash && other);
  lane->DamageTextAnim(c.blueUnit, c.damage);
  Frames(0.1);
  EXPECT_TRUE(flash->activeSelf()) << c.name;
  EXPECT_FALSE(other->activeSelf()) << c.name;
  auto sprite = flash->getComponent<engine::ui::Sprite>();
  EXPECT_EQ(sprite->height(), c.reach) << c.name;
  EXPECT_EQ(sprite->color(), c.colour) << c.name;
  // The number is held through a handle because it is destroyed during the test: the handle then
  // turns false, where a plain reference would dangle.
  const Handle<engine::GameObject> number = engine::handleOf(lane->transform().find("DamageText")->gameObject());
  ASSERT_TRUE(number);
  EXPECT_EQ(number->getComponent<engine::ui::Label>()->text(), "- " + std::to_string(c.damage)) << c.name;
  // The checks fall at 0.1, 0.25, 0.8 and 0.95 s after the strike, on either side of the flash's
  // 0.2 s and the number's 0.9 s.
  Frames(0.15);
  EXPECT_FALSE(flash->activeSelf()) << "hidden 0.2 s after it showed";
  Frames(0.55);
  EXPECT_FLOAT_EQ(number->transform().localScale().y, 1.5f * c.numberScale) << c.name;
  EXPECT_TRUE(number) << "still there just before 0.9 s";
  Frames(0.15);
  EXPECT_FALSE(number) << "gone after 0.9 s";
}

// On one phone 9 damage is heavy, with a red flash 200 high, and 8 is light, white and 100 high.
// Against the computer a blue unit's 10 still flashes light, and its number is not turned.
INSTANTIATE_TEST_SUITE_P(
    Lane, Strikes,
    ::testing::Values(StrikeCase{"heavy_blue_on_one_phone", true, 9, false, 200, {0.8f, 0, 0, 0.8f}, -1},
                      StrikeCase{"light_blue_on_one_phone", true, 8, false, 100, engine::Color::white(), -1},
                      StrikeCase{"heavy_red", false, 9, false, 200, {0.8f, 0, 0, 0.8f}, 1},
                      StrikeCase{"blue_against_the_computer", true, 10, true, 100, engine::Color::white(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jollivo::lane::testing
