#include "games/lane/match/HC_PlayerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/ToText.h"
#include "framework/UtilLists.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Config.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"
#include "games/lane/match/MatchStubs.h"
#include "base/profile/PlayerProfile.h"
#include "social/AvatarDisplay.h"
#include "ui/widgets/ValueTweeners.h"

namespace jollivo::lane {

using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

std::shared_ptr<Hornclash::Config> Tuning() { return Hornclash::ConfigManager::GetConfig_1(); }

bool TutorialMatch() { return PlayerProfile::isTutorailMode() && !MyGameManager::IsLoadedFromGameInvite(); }

}  // namespace

void HC_PlayerScript::Awake() {
  auto tuning = Tuning();
  if (tuning) fTimeToFillFullMana = tuning->TimeToFillFullMana();
  if (!MyGameManager::IsLoadedFromGameInvite()) {
    if (TutorialMatch() && !isBlueTeam) {
      fMaxHeath = fCurrentHeath = PlayerProfile::iTutorailIndex() == 0 ? 16 : (tuning ? tuning->PlayerHealth() : 65);
    } else if (!PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 3 && PlayerProfile::iGameCount() == 1) {
      fMaxHeath = fCurrentHeath = 33;
    }
  }
  if (tuning && tuning->TowerHealthList()) {
    const auto& healths = *tuning->TowerHealthList();
    for (size_t i = 0; i < listTowerHealthScript.size() && i < healths.size(); ++i)
      if (listTowerHealthScript[i]) {
        listTowerHealthScript[i]->isMe = isBlueTeam;
        listTowerHealthScript[i]->initTower(std::stoi(healths[i]));
      }
  }
  iCrownCollectCount = 0;
  registerOperation("UpdateNetworkStatus", &HC_PlayerScript::UpdateNetworkStatus);
  if (m_NetworkAlert) {
    const bool shown = isBlueTeam && PlayerProfile::isLiveMode;
    m_NetworkAlert->gameObject().setActive(shown);
    if (shown) invokeRepeating("UpdateNetworkStatus", 1, 0.5f);
  }
  if (m_TrophyIcon) m_TrophyIcon->setActive(false);
  if (m_2xManaGen) m_2xManaGen->setActive(false);
  if (m_NextCardSlotScript) {
    m_NextCardSlotScript->isPreview = true;
    m_NextCardSlotScript->callback = [this](bool ready) { SetNextCardInSlot(ready); };
  }
}

HC_PlayerScript* HC_PlayerScript::OtherSide() const {
  auto manager = HC_InGameManager::Instance();
  if (!manager) return nullptr;
  return (isBlueTeam ? manager->OpponentScript : manager->PlayerScript).get();
}

void HC_PlayerScript::PadDeck(std::deque<std::shared_ptr<Card>>& deck) {
  while (!deck.empty() && deck.size() < kPaddedDeck) {
    const int index = engine::Random::range(0, int(deck.size()) - 1);
    deck.push_back(deck[size_t(index)]);
  }
}

void HC_PlayerScript::InitAndStart() {
  cards.clear();
  // Until the bot brings its own starting cards, it plays the local deck.
  for (const auto& card : CardManager::MyDeckCards())
    if (card) cards.push_back(card);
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
}

void HC_PlayerScript::SetUpPanel() {
  const bool twoOnOnePhone = !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode;
  if (lbl_PlayerName)
    lbl_PlayerName->setText(isBlueTeam ? quenbrook::PlayerProfile::PlayerName().value_or("") : PlayerProfile::OppPlayerName);
  if (isBlueTeam && !twoOnOnePhone) {
    iTrophyCount = PlayerProfile::Trophy();
    if (lbl_TrophyCount) lbl_TrophyCount->setText(std::to_string(iTrophyCount));
  }
  if (!isBlueTeam) {
    if (m_PlayerIcon)
      if (auto sprite = m_PlayerIcon->getComponent<engine::ui::Sprite>()) {
        sprite->setSpriteName(PlayerProfile::OppAvatarImageName);
        Hornclash::HC_Util::SetObjectBySizeHeight(100, *m_PlayerIcon);
      }
  } else if (texture_PlayeriCon) {
    if (m_PlayerIcon) m_PlayerIcon->setActive(false);
    texture_PlayeriCon->gameObject().setActive(true);
    Handle<engine::ui::TextureWidget> target = texture_PlayeriCon;
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [target](std::shared_ptr<engine::Texture> picture) {
      if (!target || !picture) return;
      target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(picture));
      Hornclash::HC_Util::SetObjectBySizeHeight(100, target->gameObject());
    });
  }
  if (lbl_HealthCount) lbl_HealthCount->setText(std::to_string(int(fCurrentHeath / fMaxHeath * 100)) + "%");
}

void HC_PlayerScript::SetNextCard() {
  if (!m_NextCardSlotScript) return;
  // An empty queue keeps the preview's card until a play adds one.
  if (cards.empty()) return;
  m_NextCardSlotScript->SetSlot(cards.front(), isBlueTeam);
  cards.pop_front();
}

void HC_PlayerScript::ShowMana() {
  manaBarValue = std::clamp(fCurrentFillMana / fTimeToFillFullMana, 0.0f, 1.0f);
  if (manaBar) manaBar->setFillAmount(manaBarValue);
  fCurrentMana = manaBarValue * 10;
  if (lbl_ManaCount) lbl_ManaCount->setText(std::to_string(int(fCurrentMana)));
}

void HC_PlayerScript::IncDefalutMana() {
  auto tuning = Tuning();
  const int units = tuning ? tuning->defaultManaSlotFill() : 0;
  fCurrentFillMana = std::min(fTimeToFillFullMana, fCurrentFillMana + fTimeToFillFullMana / 10 * float(units));
  ShowMana();
}

void HC_PlayerScript::Update() {
  auto manager = HC_InGameManager::Instance();
  if (!isUpdateUI || (manager && manager->isGameOver)) return;
  fManaFillStopeBy -= engine::Time::deltaTime();
  if (fManaFillStopeBy <= 0) UpdateManaBar();
}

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
  fCurrentFillMana += engine::Time::deltaTime() * rate;
  ShowMana();
}

void HC_PlayerScript::ShowBoosterManaMsg() {
  if (m_2xManaGen) m_2xManaGen->setActive(true);
  if (auto tuning = Tuning(); tuning && lbl_IncManaValues)
    lbl_IncManaValues->setText("x" + vintor::ToText(tuning->BoosterManaGenRateIncBy()));
}

void HC_PlayerScript::ShowTimeOverManaMsg() {
  if (m_2xManaGen) m_2xManaGen->setActive(true);
  if (auto tuning = Tuning(); tuning && lbl_IncManaValues)
    lbl_IncManaValues->setText("x" + vintor::ToText(tuning->ManaGenRateIncBaseTime()));
}

void HC_PlayerScript::ShowHealthManaMsg() {
  if (m_2xManaGen) m_2xManaGen->setActive(true);
  if (auto tuning = Tuning(); tuning && lbl_IncManaValues)
    lbl_IncManaValues->setText("x" + vintor::ToText(tuning->ManaGenRateIncBaseHealth()));
}

bool HC_PlayerScript::CanAfford(const HC_SlotScript& slot) const {
  return slot.card && fCurrentFillMana >= slot.fRequredMana * (fTimeToFillFullMana / 10);
}

void HC_PlayerScript::PlaceCardOnLane(const Handle<HC_SlotScript>& slotScript, const Handle<HC_LaneScript>& lane,
                                      int64_t lTimeToPlacecard) {
  if (!slotScript || !lane || !slotScript->card) return;
  std::shared_ptr<Card> card = slotScript->card;
  fCurrentFillMana -= slotScript->fRequredMana * fTimeToFillFullMana / 10;
  UpdateManaBar();
  fManaFillStopeBy = kPlayHold;
  cards.push_back(card);
  lane->dragEndPositionY = m_dragEndPositionY;
  lane->AddBullInLane(card, isBlueTeam, lTimeToPlacecard);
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
  slot->SetSlot(m_NextCardSlotScript->card, isBlueTeam);
  SetNextCard();
}

void HC_PlayerScript::SetNextCardInSlot(bool) {
  if (listNextSlotShouldBeFill.empty() || !m_NextCardSlotScript) return;
  Handle<HC_SlotScript> slot = listNextSlotShouldBeFill.front();
  listNextSlotShouldBeFill.erase(listNextSlotShouldBeFill.begin());
  if (slot) slot->SetSlot(m_NextCardSlotScript->card, isBlueTeam);
  SetNextCard();
}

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

void HC_PlayerScript::ClearSelection() {
  selectedCrad = {};
  selectedLane = {};
}

void HC_PlayerScript::RPC_Revice_PlaceCardOnLane(int64_t lTimeToPlacecard, bool isFlipLane, const std::string& sCardId,
                                                 int iLaneId, float dragEndPositionY) {
  if (!isFlipLane) {
    isAwaitingEcho = false;
    // The echo plays what it carried, whatever the selection became meanwhile.
    Handle<HC_SlotScript> slot;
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
  fCurrentFillMana -= float(card->Mana()) * fTimeToFillFullMana / 10;
  UpdateManaBar();
  fManaFillStopeBy = kPlayHold;
  Handle<HC_LaneScript> lane = listLanes[size_t(5 - iLaneId)];
  if (!lane) return;
  lane->oppostionDragEndY = std::nearbyint(-dragEndPositionY * 100) / 100;
  lane->AddBullInLane(card, false, lTimeToPlacecard);
}

engine::Routine HC_PlayerScript::IncManaBy(int iIncManaSlot) {
  co_await engine::nextFrame();
  fCurrentFillMana = std::min(fTimeToFillFullMana, fCurrentFillMana + fTimeToFillFullMana / 10 * float(iIncManaSlot));
  ShowMana();
}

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
  if (HC_PlayerScript* other = OtherSide()) other->AddCrown(index);
  co_await engine::waitSeconds(2.5f);
  if (skeleton && skeleton->valid()) skeleton->setAnimation(0, listLoopAnimName[size_t(index)], true);
}

void HC_PlayerScript::AddCrown(int iCrownPos) {
  ++iCrownCollectCount;
  if (TutorialMatch() && PlayerProfile::iTutorailIndex() == 0 && iCrownCollectCount == 3)
    if (auto manager = HC_InGameManager::Instance()) manager->StartGameOver(false, true);
  Handle<engine::GameObject> crown;
  if (HC_PlayerScript* other = OtherSide())
    if (iCrownPos >= 0 && iCrownPos < int(other->listTowerHealthScript.size()) && other->listTowerHealthScript[size_t(iCrownPos)])
      crown = other->listTowerHealthScript[size_t(iCrownPos)]->m_Crown;
  startRoutine(PlayCrownAnim(crown, iCrownCollectCount), "PlayCrownAnim");
}

engine::Routine HC_PlayerScript::PlayCrownAnim(Handle<engine::GameObject> crown, int count) {
  co_await engine::waitSeconds(0.6f);
  if (crown && m_Crown) {
    crown->setActive(true);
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

void HC_PlayerScript::UpdateNetworkStatus() {
  auto manager = HC_InGameManager::Instance();
  if (!manager || !manager->room) return;
  const int ping = manager->room->ping;
  if (ping >= 900) manager->room->LeaveRoom();
  if (m_NetworkAlert) m_NetworkAlert->setColor(PingColour(ping));
}

void HC_PlayerScript::HideInMatchObjects() {
  for (const auto& object : listEndOfMatch)
    if (object) object->setActive(false);
}

}  // namespace jollivo::lane
