/*
 * Runs the scoreboard between rounds in two phases taken from the server's game states.
 * LAST_ROUND_SCORES raises the screen change, and ShowScreen then resets the cards, binds one to
 * each room user and places them; ROUND_SCORES makes UpdateScores count the cards up and start the
 * slide into rank order. Both phases share mUserProfileDic, filled by Bind and read through
 * ByRank, so the counting has cards to work on only after a showing. Start must run first, since
 * it measures the slot positions the placements use.
 */
#include "games/quiz/results/RoundScoreScreen.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hub = BKActionManager;

// A move at once also stops one of the last showing still on its way.
void MoveTo(GameObject& object, const Vector3& to, float duration = 0) { engine::ui::PositionTween::begin(object, duration, to); }

template <class W>
void MoveX(const Handle<W>& widget, float x, float duration = 0) {
  if (!widget) return;
  const Vector3 at = widget->transform().localPosition();
  MoveTo(widget->gameObject(), {x, at.y, at.z}, duration);
}

bool Shown(const Handle<Profile>& card) { return card && card->gameObject().activeSelf(); }

}  // namespace

void RoundScoreScreen::Start() {
  if (RootWidget root = pUIWidget()) root.setAlpha(0);
  if (_TimerFill) _TimerFill->setFillAmount(0);
  // Subscribed here and not in ShowScreen, because the state event is what brings the hidden
  // screen up.
  stateChanges_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  if (_ProfileContainer) _ProfileContainer->sorting = engine::ui::Grid::Sorting::Alphabetic;
  // A list shorter than a slot needs, or an empty entry, yields the zero vector, so the layouts
  // for 3 and 4 players can be built from any list.
  auto at = [this](std::size_t i) { return i < _ProfileList.size() && _ProfileList[i] ? _ProfileList[i]->transform().localPosition() : Vector3{}; };
  InitialPositions.clear();
  for (std::size_t i = 0; i < _ProfileList.size(); ++i) InitialPositions.push_back(at(i));
  InitialPositionsFor3Players = {at(0), at(1), at(3)};
  // The lower pair takes its x from cards 0 and 1: with those at x -150 and 150, cards 2 and 3 go
  // to (-150, 170) and (150, 170).
  InitialPositionsFor4Players = {at(0), at(1), {at(0).x, kLowerRowY, 0}, {at(1).x, kLowerRowY, 0}};
}

void RoundScoreScreen::OnDestroy() { stateChanges_.Remove(); }

Handle<ProfileManager> RoundScoreScreen::Profiles() const { return _ProfileManager ? _ProfileManager : ProfileManager::Instance(); }

std::size_t RoundScoreScreen::RoomUsers() const {
  Handle<ProfileManager> profiles = Profiles();
  return profiles ? profiles->UserDataMap.size() : 0;
}

void RoundScoreScreen::OnGameStateChanged(SFSGameState newState) {
  Handle<Game> game = Game::Instance();
  if (game && game->pCurrentRoundMode == RoundMode::PlayOnline) return;
  if (newState == SFSGameState::ROUND_SCORES) {
    // Raised before UpdateScores checks whether the screen accepts taps, so listeners hear of the
    // scores even when no card counts.
    Hub::Game::OnRoundScoreShown.raise(true);
    UpdateScores();
  } else if (newState == SFSGameState::LAST_ROUND_SCORES) {
    if (game) game->CurrentGameState = GameState::None;
    Hub::Controls::OnScreenChange.raise(*this);
  }
}

void RoundScoreScreen::UpdateMMOScreen(const CreatedRoom& roomInfo) {
  mStayedTime = roomInfo.ElapsedTime;
  _RoundStayTime = roomInfo.TotalTime;
}

void RoundScoreScreen::Update() {
  if (!AcceptsTaps() || !_TimerFill) return;
  mStayedTime += engine::Time::deltaTime();
  if (_TimerFill->fillAmount() < 1 && _RoundStayTime > 0) _TimerFill->setFillAmount(std::min(1.f, mStayedTime / _RoundStayTime));
}

std::string RoundScoreScreen::ReplaceStringWithNum(std::string inString, int inNum, int inNum1) {
  // With 2 and 5, "Round {NUM}/{NUM1}" becomes "Round 2/5". Repeated placeholders are replaced
  // too: the search goes on from the replaced spot, which now holds a number and cannot match
  // again.
  for (auto [placeholder, value] : {std::pair<std::string, int>{"{NUM1}", inNum1}, std::pair<std::string, int>{"{NUM}", inNum}})
    for (std::size_t at = inString.find(placeholder); at != std::string::npos; at = inString.find(placeholder, at))
      inString.replace(at, placeholder.size(), std::to_string(value));
  return inString;
}

std::string RoundScoreScreen::CardName(const UserData& user) { return std::to_string(user.pCurrentRank) + kRankSeparator + user.Name(); }

// Binding a card again replaces its user in place instead of adding an entry, so the card keeps
// its first position, which ByRank relies on to break ties.
void RoundScoreScreen::Bind(const Handle<Profile>& card, const UserDataPtr& user) {
  for (auto& entry : mUserProfileDic)
    if (entry.first == card) {
      entry.second = user;
      return;
    }
  mUserProfileDic.emplace_back(card, user);
}

void RoundScoreScreen::ShowScreen() {
  mStayedTime = 0;
  if (RootWidget root = pUIWidget()) root.setAlpha(1);
  if (_TimerFill) _TimerFill->setFillAmount(0);
  if (_RoomManager) {
    if (_RoundText) _RoundText->setText(ReplaceStringWithNum(_CurrentRoundText, _RoomManager->pRoundNumber, _RoomManager->pTotalRounds));
    auto stay = [this](SFSGameState state) {
      auto found = _RoomManager->pTransitionTime.find(state);
      return found == _RoomManager->pTransitionTime.end() ? 0.f : found->second;
    };
    _RoundStayTime = stay(SFSGameState::LAST_ROUND_SCORES) + stay(SFSGameState::ROUND_SCORES);
    if (_CurrentDeckLabel) engine::ui::SetPlainText(*_CurrentDeckLabel, _RoomManager->pCurrentdDeckName);
  }
  for (const Handle<Profile>& card : _ProfileList) {
    if (!card) continue;
    card->gameObject().setActive(false);
    if (card->_RankLbl) {
      // Takes back what the last slide left: the badge returns to scale 0 at (0, 30), and the
      // picture and name go from x 25 to 0.
      engine::ui::ScaleTween::begin(card->_RankLbl->gameObject(), 0, {0, 0, 0});
      MoveTo(card->_RankLbl->gameObject(), {0, 30, card->_RankLbl->transform().localPosition().z});
    }
    MoveX(card->_Picture, 0);
    MoveX(card->_NameLbl, 0);
  }
  startRoutine(UpdatePlayerPositions(true), "positions");
  if (Handle<ProfileManager> profiles = Profiles()) {
    std::size_t i = 0;
    for (const auto& [id, user] : profiles->UserDataMap) {
      if (i >= _ProfileList.size()) break;
      // The index moves on even when the card or the user is missing, so that pair is skipped and
      // the next user gets the next card.
      const Handle<Profile>& card = _ProfileList[i++];
      if (!card || !user) continue;
      card->gameObject().setName(CardName(*user));
      card->gameObject().setActive(true);
      card->_ShowScore = true;
      card->Init(user, profiles);
      Bind(card, user);
    }
  }
  GenericScreen::ShowScreen();
}

void RoundScoreScreen::UpdateScores() {
  if (!AcceptsTaps()) return;
  for (const auto& [card, user] : mUserProfileDic) {
    if (!card || !user) {
      vintor::QBDebug::LogError(std::string("Score update error:  UserData is null? : ") + (user ? "False" : "True"));
      continue;
    }
    if (!Shown(card)) continue;
    card->UpdateScore(true, true);
    card->gameObject().setName(CardName(*user));
  }
  startRoutine(UpdatePlayerPositions(false), "positions");
}

std::vector<std::pair<Handle<Profile>, UserDataPtr>> RoundScoreScreen::ByRank() const {
  std::vector<std::pair<Handle<Profile>, UserDataPtr>> sorted;
  for (const auto& entry : mUserProfileDic)
    if (entry.second) sorted.push_back(entry);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second->pCurrentRank < b.second->pCurrentRank; });
  return sorted;
}

engine::Routine RoundScoreScreen::UpdatePlayerPositions(bool reset) {
  const std::size_t users = RoomUsers();
  auto place = [this](std::size_t card, const Vector3& at) {
    if (card < _ProfileList.size() && _ProfileList[card]) MoveTo(_ProfileList[card]->gameObject(), at);
  };
  const std::vector<Vector3>* slots = &InitialPositions;
  if (users == 3) {
    slots = &InitialPositionsFor3Players;
    place(2, (*slots)[2]);
  } else if (users == 4) {
    slots = &InitialPositionsFor4Players;
    place(2, (*slots)[2]);
    place(3, (*slots)[3]);
  }
  if (reset) {
    for (std::size_t k = 0; k < slots->size(); ++k) place(k, (*slots)[k]);
    co_await engine::nextFrame();
    co_return;
  }
  // A copy, because the loops below are split by a wait during which ShowScreen could bind cards
  // anew.
  const auto sorted = ByRank();
  Handle<ProfileManager> profiles = Profiles();
  std::size_t k = 0;
  for (const auto& [card, user] : sorted) {
    const UserDataPtr who = user;
    const bool inRoom = profiles && std::ranges::any_of(profiles->UserDataMap, [who](const auto& entry) { return entry.second == who; });
    // A card whose user left the room uses up no slot: k moves on only with a card that slides, so
    // the others close up without a gap.
    if (!inRoom || !Shown(card) || k >= slots->size()) continue;
    if (auto move = engine::ui::PositionTween::begin(card->gameObject(), kMoveTime, (*slots)[k++])) move->method = engine::ease::Method::EaseIn;
  }
  // Shorter than the 0.4 s slide, so the badges start to pop in during its last 0.1 s.
  co_await engine::waitSeconds(0.3);
  k = 0;
  for (const auto& [card, user] : sorted) {
    if (!Shown(card)) continue;
    card->UpdateRank(user->pCurrentRank);
    if (card->_RankLbl) {
      card->_RankLbl->setFontSize(int(kBadgeFont));
      // The size goes by place in the order, not by rank number: of two players tied at rank 1,
      // the one bound first gets 1.5 and the other 1.2.
      const float scale = k == 0 ? kLeaderScale : k == 1 ? kSecondScale : kOtherScale;
      if (auto pop = engine::ui::ScaleTween::begin(card->_RankLbl->gameObject(), kBadgeTime, {scale, scale, scale}))
        pop->method = engine::ease::Method::BounceIn;
      MoveTo(card->_RankLbl->gameObject(), {-25, 10, card->_RankLbl->transform().localPosition().z}, 0.1f);
    }
    MoveX(card->_Picture, 25, 0.2f);
    MoveX(card->_NameLbl, 25, 0.2f);
    ++k;
  }
  co_await engine::waitSeconds(0.1);
}

}  // namespace jollivo::bekora
