/*
 * Builds a hidden popup and, after a delay, fills it with the card of the finished tutorial and
 * slides it in. BuildUnlockCard creates the parts and links them to the script; showUnlockCard
 * then runs as a routine on it, and the OK button hides the whole object. The tutorial index picks
 * the row of a small table that supplies the card, the analytics name and the step to log.
 */
#include "games/lane/match/HC_UnlockCard.h"

#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// The card each tutorial ends with, its analytics name and the step it is.
struct TutorialCard {
  const char* id;
  const char* name;
  int step;
};
// The position is the tutorial index: 0 gives "CDID_4" with step 6, 1 gives "CDID_5" with step 9.
constexpr TutorialCard kTutorialCards[] = {{"CDID_4", "card_4", 6}, {"CDID_5", "card_5", 9}};

}  // namespace

void HC_UnlockCard::Start() {
  // The handler holds a raw this, so it asks alive_ whether the popup still exists before using
  // it.
  if (m_ClosedButton) m_ClosedButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) ClosedOnTap();
  });
}

engine::Routine HC_UnlockCard::showUnlockCard(int iTutorailIndex) {
  co_await engine::waitSeconds(2);
  if (!m_NewCardBase) co_return;
  // Moved off to the left before it is activated, so it does not appear in the centre ahead of the
  // slide.
  m_NewCardBase->transform().setLocalPosition({-1000, 0, 0});
  if (m_Bg_OverLay) m_Bg_OverLay->setActive(true);
  m_NewCardBase->setActive(true);
  // Any other index would read outside the table; the popup then slides in without setting a card
  // or logging a step.
  if (iTutorailIndex == 0 || iTutorailIndex == 1) {
    const TutorialCard& given = kTutorialCards[iTutorailIndex];
    if (cardInfoScreen) {
      cardInfoScreen->gameObject().setActive(true);
      cardInfoScreen->Show(CardManager::GetCardById(given.id), {});
    }
    quenbrook::GameAnalyticsEventTracker::Instance().LogGetCard(Hornclash::EventParameterMapping::APP_NAME, given.name);
    PlayerProfile::LogFTUEStep(given.step);
  }
  auto slide = engine::ui::PositionTween::begin(*m_NewCardBase, 0.5f, {0, 0, 0});
  slide->method = engine::ease::Method::EaseOut;
  slide->ignoreTimeScale = false;
}

void HC_UnlockCard::ClosedOnTap() {
  MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

Handle<HC_UnlockCard> BuildUnlockCard(GameObject& parent, int depth) {
  auto object = LaneObject("UnlockCard", parent);
  auto popup = object->addComponent<HC_UnlockCard>();
  popup->m_Bg_OverLay = ObjectOf(LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth));
  popup->m_NewCardBase = LaneObject("NewCard", *object);
  LaneLabel("Title", *popup->m_NewCardBase, "New card!", {0, 360, 0}, depth + 1, 44);
  popup->cardInfoScreen = BuildCardInfoScreen(*popup->m_NewCardBase, depth + 1);
  // The card's own close would leave the popup's overlay up; the popup's button closes both.
  if (popup->cardInfoScreen->m_ClosedButton) popup->cardInfoScreen->m_ClosedButton->gameObject().setActive(false);
  if (popup->cardInfoScreen->m_OverlayButton) popup->cardInfoScreen->m_OverlayButton->gameObject().setActive(false);
  // Ten depths above the overlay, while the card screen starts at one above it.
  popup->m_ClosedButton = LaneButton("Close", *popup->m_NewCardBase, "HC_Button", "OK", 200, 80, {0, -360, 0}, depth + 10);
  // Both come 2 s into the popup's routine.
  popup->m_Bg_OverLay->setActive(false);
  popup->m_NewCardBase->setActive(false);
  // showUnlockCard activates only the overlay and the card base, so whoever opens the popup has to
  // activate this root object.
  object->setActive(false);
  return popup;
}

}  // namespace jollivo::lane
