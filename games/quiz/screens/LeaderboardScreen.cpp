/*
 * Shows the daily tournament's ranking as rows copied from a template into a table, under a
 * countdown to the reset. Once the show animation completes, the table is cleared and the
 * leaderboard fetched; the answer draws the top rows and, for a player not near the top, asks for
 * the standings around them, which are added below without repeating anyone. Tournament updates
 * are heard from ShowScreen to HideScreen and fill the table again, and a countdown that runs out
 * fetches the tournament anew. The home key changes screen directly, the replay key after a
 * reconnect and a random room join.
 */
#include "games/quiz/screens/LeaderboardScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// The tournament belongs to the content component, so callers ask for the pointer on each use and
// don't store it. Null means there is no content component.
DailyTournament* Tournament() {
  engine::Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  return content ? &content->Tournament() : nullptr;
}

// A negative value means there is nothing to show; 0 is a real score and prints as "0".
std::string Number(int value) { return value < 0 ? LeaderboardItem::kNone : std::to_string(value); }

std::string TwoDigits(long long value) {
  char text[24];
  // Two digits are a minimum: 7 gives "07" and 120 stays "120". The buffer holds the longest long
  // long with its sign.
  std::snprintf(text, sizeof text, "%02lld", value);
  return text;
}

void ReplaceFirst(std::string& text, const std::string& key, const std::string& value) {
  if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
}

void ShowGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

}  // namespace

void LeaderboardItem::Init(const PlayerData& entry, engine::Handle<ProfileManager> profileManager, engine::Color colour,
                           int /*incrementScore*/, bool enableTrophy) {
  const bool own = entry._Id == PlayerProfile::PlayerId();
  Show(entry._Id, entry._PhotoUrl, own ? "YOU" : entry._DisplayName, profileManager);
  if (_ScoreLabel) _ScoreLabel->setText(Number(entry._Score));
  if (_WinLabel) _WinLabel->setText(Number(entry._Wins));
  // Ranks count from 1, so 0 and below read as unranked.
  if (_RankLabel) _RankLabel->setText(entry._Rank < 1 ? "NA" : std::to_string(entry._Rank));
  Dress(colour, enableTrophy, own);
}

void LeaderboardItem::InitDefault(engine::Handle<ProfileManager> profileManager, engine::Color colour, int /*incrementScore*/,
                                  bool enableTrophy) {
  // Without a manager an empty profile stands in, and the id then comes from PlayerProfile and the
  // photo stays empty.
  const UserProfileData mine = profileManager ? profileManager->MyProfileData : UserProfileData{};
  Show(mine.ID.value_or(PlayerProfile::PlayerId()), mine.Photo.value_or(""), "YOU", profileManager);
  for (const engine::Handle<engine::ui::Label>& label : {_ScoreLabel, _WinLabel, _RankLabel})
    if (label) label->setText(kNone);
  Dress(colour, enableTrophy, true);
}

void LeaderboardItem::Show(const std::string& id, const std::string& photo, const std::string& name,
                           engine::Handle<ProfileManager> manager) {
  if (!_Profile) return;
  UserProfileData card;
  card.ID = id;
  card.Photo = photo;
  card.Name = name;
  _Profile->Init(card, manager, false);
}

void LeaderboardItem::Dress(engine::Color colour, bool enableTrophy, bool own) {
  if (own && _ScoreLabel) {
    _ScoreLabel->setColor(engine::Color::white());
    _ScoreLabel->effect = engine::ui::Label::Effect::Shadow;
  }
  if (_Trophy) _Trophy->gameObject().setActive(enableTrophy);
  if (!_Bg) return;
  // White means "no background" here, and AddRow passes it for ordinary entries. Only the alpha is
  // cleared, so the sprite keeps its own tint.
  if (colour == engine::Color::white()) {
    engine::Color clear = _Bg->color();
    clear.a = 0;
    _Bg->setColor(clear);
  } else {
    _Bg->setColor(colour);
  }
}

std::string LeaderboardScreen::ResetText(const std::string& format, double seconds) {
  // For 3725.9 s the hours are 3725 / 3600 = 1, the rest is 125.9, the minutes are 2 and the
  // seconds 5, which fill the format as 01, 02 and 05. Hours don't roll over into days: 90000 s
  // shows 25.
  const long long whole = static_cast<long long>(seconds);
  const long long hours = whole / 3600;
  const double rest = std::fmod(seconds, 3600.0);
  const long long minutes = static_cast<long long>(rest / 60);
  const long long secs = static_cast<long long>(std::fmod(rest, 60.0));
  std::string text = format;
  // The closing brace is part of each key, so "{NUM}" doesn't match inside "{NUM1}" or "{NUM2}".
  ReplaceFirst(text, "{NUM}", TwoDigits(hours));
  ReplaceFirst(text, "{NUM1}", TwoDigits(minutes));
  ReplaceFirst(text, "{NUM2}", TwoDigits(secs));
  return text;
}

void LeaderboardScreen::Start() {
  for (const engine::Handle<engine::GameObject>& key : {_HomekKey.sceneObject(), _ReplayKey.sceneObject()})
    taps_.Add(key, [this, key] { OnClick(key); });
  _HomekKey.SetActive(false);
  // Notes the x the layout gave the key. ShowScreen moves the key to 0 when there is no replay key
  // beside it and back to this x in an online round.
  if (_HomekKey.Button) mHomeBtnPositionX = _HomekKey.Button->transform().position().x;
}

void LeaderboardScreen::OnDestroy() {
  taps_.Clear();
  if (listening_) DailyTournament::OnTournamentUpdated.remove(tournamentUpdated_);
  listening_ = false;
}

void LeaderboardScreen::ShowScreen() {
  engine::assertMainThread("LeaderboardScreen::ShowScreen");
  // Only one subscription token is kept, so showing twice without hiding must not add a second
  // listener that could no longer be removed.
  if (!listening_) tournamentUpdated_ = DailyTournament::OnTournamentUpdated.add([this] { OnTournamentUpdated(); });
  listening_ = true;
  // OnClick disables both keys on the way out, so each showing has to enable them again.
  _HomekKey.SetActiveAndEnabled(true);
  _ReplayKey.SetEnabled(true);
  if (_ResetTimeLabel) _ResetTimeLabel->gameObject().setActive(true);
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  engine::Handle<Game> game = Game::Instance();
  const bool online = game && game->pCurrentRoundMode == RoundMode::PlayOnline;
  _ReplayKey.SetActive(online);
  if (_HomekKey.Button) {
    engine::Transform& home = _HomekKey.Button->transform();
    engine::Vector3 at = home.position();
    at.x = online ? mHomeBtnPositionX : 0;
    home.setPosition(at);
  }
  SetTournamentTime();
  GenericScreen::ShowScreen();
}

void LeaderboardScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  // Must start before PopulatePlayers: the fetch's answer stops all routines, and with no
  // tournament that answer comes within the call. Started afterwards, the gear would appear with
  // nothing left to hide it. An answer quicker than kGearDelay means it never shows.
  startRoutine(DelayedGear(), "gear");
  PopulatePlayers();
}

engine::Routine LeaderboardScreen::DelayedGear() {
  co_await engine::waitSeconds(kGearDelay);
  ShowGear(true);
}

void LeaderboardScreen::HideScreen() {
  GenericScreen::HideScreen();
  if (listening_) DailyTournament::OnTournamentUpdated.remove(tournamentUpdated_);
  listening_ = false;
  ClearRows();
  LayOut();
}

void LeaderboardScreen::Update() {
  // A hidden label ends the polling, so after the countdown has run out nothing more happens here
  // until the label is shown again.
  if (AcceptsTaps() && _ResetTimeLabel && _ResetTimeLabel->gameObject().activeInHierarchy()) SetTournamentTime();
}

void LeaderboardScreen::SetTournamentTime() {
  DailyTournament* tournament = Tournament();
  const double seconds = tournament ? tournament->pTournamentTotalSeconds : 0;
  // Called every frame while the countdown is visible, so the text is rebuilt only when the time
  // has changed.
  if (seconds == mLastTotalSecondVal) return;
  if (_ResetTimeLabel) _ResetTimeLabel->setText(ResetText(_ResetTimeTxt, seconds));
  mLastTotalSecondVal = seconds;
  // At zero, or with no tournament, the label is hidden. The fetch below asks for new data, and
  // OnTournamentUpdated shows the label again once there is time left.
  if (seconds > 0) return;
  if (_ResetTimeLabel) _ResetTimeLabel->gameObject().setActive(false);
  if (tournament) tournament->FetchTournament();
}

void LeaderboardScreen::OnTournamentUpdated() {
  PopulatePlayers();
  DailyTournament* tournament = Tournament();
  if (tournament && tournament->pTournamentTotalSeconds > 0 && _ResetTimeLabel) _ResetTimeLabel->gameObject().setActive(true);
}

void LeaderboardScreen::ClearRows() {
  if (!_Table) return;
  // The rows are gathered first because detaching them changes the child list being walked.
  std::vector<engine::Handle<engine::GameObject>> rows;
  for (engine::Transform* child : _Table->transform().children()) rows.push_back(engine::handleOf(child->gameObject()));
  for (const engine::Handle<engine::GameObject>& row : rows) {
    if (!row) continue;
    // Detached before it is destroyed, so the LayOut that follows doesn't count it even if the
    // destruction completes later.
    row->transform().setParent(nullptr, false);
    engine::destroy(*row);
  }
}

void LeaderboardScreen::LayOut() {
  if (_Table) _Table->reposition();
}

void LeaderboardScreen::PopulatePlayers() {
  ClearRows();
  LayOut();
  // Goes with the cleared rows: ids left over from the last filling would make OnStandingdFetch
  // skip players who are no longer in the table.
  mPlayerAdded.clear();
  DailyTournament* tournament = Tournament();
  // A missing tournament takes the same path as a failed fetch and ends in the player's default
  // row.
  if (!tournament) return OnLeaderboardFetch(false, std::nullopt, {});
  tournament->FetchtLeaderboard(_RecordNumber, [this, alive = alive_.Watch()](bool ok, std::optional<PlayerData> own,
                                                                              std::vector<PlayerData> entries) {
    // The answer can arrive after the screen is gone, so the watch is checked before any member is
    // touched.
    if (!alive.Gone()) OnLeaderboardFetch(ok, std::move(own), std::move(entries));
  });
}

void LeaderboardScreen::AddRow(const PlayerData* entry, bool useToppers, int index) {
  if (!_LeaderboardTemplate || !_Table) return;
  engine::Handle<engine::GameObject> copy = engine::instantiate(_LeaderboardTemplate->gameObject(), &_Table->transform());
  copy->setActive(true);
  engine::Handle<LeaderboardItem> row = copy->getComponent<LeaderboardItem>();
  // A null entry asks for the player's own placeholder row. It isn't recorded in mPlayerAdded.
  if (!entry) {
    row->InitDefault(_ProfileManager, _SelfEntryBGColor, 0, false);
    return LayOut();
  }
  copy->setName(entry->_Id);
  if (useToppers) {
    // Each row fades in a little after the one above it.
    if (RootWidget root{copy->getComponent<engine::ui::Widget>(), copy->getComponent<engine::ui::Panel>()}) root.setAlpha(0);
    // The time grows by 0.1 a row: 0.5 for index 0, 0.8 for index 3.
    AnimateSceneObject(*copy, AnimationStyle::FadeIn, 0.5f + 0.1f * float(index), false);
  }
  const bool own = entry->_Id == PlayerProfile::PlayerId();
  engine::Color colour = own ? _SelfEntryBGColor : engine::Color::white();
  bool trophy = false;
  if (useToppers)
    for (const LeaderboardTopperData& topper : _LeaderboardTopperData)
      if (topper._Rank == entry->_Rank) {
        // A topper's colour replaces even the player's own highlight, and the first rank that
        // matches wins.
        colour = topper._Color;
        trophy = topper._EnableTrophy;
        break;
      }
  mPlayerAdded.push_back(entry->_Id);
  row->Init(*entry, _ProfileManager, colour, 0, trophy);
  LayOut();
}

void LeaderboardScreen::AddEllipsis() {
  if (!_EllipsesTemplate || !_Table) return;
  engine::instantiate(*_EllipsesTemplate, &_Table->transform())->setActive(true);
}

void LeaderboardScreen::OnLeaderboardFetch(bool success, std::optional<PlayerData> own, std::vector<PlayerData> entries) {
  // Cancels a gear still waiting for its delay; the next line hides one that is already showing.
  stopAllRoutines();
  ShowGear(false);
  if (!success) {
    vintor::QBDebug::LogError("Leaderboard fetch failed!! Creating default one");
    AddRow(nullptr, false, 0);
    return LayOut();
  }
  // Kept for OnStandingdFetch, which draws the player from it when the standings come back empty.
  mSelfData = std::move(own);
  const std::string me = PlayerProfile::PlayerId();
  const Plan plan = PlanRows(entries, me);
  for (int i = 0; i < plan.rows; ++i) AddRow(&entries[size_t(i)], true, i);
  if (plan.ellipsis) AddEllipsis();
  if (plan.standings)
    if (DailyTournament* tournament = Tournament())
      tournament->FetchStandings(
          DailyTournament::kStandingsAround, DailyTournament::kStandingsAround,
          [this, alive = alive_.Watch()](bool ok, std::vector<PlayerData> around) {
            if (!alive.Gone()) OnStandingdFetch(ok, std::move(around));
          },
          me);
  LayOut();
  if (_ResetTimeLabel) _ResetTimeLabel->gameObject().setActive(true);
}

LeaderboardScreen::Plan LeaderboardScreen::PlanRows(const std::vector<PlayerData>& entries, const std::string& me) {
  // Decides what to draw without touching a widget. A player within the first kTopRows places of
  // the list gets up to kTopRows rows, an ellipsis if more entries follow, and no standings.
  // Otherwise at most kRowsAboveStanding rows are drawn, with an ellipsis if the list is longer,
  // and the standings are asked for. A player not in the list has index -1 and takes the second
  // way, as does an empty list, with no rows. The place in the list counts here, not _Rank.
  auto found = std::find_if(entries.begin(), entries.end(), [&](const PlayerData& entry) { return entry._Id == me; });
  const auto index = found == entries.end() ? -1 : found - entries.begin();
  const bool nearTop = index >= 0 && index < kTopRows;
  Plan plan;
  plan.rows = std::min(nearTop ? kTopRows : kRowsAboveStanding, int(entries.size()));
  plan.standings = !nearTop;
  plan.ellipsis = nearTop ? size_t(plan.rows) < entries.size() : entries.size() > size_t(kRowsAboveStanding);
  return plan;
}

void LeaderboardScreen::OnStandingdFetch(bool success, std::vector<PlayerData> entries) {
  if (!success) {
    vintor::QBDebug::LogError("Standing fetch failed!! Creating default one");
    AddRow(nullptr, false, 0);
  } else if (entries.empty()) {
    // If the leaderboard's answer brought no data for the player either, nothing is added.
    if (mSelfData) AddRow(&*mSelfData, false, 0);
  } else {
    // The standings can overlap the top rows, so ids already in the table are skipped. AddRow
    // records each id as it goes, so one repeated within this list is drawn once too.
    for (const PlayerData& entry : entries)
      if (std::find(mPlayerAdded.begin(), mPlayerAdded.end(), entry._Id) == mPlayerAdded.end()) AddRow(&entry, false, 0);
  }
  LayOut();
}

void LeaderboardScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("LeaderboardScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  engine::Handle<Game> game = Game::Instance();
  if (IsKey(_HomekKey, tapped)) {
    // Both keys go off together, so a second tap can't start the other way out.
    _HomekKey.SetEnabled(false);
    _ReplayKey.SetEnabled(false);
    FillFrom(_HomekKey);
    if (game && game->pCurrentRoundMode == RoundMode::PlayOnline) {
      if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Intro, false);
      game->_MusicPlayedOnce = true;
    }
    ChangeTo(_HomekKey);
  } else if (IsKey(_ReplayKey, tapped)) {
    // Tested before the keys are disabled, so an offline player can tap again after the alert.
    if (engine::Application::internetReachability() == engine::Reachability::NotReachable)
      return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    _HomekKey.SetEnabled(false);
    _ReplayKey.SetEnabled(false);
    FillFrom(_ReplayKey);
    startRoutine(Replay(), "replay");
  }
}

engine::Routine LeaderboardScreen::Replay() {
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (connector) {
    connector->Reset(true, false);
    connector->Connect();
  }
  // Checks once a frame until the connection is ready. The instance is fetched anew each time
  // because it may be absent at first or replaced while the routine sleeps.
  while (!(connector && connector->pIsReady)) {
    co_await engine::nextFrame();
    connector = MMOConnector::Instance();
  }
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
  if (!_RoomManager) {
    Hub::Controls::OnGameAlert.raise(AlertType::Error, false);
    co_return;
  }
  _RoomManager->JoinRandomRoom([this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*, const std::string&) {
    if (alive.Gone()) return;
    // Only a successful join changes screen. A failed one turns the replay key back on, so the
    // player can try again.
    if (ok) return ChangeTo(_ReplayKey);
    _ReplayKey.SetEnabled(true);
    Hub::Controls::OnGameAlert.raise(AlertType::Error, false);
  });
}

}  // namespace jollivo::bekora
