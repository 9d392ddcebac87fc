/*
 * Checks how a card slot reacts to the mana its side holds: grey and part filled while the card is
 * too dear, then clear with a single shine. The fixture runs a match past its countdown, stops the
 * side's own updates and takes the first slot of blue's hand. Each test then sets a card and a
 * mana value and steps frames, since the slot reacts as frames run. The preview slot and the
 * selected look are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

// The hand's slots over a running match, the mana held where each case puts it.
class Slots : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMatch();
    PastCountdown();
    // With this off, the mana a test sets is not overwritten by the refill.
    blue->isUpdateUI = false;
    slot = blue->listSlots[0];
  }

  // Frames run, counting the times the shine appeared.
  int ShinesOver(double seconds) {
    int shines = 0;
    // A shine already showing at the start is not counted, only a change from hidden to shown.
    bool shown = slot->spr_CardShine->gameObject().activeSelf();
    for (int i = 0; i < int(seconds * 45 + 0.5); ++i) {
      engine.step(kFrame);
      const bool now = slot->spr_CardShine->gameObject().activeSelf();
      if (now && !shown) ++shines;
      shown = now;
    }
    return shines;
  }

  Handle<HC_SlotScript> slot;
};

bool Grey(const HC_SlotScript& slot) { return slot.m_Card->color().r < 0.6f; }

TEST_F(Slots, TheFillEmptiesToTheCostAndTheShinePlaysOncePerCard) {
  slot->SetSlot(CardOf("CDID_3"), true);
  // The card costs 4, so 3 mana leaves a quarter still missing: (4 - 3) / 4 = 0.25.
  blue->fCurrentMana = 3;
  EXPECT_EQ(ShinesOver(1), 0);
  EXPECT_FLOAT_EQ(slot->m_Card_Filler->fillAmount(), 0.25f);
  EXPECT_TRUE(Grey(*slot));
  EXPECT_EQ(Text(slot->lbl_Mana), "4");
  EXPECT_EQ(slot->m_Card->spriteName(), "Card_Blue_03");

  blue->fCurrentMana = 4;
  EXPECT_EQ(ShinesOver(1), 1);
  EXPECT_FLOAT_EQ(slot->m_Card_Filler->fillAmount(), 0);
  EXPECT_FALSE(Grey(*slot));

  blue->fCurrentMana = 2;
  EXPECT_EQ(ShinesOver(0.5), 0);
  EXPECT_TRUE(Grey(*slot));
  blue->fCurrentMana = 6;
  EXPECT_EQ(ShinesOver(6), 0) << "rising again does not replay it";

  slot->SetSlot(CardOf("CDID_10"), true);
  EXPECT_EQ(ShinesOver(1), 1) << "a new card re-arms it";
}

TEST_F(Slots, ACostOfZeroIsPaidWithNoFillAndNoShineSpritesNeverFail) {
  slot->SetSlot(CardOf("CDID_3"), true);
  // A cost of zero leaves no share to work out, so the fill must simply be empty and not the
  // result of a division by zero.
  slot->fRequredMana = 0;
  slot->spr_CardShine = {};
  slot->ani_CardShine = {};
  blue->fCurrentMana = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(slot->m_Card_Filler->fillAmount(), 0);
  EXPECT_FALSE(Grey(*slot));
  EXPECT_TRUE(slot->isPlayShine);
  EXPECT_TRUE(blue->CanAfford(*slot));
}

TEST_F(Slots, ThePreviewHoldsItsCardBackThenCallsAboutEverySevenTenths) {
  auto preview = blue->m_NextCardSlotScript;
  std::vector<double> calls;
  const double start = engine::Time::time();
  preview->SetCallBack([&](bool) { calls.push_back(engine::Time::time() - start); });
  preview->SetSlot(CardOf("CDID_1"), true);
  Frames(1.4);
  EXPECT_TRUE(Grey(*preview));
  Frames(0.1);
  EXPECT_TRUE(calls.empty()) << "not during the hold-back, though the last card was ready";
  Frames(0.9);
  ASSERT_EQ(calls.size(), 1u);
  // The 1.5 s hold-back plus one 0.7 s interval gives 2.2; the second call is due near 2.9, before
  // the last check at about 3.1.
  EXPECT_NEAR(calls[0], 2.2, 0.06);
  EXPECT_FALSE(Grey(*preview));
  EXPECT_FALSE(preview->m_Card_Filler->gameObject().activeSelf());
  Frames(0.7);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Slots, ASelectedPowerCardShowsItsNameAndNoInfoPanel) {
  struct Case {
    const char* card;
    bool info;
  };
  for (const Case& c : {Case{"CDID_12", false}, Case{"CDID_1", true}}) {
    slot->SetSlot(CardOf(c.card), true);
    slot->SetSelected(true);
    EXPECT_TRUE(slot->lbl_Name->gameObject().activeSelf()) << c.card;
    EXPECT_EQ(Text(slot->lbl_Name), CardOf(c.card)->Name().value_or("?"));
    EXPECT_EQ(slot->stpr_CardInfo->gameObject().activeSelf(), c.info) << c.card;
    // Gives the lift time to finish before the height is read.
    Frames(0.2);
    EXPECT_NEAR(slot->m_Card->gameObject().transform().localPosition().y, HC_SlotScript::kLift, 0.01) << "lifted";
    slot->SetSelected(false);
    EXPECT_FALSE(slot->lbl_Name->gameObject().activeSelf());
    EXPECT_FALSE(slot->stpr_CardInfo->gameObject().activeSelf());
  }
}

}  // namespace
}  // namespace jollivo::lane::testing
