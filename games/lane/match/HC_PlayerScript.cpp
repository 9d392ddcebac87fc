/*
 * Runs one side of a lane match, with its hand and card queue, mana, health, towers and crowns.
 * Awake reads the tuning, InitAndStart deals the hand and binds input, and Update refills mana. A
 * tap or drag selects a slot; LaneOnTap then checks the lane and either plays through
 * PlaceCardOnLane or, online, hands the play to the manager and waits for
 * RPC_Revice_PlaceCardOnLane. A lost tower goes from ReduceHealthBarBy through CallBackBlockLane
 * to the other side's AddCrown. Mana is kept in fCurrentFillMana as seconds of filling, and the
 * ten units on display are derived from it.
 */
#include "games/lane/match/HC_PlayerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "framework/ToText.h"
#include "framework/UtilPictures.h"
#include "framework/UtilLists.h"
#include "games/lane/core/AvatarManager.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Config.h"
#include "games/lane/core/Consumables.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_PlayerInfoPopupScript.h"
#include "games/lane/match/HC_Consumable.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"
#include "games/lane/match/HC_SlotScript.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/match/MatchStubs.h"
#include "base/profile/PlayerProfile.h"
#include "social/AvatarDisplay.h"
#include "ui/widgets/ValueTweeners.h"

namespace jollivo::lane {

using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

std::shared_ptr<Hornclash::Config> Tuning() { return Hornclash::ConfigManager::GetConfig_1(); }

// A match opened from a game invite counts as an ordinary one, even while the profile is still in
// tutorial mode.
bool TutorialMatch() { return PlayerProfile::isTutorailMode() && !MyGameManager::IsLoadedFromGameInvite(); }

// Without a manager the match counts as still running, so input is not refused on that ground.
bool MatchOver() {
  auto manager = HC_InGameManager::Instance();
  return manager && manager->isGameOver;
}

// The first tutorial keeps the hand closed until its third step has passed.
bool HandLockedByTutorial() {
  auto manager = HC_InGameManager::Instance();
  return TutorialMatch() && PlayerProfile::iTutorailIndex() == 0 && manager &&
         int(manager->eFTUEStep) <= int(HC_InGameManager::FTUE::THIRD);
}

}  // namespace

void HC_PlayerScript::Awake() {
  auto tuning = Tuning();
  if (tuning) fTimeToFillFullMana = tuning->TimeToFillFullMana();
  if (!MyGameManager::IsLoadedFromGameInvite()) {
    if (TutorialMatch() && !isBlueTeam) {
      // In tutorial 0 the bot gets kFirstTutorialBotHealth, in later ones the tuned health, or
      // kFullHealth when there is no config. Maximum and current are set together so that their
      // ratio starts at 1.
      fMaxHeath = fCurrentHeath = PlayerProfile::iTutorailIndex() == 0 ? kFirstTutorialBotHealth
                                                                        : (tuning ? tuning->PlayerHealth() : kFullHealth);
    } else if (!PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 3 && PlayerProfile::iGameCount() == 1) {
      // The condition does not test isBlueTeam, so both sides get this health.
      fMaxHeath = fCurrentHeath = kFirstMatchHealth;
    }
  }
  if (tuning && tuning->TowerHealthList()) {
    const auto& healths = *tuning->TowerHealthList();
    // Towers and configured healths are paired by index and the shorter list ends the loop, so a
    // tower without an entry is left untouched. std::stoi throws on text that does not start with
    // a number, so the entries must be numeric.
    for (size_t i = 0; i < listTowerHealthScript.size() && i < healths.size(); ++i)
      if (listTowerHealthScript[i]) {
        listTowerHealthScript[i]->isMe = isBlueTeam;
        listTowerHealthScript[i]->initTower(std::stoi(healths[i]));
      }
  }
  iCrownCollectCount = 0;
  // These names are the ones passed to invokeRepeating, invoke and cancelInvoke further on; the
  // strings have to stay identical.
  registerOperation("UpdateNetworkStatus", &HC_PlayerScript::UpdateNetworkStatus);
  registerOperation("PlayHandAnimAgain", &HC_PlayerScript::PlayHandAnimAgain);
  if (m_NetworkAlert) {
    const bool shown = isBlueTeam && PlayerProfile::isLiveMode;
    m_NetworkAlert->gameObject().setActive(shown);
    if (shown) invokeRepeating("UpdateNetworkStatus", 1, 0.5f);
  }
  if (m_TrophyIcon) m_TrophyIcon->setActive(false);
  if (m_2xManaGen) m_2xManaGen->setActive(false);
  if (m_NextCardSlotScript) {
    m_NextCardSlotScript->isNextCardSlot = true;
    // This callback is what serves listNextSlotShouldBeFill. Without it, a slot emptied while
    // fNextCardsVisiableTime is above zero would get no new card.
    m_NextCardSlotScript->SetCallBack([this](bool ready) { SetNextCardInSlot(ready); });
  }
}

// Gives null when there is no manager or the manager has no script for that side, so callers test
// the result.
HC_PlayerScript* HC_PlayerScript::OtherSide() const {
  auto manager = HC_InGameManager::Instance();
  if (!manager) return nullptr;
  return (isBlueTeam ? manager->OpponentScript : manager->PlayerScript).get();
}

// Fills a short deck up to kPaddedDeck by appending cards drawn from the deck itself, so the same
// Card object can be in it more than once and two slots may show the same CardId. An empty deck
// stays empty, as there is nothing to draw from.
void HC_PlayerScript::PadDeck(std::deque<std::shared_ptr<Card>>& deck) {
  while (!deck.empty() && deck.size() < kPaddedDeck) {
    const int index = engine::Random::range(0, int(deck.size()) - 1);
    deck.push_back(deck[size_t(index)]);
  }
}

// The order matters here: cards are collected, padded and shuffled before the slots take them from
// the front, and SetNextCard then takes the one after them for the preview. What remains in cards
// is the queue, which gets played cards back at its end.
void HC_PlayerScript::InitAndStart() {
  cards.clear();
  if (DealsBotCards()) {
    std::string chosen;
    behaviourItem = HC_BotBehaviourManager::GetByBaseOnWinRtio(&chosen);
    if (auto manager = HC_InGameManager::Instance(); manager && manager->BOT_lbl_CurrentBotBehavior)
      manager->BOT_lbl_CurrentBotBehavior->setText(chosen);
    CardsForAI(true, false, false);
  } else {
    for (const auto& card : CardManager::MyDeckCards())
      if (card) cards.push_back(card);
  }
  PadDeck(cards);
  manaBarValue = 0;
  if (manaBar) manaBar->setFillAmount(0);
  std::vector<std::shared_ptr<Card>> dealt = vintor::Util::Shuffle(std::vector<std::shared_ptr<Card>>(cards.begin(), cards.end()));
  cards.assign(dealt.begin(), dealt.end());
  for (const auto& slot : listSlots) {
    if (!slot || cards.empty()) continue;
    slot->SetSlot(cards.front(), isBlueTeam);
    cards.pop_front();
  }
  SetNextCard();
  SetUpPanel();
  BindInput();
  if (isAI && !isBlueTeam)
    startRoutine(PlayAITurn(TutorialMatch() ? kFirstTurnTutorial : kFirstTurnVsComputer), "PlayAITurn");
}

void HC_PlayerScript::SetUpPanel() {
  // Neither online nor against the AI means that both sides are played on this device. Our side
  // then shows no profile trophies, and outside a tutorial the other side keeps its full panel.
  const bool twoOnOnePhone = !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode;
  if (lbl_PlayerName)
    lbl_PlayerName->setText(isBlueTeam ? quenbrook::PlayerProfile::PlayerName().value_or("") : PlayerProfile::OppPlayerName);
  if (isBlueTeam && !twoOnOnePhone) {
    iTrophyCount = PlayerProfile::Trophy();
    if (lbl_TrophyCount) lbl_TrophyCount->setText(std::to_string(iTrophyCount));
  }
  if (!isBlueTeam && PlayerProfile::isLiveMode && !TutorialMatch()) {
    ShowRoomOpponent();
  } else if (!isBlueTeam) {
    std::string avatar = PlayerProfile::OppAvatarImageName;
    if (TutorialMatch()) {
      if (lbl_PlayerName) lbl_PlayerName->setText(PlayerProfile::OpponentNickName());
      // The tutorial's bot wears one of the last avatars; the draw is kept inside the list.
      const auto avatars = Hornclash::AvatarManager::AllVisiblePlayerAvatars();
      if (!avatars.empty()) {
        const int count = int(avatars.size());
        // The lower bound is the place after the middle, held to the last index: 10 avatars give
        // min(6, 9) = 6, a single one gives min(1, 0) = 0.
        avatar = avatars[size_t(engine::Random::range(std::min(count / 2 + 1, count - 1), count))]->Image();
      }
    }
    if (m_PlayerIcon && !avatar.empty())
      if (auto sprite = m_PlayerIcon->getComponent<engine::ui::Sprite>()) {
        sprite->setSpriteName(avatar);
        Hornclash::HC_Util::SetObjectBySizeHeight(100, *m_PlayerIcon);
      }
  } else if (texture_PlayeriCon) {
    if (m_PlayerIcon) m_PlayerIcon->setActive(false);
    texture_PlayeriCon->gameObject().setActive(true);
    // The callback captures a handle to the widget and not this, so a picture that arrives after
    // the panel is gone is dropped.
    Handle<engine::ui::TextureWidget> target = texture_PlayeriCon;
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [target](std::shared_ptr<engine::Texture> picture) {
      if (!target || !picture) return;
      target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(picture));
      Hornclash::HC_Util::SetObjectBySizeHeight(100, target->gameObject());
    });
  }
  if (!isBlueTeam && (TutorialMatch() ? isAI : !twoOnOnePhone)) SetUpOpponentPanel();
  // The percentage is cut to a whole number, so 39.9 reads as 39%. fMaxHeath has to be above zero
  // by now, since it is the divisor.
  if (lbl_HealthCount) lbl_HealthCount->setText(std::to_string(int(fCurrentHeath / fMaxHeath * 100)) + "%");
  // The first tutorial's enemy is one push from losing each outer tower and a few from the middle.
  if (!isBlueTeam && isAI && TutorialMatch() && PlayerProfile::iTutorailIndex() == 0)
    for (size_t i = 0; i < listTowerHealthScript.size() && i < 3; ++i)
      if (const auto& tower = listTowerHealthScript[i]) {
        const int max = tower->iTowerMaxHealth;
        // With a maximum of 100, an outer tower is asked to lose 99 and the middle one 100 - 20 =
        // 80. No callback is passed, unlike in ReduceHealthBarBy, so CallBackBlockLane is not run
        // by this damage.
        tower->HealthDecBy(i == 1 ? max - max / 5 : max - 1, 3, nullptr);
      }
}

void HC_PlayerScript::SetUpOpponentPanel() {
  // A scale of zero makes these vanish while the objects stay active, which matters for the
  // next-card slot: a bot's hand is still refilled through it.
  for (const auto& hidden : {m_ManaBg, m_NextCardSlot, m_DeckCards})
    if (hidden) hidden->transform().setLocalScale({0, 0, 0});
  const bool firstTutorial = TutorialMatch() && PlayerProfile::iTutorailIndex() == 0;
  if (m_PlayerBg) {
    engine::Transform& bg = m_PlayerBg->transform();
    // Negating both x and y amounts to a half turn about the pivot. Below, only the height is
    // replaced; x and z are kept.
    bg.setLocalScale({-1, -1, 1});
    const engine::Vector3 at = bg.localPosition();
    bg.setLocalPosition({at.x, firstTutorial ? kOpponentBgYFirstTutorial : kOpponentBgY, at.z});
  }
  if (lbl_PlayerName) lbl_PlayerName->gameObject().setActive(!firstTutorial);
}

// The other player of the room as it published itself: name, trophies, and its picture when it
// gave an address, else its avatar. No other player (it left before the start) leaves the panel
// as it was.
void HC_PlayerScript::ShowRoomOpponent() {
  Hornclash::PhotonGameManager* photon = Hornclash::PhotonGameManager::Instance();
  if (!photon) return;
  const sdk::realtime::RoomClient& rooms = photon->Rooms();
  // The first actor that is not the local one is taken as the opponent, which relies on a room
  // holding two players.
  const auto other = std::find_if(rooms.Players().begin(), rooms.Players().end(),
                                  [&](const auto& entry) { return entry.first != rooms.LocalActor(); });
  if (other == rooms.Players().end()) return;
  redNetworkPlayerInfo = Hornclash::PhotonGameManager::GetPlayerProperties(other->second);
  const Hornclash::NetworkPlayerInfo& info = redNetworkPlayerInfo;
  if (lbl_PlayerName) lbl_PlayerName->setText(info.name);
  iTrophyCount = info.trophy;
  if (lbl_TrophyCount) lbl_TrophyCount->setText(std::to_string(iTrophyCount));
  vintor::QBDebug::Log("InitAndStart 5: " + info.picUrl);
  if (info.picUrl.empty() || !texture_PlayeriCon) {
    if (!m_PlayerIcon) return;
    if (auto sprite = m_PlayerIcon->getComponent<engine::ui::Sprite>()) sprite->setSpriteName(info.avatar);
    Hornclash::HC_Util::SetObjectBySizeHeight(100, *m_PlayerIcon);
    return;
  }
  if (m_PlayerIcon) m_PlayerIcon->setActive(false);
  texture_PlayeriCon->gameObject().setActive(true);
  vintor::Util::SetOrDownloadTexture(info.picUrl, texture_PlayeriCon, {}, [target = texture_PlayeriCon](bool shown) {
    // The download may end after the panel is gone, hence the handle test; a picture that was not
    // shown leaves the size alone.
    if (shown && target) Hornclash::HC_Util::SetObjectBySizeHeight(100, target->gameObject());
  });
}

engine::Routine HC_PlayerScript::ShowHealthOuterBg() {
  co_await engine::nextFrame();
  if (m_HealthOuterBg) m_HealthOuterBg->setActive(true);
  if (m_TutorialArrow) m_TutorialArrow->setActive(false);
}

// Handles only the end of the arrow's display: one second after the start it is switched off.
engine::Routine HC_PlayerScript::ShowHealthArrow() {
  co_await engine::waitSeconds(1);
  if (m_TutorialArrow) m_TutorialArrow->setActive(false);
}

engine::Routine HC_PlayerScript::HideHealthOuterBg() {
  co_await engine::waitSeconds(6);
  if (m_HealthOuterBg) m_HealthOuterBg->setActive(false);
  if (m_TutorialArrow) m_TutorialArrow->setActive(false);
}

void HC_PlayerScript::PlayHandAnimAgain() {
  // Drops a call still pending from LaneOnTap, so that running this directly is not followed by a
  // second, delayed hint.
  cancelInvoke("PlayHandAnimAgain");
  // Back to 1 so that the next affordable card tap, which tests for 2, hides the finger effect
  // again.
  iFingerAnimIndex = 1;
  auto manager = HC_InGameManager::Instance();
  if (!manager || !manager->dragDropHandScript || manager->isGameOver) return;
  manager->dragDropHandScript->gameObject().setActive(true);
  manager->dragDropHandScript->StartDragDropAnim(true, true, -1);
}

void HC_PlayerScript::PlayerIconButtonOnTap() {
  // The popup belongs to online matches; in the other modes a tap on the icon does nothing.
  if (!PlayerProfile::isLiveMode || !m_PlayerInfoPopup) return;
  m_PlayerInfoPopup->SetPlayerInfo(*this);
}

void HC_PlayerScript::HidePlayerInfo() {
  if (m_PlayerInfoPopup) m_PlayerInfoPopup->Hide();
}

void HC_PlayerScript::SetNextCard() {
  if (!m_NextCardSlotScript) return;
  // An empty queue keeps the preview's card until a play adds one.
  if (cards.empty()) return;
  m_NextCardSlotScript->SetSlot(cards.front(), isBlueTeam);
  // A previewed card leaves the queue at once. It gets back in through PlaceCardOnLane, after it
  // has reached a slot and been played.
  cards.pop_front();
}

// Turns the stored seconds into the bar's fraction and the ten display units. With a full time of
// 20 and 7 stored, the bar stands at 0.35, fCurrentMana is 3.5 and the label reads 3. The clamp
// affects the display only: a stored value outside the range is not corrected here.
void HC_PlayerScript::ShowMana() {
  manaBarValue = std::clamp(fCurrentFillMana / fTimeToFillFullMana, 0.0f, 1.0f);
  if (manaBar) manaBar->setFillAmount(manaBarValue);
  fCurrentMana = manaBarValue * 10;
  if (lbl_ManaCount) lbl_ManaCount->setText(std::to_string(int(fCurrentMana)));
}

void HC_PlayerScript::IncDefalutMana() {
  auto tuning = Tuning();
  const int units = tuning ? tuning->defaultManaSlotFill() : 0;
  // One unit is a tenth of the full time: with a full time of 20, 5 units add 10, half a bar. The
  // sum stops at a full bar.
  fCurrentFillMana = std::min(fTimeToFillFullMana, fCurrentFillMana + fTimeToFillFullMana / 10 * float(units));
  ShowMana();
}

void HC_PlayerScript::Update() {
  auto manager = HC_InGameManager::Instance();
  if (!isUpdateUI || (manager && manager->isGameOver)) return;
  // Runs down the hold that a play sets to kPlayHold; refilling resumes once it is used up. It
  // goes on falling below zero between plays, which is harmless because the next play overwrites
  // it.
  fManaFillStopeBy -= engine::Time::deltaTime();
  if (fManaFillStopeBy <= 0) UpdateManaBar();
  if (isAI && !isBlueTeam && PlayerProfile::isAIMode) CheckBotCardLists();
}

// Adds one frame's worth of mana at the rate that applies now. The boosts do not multiply: low
// health is tested first, then overtime, then the mana booster, and the first match wins. A tuning
// value of -1 turns the health or the overtime rule off. The health limit is compared with
// fCurrentHeath itself, not with a percentage.
void HC_PlayerScript::UpdateManaBar() {
  if (fCurrentFillMana >= fTimeToFillFullMana) return;
  auto tuning = Tuning();
  auto manager = HC_InGameManager::Instance();
  const bool over = manager && manager->isGameOver;
  const float healthLess = tuning ? tuning->ManaGenRateIncAtPlrHlthLess() : -1;
  float rate = 1;
  if (tuning && healthLess != -1 && fCurrentHeath < healthLess) {
    rate = tuning->ManaGenRateIncBaseHealth();
    ShowHealthManaMsg();
  } else if (tuning && tuning->ManaGenRateIncAfterTime() != -1 && manager && manager->isOverTimeActive && !over) {
    rate = tuning->ManaGenRateIncBaseTime();
    ShowTimeOverManaMsg();
  } else if (!manager || !manager->isManaBoosterActive || over) {
    rate = 1;
  } else {
    rate = tuning ? tuning->BoosterManaGenRateIncBy() : 1;
    ShowBoosterManaMsg();
  }
  // At rate 2, a frame of 0.02 seconds adds 0.04. The sum may pass the full time by part of a
  // frame; the test at the top then stops further filling and ShowMana clamps what is shown.
  fCurrentFillMana += engine::Time::deltaTime() * rate;
  ShowMana();
}

void HC_PlayerScript::ShowBoosterManaMsg() {
  auto tuning = Tuning();
  ShowManaRate(tuning ? tuning->BoosterManaGenRateIncBy() : 1);
}

void HC_PlayerScript::ShowTimeOverManaMsg() {
  auto tuning = Tuning();
  ShowManaRate(tuning ? tuning->ManaGenRateIncBaseTime() : 1);
}

void HC_PlayerScript::ShowHealthManaMsg() {
  auto tuning = Tuning();
  ShowManaRate(tuning ? tuning->ManaGenRateIncBaseHealth() : 1);
}

void HC_PlayerScript::ShowManaRate(float rate) {
  if (m_2xManaGen) m_2xManaGen->setActive(true);
  if (lbl_IncManaValues) lbl_IncManaValues->setText(vintor::ToText(rate) + "x");
}

// Card costs are in tenths of the bar: with a full time of 20, a cost of 4 needs 4 * 2 = 8 stored
// seconds. A slot without a card is never affordable.
bool HC_PlayerScript::CanAfford(const HC_SlotScript& slot) const {
  return slot.card && fCurrentFillMana >= slot.fRequredMana * (fTimeToFillFullMana / 10);
}

// Carries out a play without asking whether it is allowed; mana and lane checks belong to the
// steps before it, in SlotCardOnTap, LaneOnTap and PlayCard. It charges the mana, puts the card
// back in the queue, adds it to the lane and arranges the slot's refill.
void HC_PlayerScript::PlaceCardOnLane(const Handle<HC_SlotScript>& slotScript, const Handle<HC_LaneScript>& lane,
                                      int64_t lTimeToPlacecard) {
  if (!slotScript || !lane || !slotScript->card) return;
  std::shared_ptr<Card> card = slotScript->card;
  if (PlayerProfile::isAIMode && !isAI) PlayerProfile::goPlayerLastLane = lane->iLaneId;
  fCurrentFillMana -= slotScript->fRequredMana * fTimeToFillFullMana / 10;
  // Redraws the bar with the cost taken off at once, since Update will not do so until the hold
  // set next has run out.
  UpdateManaBar();
  fManaFillStopeBy = kPlayHold;
  // The played card joins the end of the queue. This has to come before the SetNextCard at the
  // bottom, which does nothing while the queue is empty.
  cards.push_back(card);
  // Set before AddBullInLane so that the lane already has the height of this play when the card is
  // added.
  lane->dragEndPositionY = m_dragEndPositionY;
  lane->AddBullInLane(card, isBlueTeam, lTimeToPlacecard);
  if (TutorialMatch())
    if (auto manager = HC_InGameManager::Instance()) manager->startRoutine(manager->HideUnLockLaneAnim(), "HideUnLockLaneAnim");
  // If the preview's time is up, the slot takes its card after a second. Otherwise the slot waits
  // its turn in listNextSlotShouldBeFill until the preview calls SetNextCardInSlot.
  if (m_NextCardSlotScript && m_NextCardSlotScript->fNextCardsVisiableTime <= 0) {
    slotScript->SetEmpty();
    startRoutine(FillThatSlotByNextCard(slotScript), "FillThatSlotByNextCard");
  } else {
    listNextSlotShouldBeFill.push_back(slotScript);
    slotScript->SetEmpty();
  }
  // The preview kept its card while the queue was empty; the play gave it one to follow.
  if (m_NextCardSlotScript && !m_NextCardSlotScript->card) SetNextCard();
}

engine::Routine HC_PlayerScript::FillThatSlotByNextCard(Handle<HC_SlotScript> slot) {
  co_await engine::waitSeconds(1);
  if (!slot || !m_NextCardSlotScript) co_return;
  // The preview is read after the wait, so the slot gets what it holds at that moment. SetNextCard
  // must come second, because it replaces that card.
  slot->SetSlot(m_NextCardSlotScript->card, isBlueTeam);
  SetNextCard();
}

// Serves one waiting slot per call, the one that has waited longest, and then moves the preview
// on. With no slot waiting the preview keeps its card.
void HC_PlayerScript::SetNextCardInSlot(bool) {
  if (listNextSlotShouldBeFill.empty() || !m_NextCardSlotScript) return;
  Handle<HC_SlotScript> slot = listNextSlotShouldBeFill.front();
  listNextSlotShouldBeFill.erase(listNextSlotShouldBeFill.begin());
  if (slot) slot->SetSlot(m_NextCardSlotScript->card, isBlueTeam);
  SetNextCard();
}

// Plays a given slot on a lane without any pointer input and returns whether the play was
// accepted. Online, true means only that it was handed to the manager: hand and mana change when
// the echo comes back, and until then isAwaitingEcho refuses further plays.
bool HC_PlayerScript::PlayCard(const Handle<HC_SlotScript>& slotScript, const Handle<HC_LaneScript>& lane) {
  if (!slotScript || !lane || !CanAfford(*slotScript) || !isDeplayCard) return false;
  if (!lane->IsLaneAvailable(isBlueTeam) || !lane->IsStartPlaceEmpty(isBlueTeam, true)) return false;
  if (PlayerProfile::isLiveMode) {
    if (isAwaitingEcho) return false;
    auto manager = HC_InGameManager::Instance();
    if (!manager) return false;
    isAwaitingEcho = true;
    selectedCrad = slotScript;
    selectedLane = lane;
    manager->CallPlaceCardOnLane(slotScript->card->CardId(), lane->iLaneId);
    return true;
  }
  PlaceCardOnLane(slotScript, lane, LocalTimeOfDayMillis() + int64_t(kOfflineDelayMillis));
  ClearSelection();
  return true;
}

void HC_PlayerScript::BindInput() {
  // The listeners can outlive this script, so they hold a handle and test it before calling. They
  // are added and not replaced, so this must run only once per side.
  Handle<HC_PlayerScript> self = engine::handleOf(*this);
  for (const auto& lane : listLanes) {
    if (!lane) continue;
    Handle<engine::GameObject> tapArea = isBlueTeam ? lane->tr_MyCollider : lane->tr_OppCollider;
    if (!tapArea) continue;
    if (isAI) {
      // With its collider off, a bot's lane area cannot be tapped on the bot's behalf; the bot
      // gets no slot listeners either.
      if (auto box = tapArea->getComponent<engine::BoxCollider>()) box->setEnabled(false);
      continue;
    }
    engine::ui::EventListener::get(*tapArea).onClick.add([self](engine::GameObject& go) {
      if (self) self->LaneOnTap(go);
    });
  }
  if (isAI) return;
  for (const auto& slot : listSlots) {
    if (!slot) continue;
    auto& events = engine::ui::EventListener::get(slot->gameObject());
    events.onClick.add([self](engine::GameObject& go) {
      if (self) self->SlotCardOnTap(go);
    });
    events.onDragStart.add([self](engine::GameObject& go) {
      if (self) self->SlotCardOnDragStart(go);
    });
    events.onDrag.add([self](engine::GameObject& go, engine::Vector2 delta) {
      if (self) self->SlotCardOnDrag(go, delta);
    });
    events.onDragEnd.add([self](engine::GameObject& go) {
      if (self) self->SlotCardOnDragEnd(go);
    });
  }
}

std::optional<engine::Vector2> HC_PlayerScript::FollowedTouch() const {
  // InputTouchCount is the number of pointers that were down when the drag began, so the drag
  // follows the last of them. With two down, the index is min(2, 2) - 1 = 1; if a third finger
  // lands it stays 1, and if one lifts it becomes min(1, 2) - 1 = 0.
  const int index = std::min(engine::Input::pointerCount(), InputTouchCount) - 1;
  if (index >= 0) return engine::Input::pointer(index).position;
  // No finger is down: the pointer whose event is being handled is the one to read, and at
  // the end of a mouse drag (whose release no handler point is given for) the mouse.
  auto* events = engine::ui::EventSystem::current();
  if (auto world = events && _Camera ? events->pointerWorldPoint() : std::nullopt) {
    const engine::Vector3 screen = _Camera->worldToScreenPoint(*world);
    return engine::Vector2{screen.x, screen.y};
  }
  if (engine::Input::getMouseButton(0) || engine::Input::getMouseButtonUp(0)) return engine::Input::mousePosition();
  return std::nullopt;
}

std::optional<engine::Vector3> HC_PlayerScript::FollowedWorldPoint() const {
  auto touch = FollowedTouch();
  if (!touch || !_Camera) return std::nullopt;
  // The conversion needs a depth besides x and y; the held card's own z is used, or 0 when no card
  // is selected.
  const float z = selectedCrad && selectedCrad->m_Card ? selectedCrad->m_Card->gameObject().transform().position().z : 0;
  return _Camera->screenToWorldPoint({touch->x, touch->y, z});
}

// Casts a ray from the camera through the followed pointer and returns the object whose collider
// it hits, or an empty handle without a pointer, a camera or a hit.
Handle<engine::GameObject> HC_PlayerScript::ReturnClickedObject() const {
  auto touch = FollowedTouch();
  if (!touch || !_Camera) return {};
  const float z = selectedCrad && selectedCrad->m_Card ? selectedCrad->m_Card->gameObject().transform().position().z : 0;
  auto hit = engine::Physics::Raycast(_Camera->screenPointToRay({touch->x, touch->y, z}));
  if (!hit || !hit->collider) return {};
  return engine::handleOf(hit->collider->gameObject());
}

// Recognises a lane area by its object name, the side's prefix plus one digit from 1 to 5: for the
// blue side "MyCollider-3" passes, while "MyCollider-6" and "OppCollider-3" do not. Renaming those
// objects would stop drags from finding a lane, though taps would still work, as they are bound
// through the lane's handles.
bool HC_PlayerScript::IsOwnTapArea(const engine::GameObject& object) const {
  const std::string prefix = isBlueTeam ? "MyCollider-" : "OppCollider-";
  const std::string& name = object.name();
  return name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 && name.back() >= '1' &&
         name.back() <= '5';
}

void HC_PlayerScript::HideLights(bool fade) {
  for (const auto& light : listLaneHeightLight) {
    if (!light) continue;
    if (fade) {
      engine::ui::AlphaTween::begin(*light, 0.5f, 0)->ignoreTimeScale = false;
    } else if (auto widget = light->getComponent<engine::ui::Widget>()) {
      widget->setAlpha(0);
    }
  }
  for (const auto& light : laneDamageLight)
    if (light) light->setActive(false);
}

void HC_PlayerScript::Deselect() {
  // The depth is reset while selectedCrad still refers to the slot; after the next line there
  // would be nothing to reset it on.
  if (selectedCrad) selectedCrad->ResetDepth();
  selectedCrad = {};
  selectedLane = {};
  LowerHand();
}

// Changes only what is seen. The selection itself stays, so callers that want it gone clear it
// themselves, as Deselect does.
void HC_PlayerScript::LowerHand() {
  if (spr_ManaRequiredThatCard) spr_ManaRequiredThatCard->gameObject().setActive(false);
  for (const auto& slot : listSlots)
    if (slot) slot->SetSelected(false);
}

// Toggles the selection: a tap on the selected card lets go of it, a tap on another affordable
// card moves the selection there, and one on a card that costs too much leaves none selected.
void HC_PlayerScript::SlotCardOnTap(engine::GameObject& go) {
  if (MatchOver() || HandLockedByTutorial()) return;
  Handle<HC_SlotScript> slot = go.getComponent<HC_SlotScript>();
  if (!slot || !slot->card) return;
  if (slot == selectedCrad) {
    Deselect();
    return;
  }
  if (CanAfford(*slot)) {
    if (spr_ManaRequiredThatCard) {
      spr_ManaRequiredThatCard->gameObject().setActive(true);
      const int barWidth = manaBar ? manaBar->width() : 0;
      // The marker covers the card's share of the bar: a cost of 5 on a bar 300 wide gives 150.
      spr_ManaRequiredThatCard->setWidth(int(slot->fRequredMana / 10 * float(barWidth)));
    }
    if (isBlueTeam && iFingerAnimIndex != 2) {
      iFingerAnimIndex = 2;
      if (m_FingerEffefct) m_FingerEffefct->setActive(false);
    }
    selectedCrad = slot;
    const bool sharedPhone = !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode;
    if (sharedPhone || isBlueTeam)
      if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->card_Select, false);
    for (const auto& other : listSlots)
      if (other) other->SetSelected(false);
    slot->SetSelected(true);
    return;
  }
  // A lane chosen earlier stays chosen.
  selectedCrad = {};
  LowerHand();
}

void HC_PlayerScript::SlotCardOnDragStart(engine::GameObject& go) {
  if (MatchOver() || HandLockedByTutorial()) return;
  // Noted before the drag's first move, because FollowedTouch uses this count to choose the
  // pointer.
  InputTouchCount = engine::Input::pointerCount();
  SlotCardOnTap(go);
}

void HC_PlayerScript::SlotCardOnDrag(engine::GameObject&, engine::Vector2) {
  if (MatchOver()) {
    if (selectedCrad) Deselect();
    return;
  }
  if (!selectedCrad) return;
  if (auto world = FollowedWorldPoint()) {
    m_dragEndPositionY = world->y;
    if (selectedCrad->m_Card) {
      engine::GameObject& picture = selectedCrad->m_Card->gameObject();
      // A position tween still running would go on moving the picture away from the finger, so it
      // is switched off before the position is set.
      if (auto tween = picture.getComponent<engine::ui::PositionTween>()) tween->setEnabled(false);
      engine::Transform& at = picture.transform();
      at.setPosition({world->x, world->y, at.position().z});
      // The world position puts the picture under the pointer with its own z kept; these 90 local
      // units then lift it above the finger.
      at.setLocalPosition(at.localPosition() + engine::Vector3{0, 90, 0});
      selectedCrad->SetDepth();
      at.setLocalScale({0.8f, 0.8f, 0.8f});
    }
  }
  Handle<engine::GameObject> hit = ReturnClickedObject();
  Handle<HC_LaneScript> lane = hit && IsOwnTapArea(*hit) ? hit->getComponentInParent<HC_LaneScript>() : Handle<HC_LaneScript>{};
  if (!lane) {
    HideLights(false);
    return;
  }
  for (const auto& light : listLaneHeightLight)
    if (light)
      if (auto widget = light->getComponent<engine::ui::Widget>()) widget->setAlpha(0);
  // Lane ids start at 1 and the lights at index 0. An id of 0 would wrap to a very large size_t
  // and fail the size test below.
  const size_t index = size_t(lane->iLaneId - 1);
  if (lane->IsLaneAvailable(isBlueTeam) && index < listLaneHeightLight.size() && listLaneHeightLight[index])
    if (auto widget = listLaneHeightLight[index]->getComponent<engine::ui::Widget>()) widget->setAlpha(1);
}

// A release over one of this side's lane areas is handled as a tap on that lane; anywhere else the
// card goes back through Deselect. The lights fade out in both cases.
void HC_PlayerScript::SlotCardOnDragEnd(engine::GameObject&) {
  if (MatchOver() || !selectedCrad) return;
  Handle<engine::GameObject> hit = ReturnClickedObject();
  if (hit && IsOwnTapArea(*hit)) {
    if (isBlueTeam)
      if (auto manager = HC_InGameManager::Instance(); manager && manager->dragDropHandScript)
        manager->dragDropHandScript->StopDragDropAnim();
    LaneOnTap(*hit);
  }
  else
    Deselect();
  HideLights(true);
}

// Checks a play of the selected card on the tapped lane and sends it down one of three ways: to
// the manager online, to a delayed routine for the bot, or straight to PlaceCardOnLane. A lane
// that refuses the card ends the selection, while a pending echo just ignores the tap and leaves
// the card selected.
void HC_PlayerScript::LaneOnTap(engine::GameObject& go) {
  if (MatchOver()) return;
  Handle<HC_LaneScript> lane = go.getComponentInParent<HC_LaneScript>();
  if (!lane) {
    engine::logError("[ERROR] LaneOnTap >> hc_LaneScript == null");
    return;
  }
  if (!selectedCrad || !selectedCrad->card) return;
  // A bot has no pointer to read, so its m_dragEndPositionY stays as it was.
  if (!isAI)
    if (auto world = FollowedWorldPoint()) m_dragEndPositionY = world->y;
  const std::shared_ptr<Card> card = selectedCrad->card;
  if (!lane->IsLaneAvailable(isBlueTeam)) return Deselect();
  // Power cards skip this test and may be played while the lane's start is occupied.
  if (!card->IsPowerCard() && !lane->IsStartPlaceEmpty(isBlueTeam, true)) return Deselect();
  if (card->CardId() == "CDID_7") {
    // The stored height is in world space, while the test is given a height in the lane's own
    // space.
    const float y = lane->transform().inverseTransformPoint({0, m_dragEndPositionY, 0}).y;
    if (!lane->IsDragEndPlaceEmpty(isBlueTeam, y, true)) return Deselect();
  }
  if (isAwaitingEcho) return;
  selectedLane = lane;
  if (isBlueTeam) {
    iFingerAnimIndex = 3;
    if (m_FingerEffefct) m_FingerEffefct->setActive(false);
    auto manager = HC_InGameManager::Instance();
    if (manager) manager->HideOppHealthOuterBg();
    // Cancelled before it is scheduled again below, so each play restarts the wait for the hint
    // and no earlier call fires in between.
    cancelInvoke("PlayHandAnimAgain");
    if (manager && manager->dragDropHandScript) manager->dragDropHandScript->StopDragDropAnim();
    if (TutorialMatch() && PlayerProfile::iTutorailIndex() == 0) invoke("PlayHandAnimAgain", 7);
  }
  selectedCrad->SetSelected(false);
  if (isBlueTeam && PlayerProfile::isLiveMode) {
    if (auto manager = HC_InGameManager::Instance()) {
      // Raised before the call, so that an echo arriving during the call can clear it and is not
      // overwritten. Hand and mana are left alone here; both change when the echo is handled.
      isAwaitingEcho = true;
      manager->CallPlaceCardOnLane(card->CardId(), lane->iLaneId);
    }
    return;
  }
  const int64_t stamp = LocalTimeOfDayMillis() + int64_t(kOfflineDelayMillis);
  if (PlayerProfile::isAIMode && isAI && !isBlueTeam) {
    // The bot's card waits its spawn time in the hand; the stamp is taken now.
    Handle<HC_SlotScript> slot = selectedCrad;
    // The slot was copied first because this empties selectedCrad; the routine works from its own
    // copy while the bot is free to select again.
    Deselect();
    startRoutine(PlaceCardOnLane_AI(GetsPawnTimeForBot(card->CardId()), slot, lane, stamp), "PlaceCardOnLane_AI");
    return;
  }
  PlaceCardOnLane(selectedCrad, selectedLane, stamp);
  Deselect();
}

// Forgets the selection without touching depth or raised slots, unlike Deselect.
void HC_PlayerScript::ClearSelection() {
  selectedCrad = {};
  selectedLane = {};
}

// Handles both kinds of placement that come back online, told apart by isFlipLane: false is our
// own play returning, true is the opponent's. Our own goes through PlaceCardOnLane and uses up a
// slot; the opponent's only costs mana and adds to the lane, with no slot involved.
void HC_PlayerScript::RPC_Revice_PlaceCardOnLane(int64_t lTimeToPlacecard, bool isFlipLane, const std::string& sCardId,
                                                 int iLaneId, float dragEndPositionY) {
  if (!isFlipLane) {
    // Cleared before the lookup, so that an echo which matches nothing still lets the next play
    // through.
    isAwaitingEcho = false;
    // The echo plays what it carried, whatever the selection became meanwhile.
    Handle<HC_SlotScript> slot;
    // Padding can put the same card in two slots; the first match is taken, which makes no
    // difference to the play.
    for (const auto& candidate : listSlots)
      if (candidate && candidate->card && candidate->card->CardId() == sCardId) {
        slot = candidate;
        break;
      }
    if (!slot || iLaneId < 1 || iLaneId > int(listLanes.size()) || !listLanes[size_t(iLaneId - 1)]) {
      engine::logWarning("lane battle: an own placement of \"" + sCardId + "\" on lane " + std::to_string(iLaneId) +
                         " came back with no such card in the hand; ignored");
      ClearSelection();
      return;
    }
    PlaceCardOnLane(slot, listLanes[size_t(iLaneId - 1)], lTimeToPlacecard);
    ClearSelection();
    return;
  }
  auto card = CardManager::GetCardById(sCardId);
  if (!card || iLaneId < 1 || iLaneId > int(listLanes.size())) {
    engine::logWarning("lane battle: the opponent's placement of \"" + sCardId + "\" on lane " + std::to_string(iLaneId) +
                       " names no card or lane here; ignored");
    return;
  }
  // There is no slot to read the cost from, so it comes from the card: with a full time of 20, a
  // cost of 3 takes 6.
  fCurrentFillMana -= float(card->Mana()) * fTimeToFillFullMana / 10;
  UpdateManaBar();
  fManaFillStopeBy = kPlayHold;
  // Lane and drag height arrive as the opponent sees them, so both are mirrored before use. The
  // range test above is on the id as sent.
  Handle<HC_LaneScript> lane = listLanes[size_t(Hornclash::MirrorLane(iLaneId) - 1)];
  if (!lane) return;
  lane->oppostionDragEndY = Hornclash::MirrorDragY(dragEndPositionY);
  lane->AddBullInLane(card, false, lTimeToPlacecard);
}

// Type 0 restores health by a percentage, type 1 adds mana in tenths of the bar, and other types
// have no effect. The item is passed as a handle because the routines go on after this call
// returns.
void HC_PlayerScript::CollectConsumable(engine::GameObject& goItem) {
  auto pickup = goItem.getComponent<HC_Consumable>();
  if (!pickup || !pickup->cons) return;
  if (pickup->m_Skeleton) pickup->m_Skeleton->sortingOrder = 4;
  const int reward = pickup->cons->Reward();
  Handle<engine::GameObject> item = engine::handleOf(goItem);
  if (pickup->cons->Type() == 0) startRoutine(IncHealthBy(reward, item), "IncHealthBy");
  if (pickup->cons->Type() == 1) startRoutine(IncManaBy(reward, item), "IncManaBy");
}

namespace {

// The taken pickup, moved under the panel's point, shrinks into it, swells once and goes.
engine::Routine FlyToPanel(Handle<engine::GameObject> pickup, Handle<engine::GameObject> point) {
  if (!pickup || !point) co_return;
  // Re-parenting first makes the panel's point the local origin, so the tween to {0, 0, 0} ends
  // there.
  pickup->transform().setParent(&point->transform(), true);
  pickup->transform().setLocalScale({1, 1, 1});
  engine::ui::PositionTween::begin(*pickup, 0.5f, {0, 0, 0})->method = engine::ease::Method::EaseIn;
  engine::ui::ScaleTween::begin(*pickup, 0.5f, {0.5f, 0.5f, 0.5f})->method = engine::ease::Method::EaseIn;
  co_await engine::waitSeconds(0.5);
  // The pickup may be destroyed during a wait, so the handle is tested again after each one.
  if (!pickup) co_return;
  engine::ui::ScaleTween::begin(*pickup, 0.2f, {1, 1, 1});
  co_await engine::waitSeconds(0.2);
  if (!pickup) co_return;
  engine::ui::ScaleTween::begin(*pickup, 0.2f, {0, 0, 0});
  // The 0.3 second delay outlasts the 0.2 second shrink, so the object is not removed halfway
  // through it.
  engine::destroy(*pickup, 0.3f);
}

}  // namespace

engine::Routine HC_PlayerScript::IncManaBy(int iIncManaSlot, Handle<engine::GameObject> pickup) {
  co_await engine::nextFrame();
  // The mana is credited before the flight begins, so it counts even if the pickup or the panel's
  // point is missing.
  fCurrentFillMana = std::min(fTimeToFillFullMana, fCurrentFillMana + fTimeToFillFullMana / 10 * float(iIncManaSlot));
  ShowMana();
  co_await FlyToPanel(pickup, m_ManaConsumablePoint);
}

engine::Routine HC_PlayerScript::IncHealthBy(int iIncHealthPer, Handle<engine::GameObject> pickup) {
  co_await engine::nextFrame();
  // The reward is a percentage of the maximum, not of what is left: 10 on a maximum of 65 adds
  // 6.5, and the result stops at the maximum.
  fCurrentHeath = std::min(fMaxHeath, fCurrentHeath + fMaxHeath * float(iIncHealthPer) * 0.01f);
  const float value = fMaxHeath > 0 ? fCurrentHeath / fMaxHeath : 0;
  if (healthBar) healthBar->setFillAmount(value);
  if (spr_HealthWhiteFiller) spr_HealthWhiteFiller->setFillAmount(value);
  // Rounded up, but from the percent to two places: 39 of 65 is 60 %, though 0.6f × 100 is a hair over 60.
  const double percent = std::round(double(value) * 10000) / 100;
  if (lbl_HealthCount) lbl_HealthCount->setText(std::to_string(int(std::ceil(percent))) + "%");
  co_await FlyToPanel(pickup, m_HealthConsumablePoint);
}

// Picks the tower that guards the lane: lane 1 has the first, lanes 2 to 4 share the second and
// lane 5 has the third. Damage for another lane or a missing tower is ignored. Fractions are cut
// off, so 7.9 becomes 7.
void HC_PlayerScript::ReduceHealthBarBy(float fDecHealthValue, int iLaneId) {
  int index = -1;
  if (iLaneId == 1) index = 0;
  if (iLaneId >= 2 && iLaneId <= 4) index = 1;
  if (iLaneId == 5) index = 2;
  if (index < 0 || index >= int(listTowerHealthScript.size()) || !listTowerHealthScript[size_t(index)]) return;
  Handle<HC_PlayerScript> self = engine::handleOf(*this);
  listTowerHealthScript[size_t(index)]->HealthDecBy(int(fDecHealthValue), iLaneId, [self](int lane) {
    if (self) self->CallBackBlockLane(lane);
  });
}

// Closes all the lanes that share a tower: a call with lane 3 closes 2, 3 and 4 and plays the
// destruction of tower index 1. Missing lanes are skipped, and other lane numbers do nothing.
void HC_PlayerScript::CallBackBlockLane(int iLaneIndex) {
  std::vector<int> closed;
  int index = -1;
  if (iLaneIndex == 1) closed = {1}, index = 0;
  if (iLaneIndex >= 2 && iLaneIndex <= 4) closed = {2, 3, 4}, index = 1;
  if (iLaneIndex == 5) closed = {5}, index = 2;
  if (index < 0) return;
  for (int n : closed) {
    if (n > int(listLanes.size()) || !listLanes[size_t(n - 1)]) continue;
    auto& lane = listLanes[size_t(n - 1)];
    // Both sides' areas are disabled, so neither taps nor the drag's ray can reach the closed
    // lane.
    for (const auto& tapArea : {lane->tr_MyCollider, lane->tr_OppCollider})
      if (tapArea)
        if (auto box = tapArea->getComponent<engine::BoxCollider>()) box->setEnabled(false);
    lane->BlockLane();
    lane->DestroyAllBulls();
  }
  startRoutine(PlayDestroyAnim(index), "PlayDestroyAnim");
}

engine::Routine HC_PlayerScript::PlayDestroyAnim(int index) {
  co_await engine::nextFrame();
  Handle<engine::anim::SkeletonAnimation> skeleton =
      index < int(towerSkeletons.size()) ? towerSkeletons[size_t(index)] : Handle<engine::anim::SkeletonAnimation>{};
  if (skeleton && skeleton->valid()) skeleton->setAnimation(0, listDestroyAnimName[size_t(index)], false);
  co_await engine::waitSeconds(1);
  // The crown goes to the other side, as this side lost the tower. It is awarded a second into the
  // animation, even when there is no skeleton to play it.
  if (HC_PlayerScript* other = OtherSide()) other->AddCrown(index);
  co_await engine::waitSeconds(2.5f);
  if (skeleton && skeleton->valid()) skeleton->setAnimation(0, listLoopAnimName[size_t(index)], true);
}

void HC_PlayerScript::AddCrown(int iCrownPos) {
  ++iCrownCollectCount;
  if (TutorialMatch() && PlayerProfile::iTutorailIndex() == 0 && iCrownCollectCount == 3)
    if (auto manager = HC_InGameManager::Instance()) manager->StartGameOver(false, true);
  Handle<engine::GameObject> crown;
  // The crown object hangs on the loser's tower at the same index. If it is missing the handle
  // stays empty, and PlayCrownAnim still plays the sound and updates the counter.
  if (HC_PlayerScript* other = OtherSide())
    if (iCrownPos >= 0 && iCrownPos < int(other->listTowerHealthScript.size()) && other->listTowerHealthScript[size_t(iCrownPos)])
      crown = other->listTowerHealthScript[size_t(iCrownPos)]->m_Crown;
  // The count is passed by value, so the routine shows the total as it was for this crown even if
  // another is won meanwhile.
  startRoutine(PlayCrownAnim(crown, iCrownCollectCount), "PlayCrownAnim");
}

engine::Routine HC_PlayerScript::PlayCrownAnim(Handle<engine::GameObject> crown, int count) {
  co_await engine::waitSeconds(0.6f);
  if (crown && m_Crown) {
    crown->setActive(true);
    // Under m_Crown the local origin is the collecting spot, which is where the later tween to {0,
    // 0, 0} takes it.
    crown->transform().setParent(&m_Crown->transform(), true);
    crown->transform().setLocalScale({0.5f, 0.5f, 1});
    engine::ui::ScaleTween::begin(*crown, 0.2f, {1.5f, 1.5f, 1})->ignoreTimeScale = false;
  }
  co_await engine::waitSeconds(0.2f);
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->Crown_Collect, false);
  if (crown) engine::ui::PositionTween::begin(*crown, 0.4f, {0, 0, 0})->ignoreTimeScale = false;
  co_await engine::waitSeconds(0.4f);
  if (crown) engine::ui::ScaleTween::begin(*crown, 0.2f, {2, 2, 1})->ignoreTimeScale = false;
  co_await engine::waitSeconds(0.2f);
  if (crown) engine::ui::ScaleTween::begin(*crown, 0.2f, {0, 0, 0})->ignoreTimeScale = false;
  // Reached 0.6 + 0.2 + 0.4 + 0.2 = 1.4 seconds after the start, as the crown begins to shrink
  // away.
  if (lbl_CrownCount) {
    auto counter = quenbrook::widgets::TweenLabelCounter::Begin(lbl_CrownCount->gameObject(), 0.4f, count);
    counter->ignoreTimeScale = false;
  }
}

engine::Color HC_PlayerScript::PingColour(int ping) {
  if (ping <= 99) return {0, 1, 0, 1};
  if (ping < 500) return {1, float(ping - 100) / 400, 0, 1};
  return {1, 0, 0, 1};
}

// Awake schedules this only for our own side of a live match; it does nothing while there is no
// manager or no room.
void HC_PlayerScript::UpdateNetworkStatus() {
  auto manager = HC_InGameManager::Instance();
  if (!manager || !manager->room) return;
  const int ping = manager->room->ping;
  // A ping of 900 or more ends our stay in the room, while 899 only affects the colour. The ping
  // was copied beforehand, so the indicator below does not read the room again.
  if (ping >= 900) manager->room->LeaveRoom();
  if (m_NetworkAlert) m_NetworkAlert->setColor(PingColour(ping));
}

void HC_PlayerScript::HideInMatchObjects() {
  for (const auto& object : listEndOfMatch)
    if (object) object->setActive(false);
}

}  // namespace jollivo::lane
