/*
 * Runs the deck-choosing round of a room for the admin who picks and for the players who wait. A
 * room state heard since Awake asks for the screen; ShowScreen sets up the side for the player's
 * role and the countdown, OnAnimationCompleted fills the admin's list, and Update advances the
 * time. A pick enters through DeckOnTap and a room's change of deck through OnDeckUpdated; both
 * end in DeckChanged. The countdown rests on mStayedTime and _ScreenStayTime, which ShowScreen and
 * UpdateMMOScreen set and Update carries on from.
 */
#include "games/quiz/screens/DeckSelectionScreen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/ScreenTaps.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

}  // namespace

std::string DeckSelectionScreen::TimeLeftText(float left) {
  // The cast drops the fraction: 75.9 seconds give 75, shown as "01:15"; a negative rest gives
  // "00:00".
  const int seconds = std::max(0, static_cast<int>(left));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

float DeckSelectionScreen::SpentPart(float stayed, float total) {
  // Tested before the division, so a total of 0 never divides. 15 of 60 seconds give 0.25, and a
  // negative time stayed gives 0.
  if (total <= 0 || stayed >= total) return 1;
  return std::max(0.f, stayed / total);
}

void DeckSelectionScreen::Awake() {
  // Heard while the screen waits out of sight too: the deck round's state brings it up.
  state_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) {
    engine::Handle<Game> game = Game::Instance();
    if (state == SFSGameState::ROUND_DECK_SELECTION && game && game->pIsGameCreated) Hub::Controls::OnScreenChange.raise(*this);
  });
}

void DeckSelectionScreen::OnDestroy() { state_.Remove(); }

void DeckSelectionScreen::Start() {
  if (_TimerFill) _TimerFill->setFillAmount(0);
  pUIWidget().setAlpha(0);
}

void DeckSelectionScreen::OnEnable() {
  TopicSelectionParentScreen::OnEnable();
  // These two listen only while the screen is enabled and are removed in OnDisable, unlike the
  // state listener, which lasts until OnDestroy.
  deck_.Add(RoomDataManager::OnDeckUpdated, [this](const DeckData& deck) { DeckChanged(deck); });
  prompt_.Add(RoomDataManager::OnDeckPromptUpdated, [this](const std::string& prompt) { SetPrompt(prompt); });
}

void DeckSelectionScreen::OnDisable() {
  deck_.Remove();
  prompt_.Remove();
  TopicSelectionParentScreen::OnDisable();
}

std::string DeckSelectionScreen::RoundLine() const {
  const int round = _RoomManager ? _RoomManager->pRoundNumber : 0, total = _RoomManager ? _RoomManager->pTotalRounds : 0;
  // Replacing {NUM} first leaves {NUM1} whole, because the closing brace must follow the M. In the
  // default text, round 2 with 5 in total gives "Round 2 of 5".
  return KR_Util::ReplaceAll(KR_Util::ReplaceAll(_CurrentRoundText, "{NUM}", std::to_string(round)), "{NUM1}", std::to_string(total));
}

void DeckSelectionScreen::ShowScreen() {
  pUIWidget().setAlpha(1);
  if (_TimerFill) _TimerFill->setFillAmount(0);
  if (_RoomManager) _RoomManager->UpdateRoomDeck();
  ApplyRoomTheme();
  // Wipes earlier times, so the values of UpdateMMOScreen hold only if it runs after this.
  mStayedTime = 0;
  _ScreenStayTime = 0;
  if (_RoomManager) {
    // A state missing from the room's table keeps 0, which SpentPart turns into a full bar.
    auto time = _RoomManager->pTransitionTime.find(SFSGameState::ROUND_DECK_SELECTION);
    if (time != _RoomManager->pTransitionTime.end()) _ScreenStayTime = time->second;
  }
  if (engine::Handle<Game> game = Game::Instance()) {
    game->CurrentGameState = GameState::None;
    game->pMultiplayerCategory = _RoomManager ? _RoomManager->pCurrentdDeckName : std::string();
    game->pIsSinglePlayer = false;
  }
  const bool admin = _RoomManager && _RoomManager->pAmIAdmin();
  if (_AdminSet) _AdminSet->setActive(admin);
  if (_NonAdminSet) _NonAdminSet->setActive(!admin);
  if (admin) {
    taps::ShowLoadingGear(true);
    if (_TopicSelection) _TopicSelection->UpdateRoundLabel(RoundLine());
  } else {
    if (_TopicSelection) _TopicSelection->gameObject().setActive(false);
    if (SpotLightAnim) SpotLightAnim->setBool(kAnimate, false);
    if (_HeaderLabel) _HeaderLabel->setText(_SelectingDeckText);
    if (_NonAdminRoundLabel) _NonAdminRoundLabel->setText(RoundLine());
    SetPrompt(_RoomManager ? _RoomManager->pDeckPrompt : std::string());
    engine::Handle<ProfileManager> profiles = _ProfileManager ? _ProfileManager : ProfileManager::Instance();
    UserDataPtr chooser = profiles ? profiles->GetAdminUserData() : nullptr;
    // With no admin known the card shows the player's own data.
    if (!chooser && profiles) chooser = profiles->MyUserData;
    if (_DeckSelector && chooser) _DeckSelector->Init(chooser, profiles);
  }
  TopicSelectionParentScreen::ShowScreen();
}

void DeckSelectionScreen::ApplyRoomTheme() const {
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  const int count = static_cast<int>(themes.size());
  const int id = _RoomManager ? _RoomManager->pThemeID : -1;
  const int chosen = id >= 0 && id < count ? id : ThemeManager::GetRandomThemeID();
  // With an empty catalogue no id passes this test, and the theme is left alone.
  if (chosen >= 0 && chosen < count) ThemeManager::Instance().SetTheme(*themes[static_cast<std::size_t>(chosen)]->Id());
}

void DeckSelectionScreen::OnAnimationCompleted() {
  TopicSelectionParentScreen::OnAnimationCompleted();
  if (SpotLightAnim) SpotLightAnim->setBool(kAnimate, true);
  // For the other players the list stays off: ShowScreen switched it off, and Populate isn't
  // called for them here.
  if (_RoomManager && _RoomManager->pAmIAdmin()) Populate();
}

void DeckSelectionScreen::Populate() {
  if (engine::Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance()))
    content->OnNewScreen();
  const bool admin = _RoomManager && _RoomManager->pAmIAdmin();
  if (_TopicSelection) {
    _TopicSelection->gameObject().setActive(admin);
    if (admin) _TopicSelection->ShowScreen();
  }
  // Stands until a deck is chosen, when DeckChanged writes "manually_selected" over it.
  PlayerProfile::set_level_group("auto_selected");
}

void DeckSelectionScreen::SetPrompt(const std::string& prompt) {
  engine::Handle<ProfileManager> profiles = _ProfileManager ? _ProfileManager : ProfileManager::Instance();
  UserDataPtr admin = profiles ? profiles->GetAdminUserData() : nullptr;
  // Another player's name: escaped, so it can neither open nor close a tag of the prompt.
  const std::string name = admin ? engine::ui::EscapeMarkup(admin->Name()) : std::string(kNoAdmin);
  if (_DeckPromptLabel) _DeckPromptLabel->setText(KR_Util::ReplaceAll(prompt, "{player}", name));
}

void DeckSelectionScreen::Update() {
  // No time is counted while taps are refused, so both countdown and bar stand still.
  if (!AcceptsTaps()) return;
  mStayedTime += static_cast<float>(engine::Time::deltaTime());
  const float left = _ScreenStayTime - mStayedTime;
  if (_TimerLabel) _TimerLabel->setText(TimeLeftText(left));
  const float fill = SpentPart(mStayedTime, _ScreenStayTime);
  // Once full the bar isn't written again here; ShowScreen sets it back to 0.
  if (_TimerFill && _TimerFill->fillAmount() < 1) _TimerFill->setFillAmount(fill);
  if (_TopicSelection && _TopicSelection->gameObject().activeInHierarchy())
    _TopicSelection->UpdateScreenTime(std::to_string(std::max(0, static_cast<int>(left)) % 60) + "s", _TimerFill ? _TimerFill->fillAmount() : fill);
}

void DeckSelectionScreen::DeckOnTap(DeckItem& deck) {
  taps::PlayTap();
  if (mSelectedDeck) mSelectedDeck->pIsSelected = false;
  mSelectedDeck = engine::handleOf(deck);
  // The order matters: the room gets the deck before its round starts, and the name raised at the
  // end is read back from the room.
  if (_RoomManager) _RoomManager->ChangeCurrentDeck(deck.pDeckData.Name);
  DeckChanged(deck.pDeckData);
  if (_RoomManager) _RoomManager->StartRound();
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->_CircleStartPosition = {0, 0, 0};
  Hub::Game::OnDeckSelected.raise(_RoomManager ? _RoomManager->pCurrentdDeckName : deck.pDeckData.Name);
}

void DeckSelectionScreen::DeckChanged(const DeckData& deck) {
  // An update without a name keeps the header, the game's category and the level group as they
  // are.
  if (deck.Name.empty()) return;
  if (_HeaderLabel && _HeaderLabel->isActiveAndEnabled()) _HeaderLabel->setText(deck.Name);
  if (engine::Handle<Game> game = Game::Instance()) game->pMultiplayerCategory = deck.Name;
  PlayerProfile::set_level_group("manually_selected");
}

void DeckSelectionScreen::UpdateMMOScreen(const CreatedRoom& createdRoomInfo) {
  // With 20 of 60 seconds gone, the next Update counts on from 40 left.
  mStayedTime = createdRoomInfo.ElapsedTime;
  _ScreenStayTime = createdRoomInfo.TotalTime;
  // An open search isn't disturbed: Populate would show the list anew.
  if (_RoomManager && _RoomManager->pAmIAdmin() && !(_TopicSelection && _TopicSelection->SearchIsOpen())) Populate();
}

void DeckSelectionScreen::HideScreen() {
  pUIWidget().setAlpha(0);
  if (_TopicSelection) _TopicSelection->HideScreen();
  TopicSelectionParentScreen::HideScreen();
}

}  // namespace jollivo::bekora
