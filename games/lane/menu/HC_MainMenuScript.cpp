/*
 * Runs the lane battle's main menu and builds its scene. BuildMainMenu creates the widgets and
 * stores their handles in HC_MainMenuScript; Awake asks for the player's record and sets up the
 * arena carousel, and Start binds the buttons. The arena index in PlayerProfile is the shared
 * state: arrows, drags and the record's arrival write it, and UpdateAreana turns it into the lit
 * dot, the arrows, the centred card and the play buttons' look. Playing means setting the mode
 * flags, then loading the match or lobby scene. Newly earned cards are announced by GuideToCards
 * and granted by MigrationCode.
 */
#include "games/lane/menu/HC_MainMenuScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/AvatarNickNameScript.h"
#include "games/lane/match/HC_ChooseBehaviourScript.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/InGameScene.h"
#include "games/lane/match/MatchScreens.h"
#include "games/lane/menu/HC_AreanaItemScript.h"
#include "games/lane/menu/HC_BottomHudScript.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_ContentManager.h"
#include "games/lane/menu/HC_LeaderboardScreenScript.h"
#include "games/lane/menu/HC_MenuPopups.h"
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"
#include "games/lane/menu/HC_PlayerInfo.h"
#include "games/lane/menu/HC_PracticeScreenScript.h"
#include "games/lane/menu/HC_RulesScript.h"
#include "games/lane/menu/HC_SettingsScript.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// The type and name are stored in the profile first and logged from there, so the profile keeps
// the last screen or popup that was opened.
void LogScreen(const char* type, const char* name) {
  PlayerProfile::ui_type = type;
  PlayerProfile::ui_name = name;
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
}

// A profile with no stored deck counts as length 0 and so passes the "too short" tests in Awake
// and MigrationCode.
size_t DeckLength() { return PlayerProfile::MyDeck().value_or(PlayerProfile::Names{}).size(); }

void Grant(const std::vector<const char*>& ids) {
  for (const char* id : ids) Hornclash::HC_Util::GiveCardToPlayer(id);
}

// Six cards, in step with the DeckLength() < 6 test that MigrationCode makes before granting them.
// The larger grants are built by adding to a copy of this list.
const std::vector<const char*> kBaseSet = {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_6", "CDID_13"};

// Moves along x alone, keeping the y and z the object has now. The tween follows the time scale,
// so it would stand still at a scale of 0.
void Slide(GameObject& object, float x) {
  const engine::Vector3 at = object.transform().localPosition();
  auto move = engine::ui::PositionTween::begin(object, 0.5f, {x, at.y, at.z});
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

const char* ArenaScreenName() {
  const int32_t index = PlayerProfile::iCurrentAreana();
  // Any index other than 0 or 1 reports the third arena's name.
  return index == 0 ? "scr_main_arena_1" : index == 1 ? "scr_main_arena_2" : "scr_main_arena_3";
}

const engine::Color kGreyLabel{0.6f, 0.6f, 0.6f, 1};
// Also the mark of an enabled button: LookOf compares its label colour with this one.
const engine::Color kWhiteLabel{1, 1, 1, 1};

// A play button's look: its picture, and its label faded to its colour over 0.3 s when shown.
void LookOf(const Handle<engine::ui::Button>& button, const char* sprite, engine::Color label) {
  if (!button) return;
  // The colour decides whether the button takes taps: exactly kWhiteLabel enables it, any other
  // colour disables it.
  button->setIsEnabled(label == kWhiteLabel);
  if (auto picture = button->gameObject().getComponent<engine::ui::Sprite>()) picture->setSpriteName(sprite);
  // A hidden button has its picture and enabled state set already; its label keeps its old colour
  // until a call made while the button is shown.
  if (!button->gameObject().activeInHierarchy()) return;
  if (auto text = button->gameObject().transform().find("Label"))
    engine::ui::ColorTween::begin(text->gameObject(), 0.3f, label)->ignoreTimeScale = false;
}

// Open for selection: unlocked, with no trophy threshold, or reachable from the arena before.
bool OpenForSelection(AreanaItem& arena) {
  // The coming-soon test belongs to the last condition alone, so an arena that is unlocked or has
  // a threshold of 0 counts as open even when it is marked as coming soon.
  return arena.isUnLocked() || arena.UnlockAtTrophy() == 0 ||
         (!arena.IsComingSoon() && arena.DependentArenaTrophy() >= arena.UnlockAtTrophy());
}

// Jumps to x without a tween. Called just before Slide, which starts from wherever the object
// stands.
void PlaceX(GameObject& object, float x) {
  const engine::Vector3 at = object.transform().localPosition();
  object.transform().setLocalPosition({x, at.y, at.z});
}

}  // namespace

void HC_MainMenuScript::Awake() {
  // Opened on its own, without the app around it, the menu hands over to the app's splash.
  if (!engine::GameObject::find(kAppShellObjectName)) {
    // Start tests this flag and does nothing, as this scene is about to be replaced. The instance
    // isn't registered on this path either.
    withoutShell_ = true;
    engine::SceneManager::loadScene(quenbrook::QBConstants::SplashScene);
    return;
  }
  PlayerProfile::isQuitByGamePause = false;
  PlayerProfile::isLiveMode = false;
  // The menu's slides and label fades follow the time scale, so it goes back to 1 before any of
  // them starts.
  engine::Time::setTimeScale(1);
  RegisterInstance();
  ShowObject(m_Loading_OverLay_Bg, true);
  // invoke and cancelInvoke find these methods by name, so both names must be registered before
  // SetUpArena or the record's callback uses them.
  registerOperation("MigrationCode", &HC_MainMenuScript::MigrationCode);
  registerOperation("UpdateAreana", &HC_MainMenuScript::UpdateAreana);
  // Before the first frame draws, so no play button the player may not use shows for a frame.
  CheckAndEnableButtons();
  HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame(
      [this, alive = alive_.Watch()](quenbrook::QBPlayerGamePtr record) {
        // The record can arrive after the menu has been destroyed; nothing of this object may be
        // touched before this test.
        if (alive.Gone()) return;
        ShowObject(m_Loading_OverLay_Bg,
                   !record || (PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0));
        engine::Time::setTimeScale(1);
        // Cancelled first so that a second answer restarts the 0.6 s wait instead of leaving two
        // grants pending.
        cancelInvoke("MigrationCode");
        invoke("MigrationCode", 0.6f);
        FillArenaDetails();
      });
  SetUpArena();
  // Has to follow SetUpArena, whose last line sets the overlay from the tutorial state. An invited
  // player keeps the overlay until Start loads the lobby.
  if (MyGameManager::IsLoadedFromGameInvite()) {
    ShowObject(m_Loading_OverLay_Bg, true);
    return;
  }
  std::shared_ptr<UnlockItem> entry;
  // The same stage and deck-length tests as in MigrationCode, which grants the cards later; here
  // they are just announced. With the tutorial mode off and index 2, a deck of 7 brings the guide
  // and a full deck of 8 doesn't.
  if (PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 1 && DeckLength() < 6)
    entry = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial1Done();
  else if (!PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 2 && DeckLength() <= 7)
    entry = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial2Done();
  if (entry) GuideToCards(entry->unLockedAtOpenCSV());
}

void HC_MainMenuScript::OnDestroy() {
  // SetUpArena stored these two tokens when it added the handlers; they take just the menu's own
  // handlers off the scroll view.
  if (scrollView) {
    scrollView->onDragStarted.remove(dragStarted_);
    scrollView->onDragFinished.remove(dragFinished_);
  }
  UnregisterInstance();
}

// Meant to run once, from Awake: it adds cards under m_Table and handlers to the scroll view
// without taking earlier ones away, and dragStarted_ and dragFinished_ hold a single token each.
void HC_MainMenuScript::SetUpArena() {
  listAreanas.clear();
  if (m_Table && pfb_AreanaItem) {
    const auto arenas = HC_AreanaManager::AllVisibleAreanas();
    for (size_t i = 0; i < arenas.size(); ++i) {
      Handle<GameObject> made = engine::instantiate(*pfb_AreanaItem, &m_Table->transform());
      // The name carries the arena's number counted from 1. DragFinished passes the centred card's
      // name to GetIndexForAreana to get the index back, so the naming and that method must agree.
      made->setName("Areana_" + std::to_string(i + 1));
      made->transform().setLocalPosition({});
      made->transform().setLocalScale({1, 1, 1});
      made->setActive(true);
      Handle<HC_AreanaItemScript> card = made->getComponent<HC_AreanaItemScript>();
      card->SetAreana(arenas[i]);
      listAreanas.push_back(card);
    }
    // The cards were all placed at the origin, so they have to be laid out before UpdateAreana
    // centres one of them.
    m_Table->reposition();
  }
  if (scrollView) {
    dragStarted_ = scrollView->onDragStarted.add([this, alive = alive_.Watch()] {
      if (!alive.Gone()) DragStarted();
    });
    dragFinished_ = scrollView->onDragFinished.add([this, alive = alive_.Watch()] {
      if (!alive.Gone()) DragFinished();
    });
  }
  UpdateAreana();
  // A second pass after the delay centres again, and shows an index that was changed in the
  // meantime, as FillArenaDetails does without redrawing.
  invoke("UpdateAreana", kRecentreDelay);
  ShowObject(m_Loading_OverLay_Bg, PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0);
}

void HC_MainMenuScript::UpdateAreana() {
  const int32_t index = PlayerProfile::iCurrentAreana();
  if (m_OnDot && index >= 0 && size_t(index) < listOffDots.size() && listOffDots[size_t(index)])
    m_OnDot->transform().setLocalPosition(listOffDots[size_t(index)]->transform().localPosition());
  // Hiding an arrow at each end keeps the index in range, since the arrow handlers step by one
  // without a check. With three arenas, index 0 hides the left arrow and index 2 the right one.
  ShowObject(m_leftArrowButton, index > 0);
  ShowObject(m_rightArrowButton, index < int32_t(listAreanas.size()) - 1);
  CenterTheObject();
}

void HC_MainMenuScript::CenterTheObject() {
  const int32_t index = PlayerProfile::iCurrentAreana();
  // An index with no card leaves the centring, the play buttons and the profile's current arena as
  // they were.
  if (index < 0 || size_t(index) >= listAreanas.size() || !listAreanas[size_t(index)]) return;
  HC_AreanaItemScript& card = *listAreanas[size_t(index)];
  if (m_Center) m_Center->centerOn(card.gameObject());
  // A locked arena can be looked at but not played: its card is centred and becomes the current
  // arena, while the play buttons turn grey.
  EnablePlayButtons(card.areanaItem && card.areanaItem->isUnLocked());
  PlayerProfile::CurrentAreana(card.areanaItem);
}

void HC_MainMenuScript::EnablePlayButtons(bool enabled) {
  LookOf(m_PracticeButton, enabled ? "blue_button_base" : "grey_button_base", enabled ? kWhiteLabel : kGreyLabel);
  for (const auto& button : {m_OnlineButton, m_TurorialProgButton})
    LookOf(button, enabled ? "green_button_base" : "grey_button_base", enabled ? kWhiteLabel : kGreyLabel);
}

// While a drag is under way it isn't settled which arena would be played, so the play buttons are
// off. UpdateAreana, called by DragFinished, sets them again from the arena it lands on.
void HC_MainMenuScript::DragStarted() { EnablePlayButtons(false); }

void HC_MainMenuScript::DragFinished() {
  if (!m_Center) return;
  // The centring component re-centres on the same notification; asked here first, so the
  // card read is the one the drag settles on whichever handler runs first.
  m_Center->recenter();
  // With no centred card the index stays as it was, and UpdateAreana brings the previous card back
  // to the middle.
  if (GameObject* centred = m_Center->centeredObject()) PlayerProfile::iCurrentAreana(GetIndexForAreana(centred->name()));
  UpdateAreana();
}

void HC_MainMenuScript::OnLeftArrow() {
  // No range check here: UpdateAreana has hidden this arrow when the index is already 0.
  MyGameManager::PlayButtonTap();
  PlayerProfile::iCurrentAreana(PlayerProfile::iCurrentAreana() - 1);
  UpdateAreana();
}

void HC_MainMenuScript::OnRightArrow() {
  MyGameManager::PlayButtonTap();
  PlayerProfile::iCurrentAreana(PlayerProfile::iCurrentAreana() + 1);
  UpdateAreana();
}

// Prepares the room connection while the menu is up. It does nothing without a network or until
// more than one game has been counted. A client that is already connected is kept, after leaving
// any room it is still in; otherwise a connection is started.
void HC_MainMenuScript::ReadyTheRooms() {
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable ||
      PlayerProfile::iGameCount() <= 1)
    return;
  auto* manager = Hornclash::PhotonGameManager::Instance();
  if (!manager) return;
  sdk::realtime::RoomClient& rooms = manager->Rooms();
  if (rooms.IsConnected()) {
    // Left through the client itself, so the hosted game goes on.
    if (rooms.InRoom()) rooms.LeaveRoom();
    return;
  }
  manager->Connect();
}

void HC_MainMenuScript::Start() {
  if (withoutShell_) return;
  // Passing true also settles the bot-behaviour chooser, which the calls from Awake and
  // FillArenaDetails leave alone.
  CheckAndEnableButtons(true);
  ShowMomentum();
  UpdateTutorialProg();
  // Each handler carries its own watch on this object and tests it before using the pointer, so a
  // tap that comes after the menu is gone does nothing.
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (HC_MainMenuScript::*act)()) {
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_HomeButton, &HC_MainMenuScript::OnHomeButton);
  bind(m_PracticeButton, &HC_MainMenuScript::OnPracticeButton);
  bind(m_SettingsButton, &HC_MainMenuScript::OnSettingsButton);
  bind(m_OnlineButton, &HC_MainMenuScript::OnOnlineButton);
  bind(m_TurorialProgButton, &HC_MainMenuScript::OnTutorialButton);
  bind(m_EditValuesButton, &HC_MainMenuScript::OnEditValuesButton);
  bind(m_leftArrowButton, &HC_MainMenuScript::OnLeftArrow);
  bind(m_rightArrowButton, &HC_MainMenuScript::OnRightArrow);
  bind(m_UnlockAllCardsButton, &HC_MainMenuScript::OnUnlockAllCards);
  bind(m_MomentumButton, &HC_MainMenuScript::OnMomentum);
  bind(m_NextArenaUnlockButton, &HC_MainMenuScript::OnNextArenaUnlock);
  // Slots count from 0 and cards from 1, so slot 0 opens "CDID_1". The number is captured by
  // value, as the loop variable is gone when the tap comes.
  for (size_t i = 0; i < m_CardImae.size(); ++i)
    if (m_CardImae[i]) m_CardImae[i]->onClick.add([this, n = int(i + 1), alive = alive_.Watch()] {
      if (!alive.Gone()) ShowCardPopup(n);
    });
  // BuildTestTools creates these buttons in every build; this is where they are hidden outside a
  // test build.
  for (const auto& tool : {m_EditValuesButton, m_UnlockAllCardsButton, m_MomentumButton, m_NextArenaUnlockButton})
    ShowObject(tool, Hornclash::GameConfig::isTestingBuild);
  // An extra handler on the cards tab's button: the first tap there ends the guide. The guiding_
  // test makes later taps do nothing here.
  if (m_bottomHud && m_bottomHud->m_CardOffButton)
    if (auto cards = m_bottomHud->m_CardOffButton->gameObject().getComponent<engine::ui::Button>())
      cards->onClick.add([this, alive = alive_.Watch()] {
        if (!alive.Gone() && guiding_) TutorialUIUpdate();
      });
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  if (auto host = MyGameManager::Instance()) host->StartMenuMusic();
  // BuildCardPictures leaves all the pictures at the origin; this call spreads them along the row.
  if (table) table->reposition();
  LogScreen("screen", "hcz_main_menu");
  ReadyTheRooms();
  // Last in Start, so the buttons are bound and the screen is logged before the lobby scene is
  // asked for.
  if (MyGameManager::IsLoadedFromGameInvite()) GoToPvpDirectly();
}

// Sets the same flags and loads the same scene as OnOnlineButton, but without the tap sound, the
// log entry or the network test.
void HC_MainMenuScript::GoToPvpDirectly() {
  PlayerProfile::isAIMode = false;
  PlayerProfile::isLiveMode = true;
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kLobbySceneName);
}

// Until the training is done, the Battle button and the progress bar stand in for Online and
// Practice. The chooser is touched when the caller asks for it, and shown if the training is done
// in a test build.
void HC_MainMenuScript::CheckAndEnableButtons(bool chooser) {
  const bool done = PlayerProfile::isTutorailProgDone();
  ShowObject(m_OnlineButton, done);
  ShowObject(m_PracticeButton, done);
  ShowObject(m_TurorialProgButton, !done);
  ShowObject(m_TutorialProgressionContainer, !done);
  if (chooser) ShowObject(m_ChooseBehaviourContainer, done && Hornclash::GameConfig::isTestingBuild);
}

// Redraws the menu once the player's record has come, since trophies and unlocked arenas may
// differ from what Awake drew. It reuses the cards SetUpArena made instead of making new ones.
void HC_MainMenuScript::FillArenaDetails() {
  ShowObject(m_AvatarNickNameScreen, false);
  if (auto panel = HC_PlayerInfo::Instance()) panel->InitializeUI();
  const auto arenas = HC_AreanaManager::AllVisibleAreanas();
  // The arenas are read afresh here, so the loop is limited by both lists and a missing card is
  // skipped.
  for (size_t i = 0; i < listAreanas.size() && i < arenas.size(); ++i)
    if (listAreanas[i]) listAreanas[i]->SetAreana(arenas[i]);
  UpdateAreana();
  CheckAndEnableButtons();
  UpdateTutorialProg();
  if (!MyGameManager::IsLoadedFromGameInvite()) {
    ShowObject(m_HomeButton, true);
    const bool firstTutorial = PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0;
    // A player at the very start of the tutorial goes straight into a solo match. The overlay set
    // below stays up over the menu while that scene loads.
    if (firstTutorial) {
      engine::Time::setTimeScale(1);
      HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
      quenbrook::GameLoader::LoadScene(kInGameSceneName);
    }
    ShowObject(m_Loading_OverLay_Bg, firstTutorial);
  }
  // Counts the open arenas and selects the last one, taking them to come first in the list: two
  // open out of three give index 1. With none open, the -1 is raised to 0.
  const auto open = std::count_if(arenas.begin(), arenas.end(), [](const auto& arena) { return OpenForSelection(*arena); });
  // Shown at the next carousel update.
  PlayerProfile::iCurrentAreana(std::max<int32_t>(int32_t(open) - 1, 0));
}

void HC_MainMenuScript::UpdateTutorialProg() {
  if (PlayerProfile::isTutorailProgDone() || !spr_ProgressBarFiller) return;
  // The bar fills from empty on each call. Start and FillArenaDetails both come here, so a fill
  // already running is stopped by name before the new one starts.
  spr_ProgressBarFiller->setFillAmount(0);
  stopRoutine("UpdateFillerBar");
  // Each counted game is worth half the bar: one game gives a target of 0.5, and two give 1, which
  // completes the training.
  startRoutine(UpdateFillerBar(kFillDelay, float(PlayerProfile::iGameCount()) * 0.5f), "UpdateFillerBar");
}

// Each run makes one step of the fill and then starts its own successor under the same name, so
// stopRoutine in UpdateTutorialProg can end the chain. When the bar is full, this run goes on to
// swap the training widgets for the normal play buttons.
engine::Routine HC_MainMenuScript::UpdateFillerBar(float delay, float target) {
  // This fill will complete the training, so Battle stops taking taps before the bar fills and the
  // button slides away.
  if (target >= 1 && m_TurorialProgButton) m_TurorialProgButton->setEnabled(false);
  co_await engine::waitSeconds(delay);
  if (!spr_ProgressBarFiller) co_return;
  // kFillDelay is both the wait between steps and the size of a step, so the bar gains about one
  // full width per second of waiting.
  const float fill = spr_ProgressBarFiller->fillAmount() + kFillDelay;
  if (fill < 1) {
    // The successor begins with a wait, so the new fill set below is in place before it reads it.
    // A step that would pass a target under 1 sets the target exactly and ends the chain.
    if (fill < target)
      startRoutine(UpdateFillerBar(delay, target), "UpdateFillerBar");
    else
      spr_ProgressBarFiller->setFillAmount(target);
    if (fill < target) spr_ProgressBarFiller->setFillAmount(fill);
    co_return;
  }
  spr_ProgressBarFiller->setFillAmount(1);
  // Stored before the animation, so if the menu is left halfway the next visit starts with the
  // normal play buttons.
  PlayerProfile::isTutorailProgDone(true);
  auto arena = PlayerProfile::CurrentAreana();
  auto entry = HC_ArenaUnlockItemManager::GetUnlockItemByArenId(
      arena ? arena->AreanaId() : HC_AreanaManager::kDefaultAreanaId);
  GuideToCards(entry ? entry->unLockedAtOpenCSV() : std::vector<std::string>{});
  co_await engine::waitSeconds(1);
  if (m_TutorialProgressionContainer) Slide(*m_TutorialProgressionContainer, 1200);
  if (m_TurorialProgButton) Slide(m_TurorialProgButton->gameObject(), -1200);
  // As long as a Slide lasts, so the old widgets are out of view when they are switched off.
  co_await engine::waitSeconds(0.5f);
  ShowObject(m_OnlineButton, true);
  ShowObject(m_PracticeButton, true);
  ShowObject(m_TurorialProgButton, false);
  ShowObject(m_TutorialProgressionContainer, false);
  if (Hornclash::GameConfig::isTestingBuild) ShowObject(m_ChooseBehaviourContainer, true);
  // The buttons were shown a few lines up but are moved out to 1200 before the routine next waits,
  // so they aren't drawn in their old place. The ends, 140 and -140, are the positions
  // BuildMainMenu gives them and must change together with those.
  if (m_OnlineButton) PlaceX(m_OnlineButton->gameObject(), 1200), Slide(m_OnlineButton->gameObject(), 140);
  if (m_PracticeButton) PlaceX(m_PracticeButton->gameObject(), -1200), Slide(m_PracticeButton->gameObject(), -140);
  co_await engine::waitSeconds(0.5f);
}

// Points the player to the cards tab: dims the menu, taps the hand over the tab button and records
// which cards are ready. TutorialUIUpdate ends the dimming and the hand when that tab is tapped.
void HC_MainMenuScript::GuideToCards(const std::vector<std::string>& cards) {
  ShowObject(m_unlockOverlay, true);
  guiding_ = true;
  if (dragDropHandScript && m_bottomHud && m_bottomHud->Buttoncantainer_1) {
    dragDropHandScript->gameObject().setActive(true);
    dragDropHandScript->StartTapAnim(true, true, m_bottomHud->Buttoncantainer_1, 1);
  }
  // Emptied first, so a guide without cards leaves no earlier list behind. The dot on the tab and
  // the new list follow just when there are cards to show.
  PlayerProfile::ReadyToUnLockedItems(PlayerProfile::Names{});
  if (cards.empty()) return;
  if (cardScreen) ShowObject(cardScreen->blueDot, true);
  PlayerProfile::ReadyToUnLockedItems(cards);
}

// Starts from the current arena's cards, or the default arena's if none is set, and prefers an
// arena unlocked by the last match. The search stops at its first hit, so AR-001 wins over AR-002
// if both were unlocked.
void HC_MainMenuScript::UnlocknewArenaNotTutorial() {
  auto arena = PlayerProfile::CurrentAreana();
  auto entry = HC_ArenaUnlockItemManager::GetUnlockItemByArenId(arena ? arena->AreanaId()
                                                                      : HC_AreanaManager::kDefaultAreanaId);
  for (const char* id : {"AR-001", "AR-002", "AR-003"})
    if (HC_MatchEndAPI::Instance().IsUnlockedFromLastMatch(id)) {
      entry = HC_ArenaUnlockItemManager::GetUnlockItemByArenId(id);
      break;
    }
  GuideToCards(entry ? entry->unLockedAtOpenCSV() : std::vector<std::string>{});
}

// Ends what GuideToCards began, except the blue dot and the list of ready cards, which stay as
// they are.
void HC_MainMenuScript::TutorialUIUpdate() {
  guiding_ = false;
  ShowObject(m_unlockOverlay, false);
  if (dragDropHandScript) dragDropHandScript->StopDragDropAnim();
}

// Gives the player the cards that belong to the tutorial stage or arenas already reached. It runs
// 0.6 s after the record arrives, and is skipped once when the last match unlocked items or the
// player has just come from a match; both marks are cleared at the end so that the next run isn't
// skipped.
void HC_MainMenuScript::MigrationCode() {
  cancelInvoke("MigrationCode");
  auto host = MyGameManager::Instance();
  auto& reporting = HC_MatchEndAPI::Instance();
  if (!reporting.IsLastMatchUnlockedItems() && !(host && host->isComeingFromIngame)) {
    // Set by any grant below, so the card screen is redrawn once at the end and not at all when
    // nothing was given.
    bool granted = false;
    const auto apply = [&granted](const std::vector<const char*>& ids) {
      Grant(ids);
      granted = true;
    };
    const bool tutorial = PlayerProfile::isTutorailMode();
    const int index = PlayerProfile::iTutorailIndex();
    std::vector<const char*> plus = kBaseSet;
    if (tutorial && index == 1 && DeckLength() < 6) apply(kBaseSet);
    // The sets grow step by step: kBaseSet has 6 cards, plus has 8, second 10 and third 12. The
    // tutorial's first stage is tested before this line, as it gets the base set alone.
    plus.insert(plus.end(), {"CDID_5", "CDID_7"});
    if (!tutorial && index == 2 && DeckLength() <= 7) apply(plus);
    if (!tutorial) {
      std::vector<const char*> second = plus, third = plus;
      second.insert(second.end(), {"CDID_9", "CDID_10"});
      third.insert(third.end(), {"CDID_9", "CDID_10", "CDID_8", "CDID_12"});
      // Tested from the highest arena down, because each larger set contains the smaller ones and
      // one grant is enough. There is no deck-length test here, so cards given before are passed
      // on again in later runs.
      if (reporting.IsArenaUnlocked("AR-003"))
        apply(third);
      else if (reporting.IsArenaUnlocked("AR-002"))
        apply(second);
      else if (reporting.IsArenaUnlocked("AR-001"))
        apply(plus);
    }
    if (granted && cardScreen) cardScreen->UpdateDeck_OnCallBack(true);
  }
  reporting.IsLastMatchUnlockedItems(false);
  if (host) host->isComeingFromIngame = false;
}

void HC_MainMenuScript::OnHomeButton() {
  // A live game's connection is closed before the unload starts.
  if (PlayerProfile::isLiveMode)
    if (auto* manager = Hornclash::PhotonGameManager::Instance()) manager->Disconnect();
  if (auto host = MyGameManager::Instance()) {
    // The sound and the music both go through the host, so they are dealt with before it is
    // destroyed.
    host->PlaySoundFX(host->ButtonTapSound, false);
    host->StopMenuMusic();
    // Gone at the end of this frame, before the unload's scenes come.
    engine::destroy(host->gameObject());
  }
  quenbrook::GameLoader::UnloadGame(nullptr);
}

void HC_MainMenuScript::OnPracticeButton() {
  MyGameManager::PlayButtonTap();
  LogScreen("screen", ArenaScreenName());
  ShowObject(m_PracticeScreen, true);
}

void HC_MainMenuScript::OnSettingsButton() {
  MyGameManager::PlayButtonTap();
  LogScreen("screen", "scr_main_settings");
  ShowObject(m_SettingsScreen, true);
}

// Sets the profile up for a new round against a bot before the match is started and its scene
// loaded. Unlike OnOnlineButton it needs no network and goes to the match directly, without the
// lobby.
void HC_MainMenuScript::OnTutorialButton() {
  PlayerProfile::round_type = "vs_bot";
  PlayerProfile::round_start_type = "new";
  LogScreen("screen", "scr_main_arena_1");
  MyGameManager::PlayButtonTap();
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = true;
  engine::Time::setTimeScale(1);
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void HC_MainMenuScript::OnOnlineButton() {
  // Tested before any mode flag is changed, so a failed attempt leaves the profile's mode as it
  // was and just shows the alert.
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    ShowObject(m_NoConnectionAlert, true);
    LogScreen("popup", "popup_network_failure");
    return;
  }
  LogScreen("screen", ArenaScreenName());
  MyGameManager::PlayButtonTap();
  PlayerProfile::isAIMode = false;
  PlayerProfile::isLiveMode = true;
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kLobbySceneName);
}

void HC_MainMenuScript::OnEditValuesButton() {
  MyGameManager::PlayButtonTap();
  if (m_RulesScreen) m_RulesScreen->setActive(true);
}

void HC_MainMenuScript::ShowCardPopup(int n) {
  MyGameManager::PlayButtonTap();
  auto card = CardManager::GetCardById("CDID_" + std::to_string(n));
  // n counts from 1 and is checked before it indexes m_CardImae, where 0 would turn into a huge
  // index. An unknown card id opens nothing.
  if (!card || !m_CardInfoPopup || n < 1 || size_t(n) > m_CardImae.size()) return;
  m_CardInfoPopup->gameObject().setActive(true);
  // Picture n - 1 shows the face of card n, as BuildCardPictures lays them out. The popup gets
  // that picture's object, or an empty handle if the slot has none.
  const auto& picture = m_CardImae[size_t(n - 1)];
  m_CardInfoPopup->Show(card, picture ? engine::handleOf(picture->gameObject()) : Handle<GameObject>());
}

void HC_MainMenuScript::ShowMomentum() {
  if (lbl_MomentumOnOff)
    lbl_MomentumOnOff->setText(std::string("Momentum\n") + (Hornclash::GameConfig::isMomentumOn ? "On" : "Off"));
}

void HC_MainMenuScript::OnMomentum() {
  // The switch is a shared setting, not a member, so it outlives this menu; ShowMomentum redraws
  // the button's text from it.
  Hornclash::GameConfig::isMomentumOn = !Hornclash::GameConfig::isMomentumOn;
  ShowMomentum();
}

void HC_MainMenuScript::OnUnlockAllCards() {
  for (const auto& card : CardManager::AllCards())
    if (card) Hornclash::HC_Util::GiveCardToPlayer(card->CardId());
  // Loading the menu scene again builds everything anew from the profile, so no widget has to be
  // refreshed by hand.
  engine::SceneManager::loadScene(kMainMenuSceneName);
}

// From "AR-001" the dash splits off "AR" and "001", which reads as 1, so "AR-002" is looked up and
// unlocked. Past the last arena nothing is found and nothing changes. The play buttons read the
// new state at the next UpdateAreana.
void HC_MainMenuScript::OnNextArenaUnlock() {
  auto arena = PlayerProfile::CurrentAreana();
  if (!arena) return;
  const std::string id = arena->AreanaId();
  const auto dash = id.find('-');
  if (dash == std::string::npos) return;
  int number = 0;
  // stoi throws when the part after the dash doesn't start with a number or the number is too
  // large; either way the tap ends with a warning.
  try {
    number = std::stoi(id.substr(dash + 1));
  } catch (const std::exception&) {
    engine::logWarning("HC_MainMenuScript: the arena id \"" + id + "\" has no number after its dash");
    return;
  }
  if (auto next = HC_AreanaManager::GetAreanaById(id.substr(0, dash) + "-00" + std::to_string(number + 1)))
    next->isUnLocked(true);
}

namespace {

// The arena carousel: a clipped row of arena cards that scrolls sideways, one card centred,
// with arrows at its sides and a dot per arena under it.
void BuildCarousel(GameObject& top, HC_MainMenuScript& menu) {
  constexpr int kCardWidth = 460, kCardHeight = 420, kGap = 50, kDepth = 2;
  Handle<GameObject> carousel = LaneObject(HC_MainMenuScript::kCarouselName, top, {0, 300, 0});
  auto clip = carousel->addComponent<engine::ui::Panel>();
  clip->clipping = engine::ui::Panel::Clipping::SoftClip;
  // The clip is as wide as the screen and 440 high, 20 more than a card, so neighbouring cards
  // show at the sides of the centred one.
  clip->baseClipRegion = engine::Vector4{0, 0, 720, kCardHeight + 20};
  menu.scrollView = carousel->addComponent<engine::ui::ScrollView>();
  menu.scrollView->movement = engine::ui::ScrollView::Movement::Horizontal;
  // The first card's middle at the carousel's.
  Handle<GameObject> row = LaneObject("Table", *carousel, {-(kCardWidth / 2.0f + kGap), kCardHeight / 2.0f, 0});
  menu.m_Table = row->addComponent<engine::ui::Table>();
  menu.m_Table->columns = 0;
  // The padding also comes before the first card. The row starts at x = -(460 / 2 + 50) = -280,
  // and -280 + 50 + 230 puts that card's middle at 0.
  menu.m_Table->padding = {float(kGap), 0};
  menu.m_Center = row->addComponent<engine::ui::CenterOnChild>();
  // The template sits outside the row, so neither the table nor the centring counts it as a card.
  menu.pfb_AreanaItem = BuildAreanaItemTemplate(top, kDepth);
  menu.m_leftArrowButton = LaneButton("LeftArrow", top, "HC_ArrowLeft", "", 64, 64, {-318, 300, 0}, kDepth + 8);
  menu.m_rightArrowButton = LaneButton("RightArrow", top, "HC_ArrowRight", "", 64, 64, {318, 300, 0}, kDepth + 8);
  Handle<GameObject> dots = LaneObject("Dots", top, {0, 74, 0});
  // The same list SetUpArena makes its cards from, so dot i belongs to arena i.
  const size_t count = HC_AreanaManager::AllVisibleAreanas().size();
  // The dots are 32 apart and centred: three of them stand at -32, 0 and 32.
  for (size_t i = 0; i < count; ++i)
    menu.listOffDots.push_back(ObjectOf(LaneSprite("Dot-" + std::to_string(i), *dots, "HC_PageDot", 16, 16, false,
                                                   {(float(i) - float(count - 1) / 2) * 32, 0, 0}, kDepth)));
  // A child of the same object as the grey dots, so UpdateAreana can copy a dot's local position
  // to it directly.
  menu.m_OnDot = ObjectOf(LaneSprite("OnDot", *dots, "HC_PageDotOn", 20, 20, false, {}, kDepth + 1));
}

// The six card pictures in a row under the play buttons; each opens its card's details.
void BuildCardPictures(GameObject& top, HC_MainMenuScript& menu) {
  constexpr int kWidth = 96, kHeight = 120, kGap = 6, kDepth = 3;
  // A cell is 96 + 2 * 6 = 108 wide, so six take 648 and the row starts at -324 to be centred.
  constexpr float kCell = kWidth + 2 * kGap;
  Handle<GameObject> row = LaneObject("CardPictures", top, {-kCell * HC_MainMenuScript::kCardPictures / 2, -140, 0});
  for (size_t i = 0; i < HC_MainMenuScript::kCardPictures; ++i) {
    char sprite[] = "Card_Blue_00";
    // Overwrites the last digit, just before the terminating zero: slot 0 gives "Card_Blue_01" and
    // slot 5 "Card_Blue_06". One digit is enough for up to nine pictures.
    sprite[sizeof sprite - 2] = char('1' + i);
    auto picture = LaneSprite("Card-" + std::to_string(i + 1), *row, sprite, kWidth, kHeight, true, {}, kDepth);
    menu.m_CardImae[i] = picture->gameObject().addComponent<engine::ui::Button>();
  }
  menu.table = row->addComponent<engine::ui::Table>();
  menu.table->columns = 0;
  menu.table->padding = {float(kGap), 0};
  menu.m_CardInfoPopup = BuildCardInfoScreen(top, 130);
}

// A test build's tools, in two rows over the tab bar, and the bot-behaviour chooser under them.
void BuildTestTools(GameObject& top, HC_MainMenuScript& menu) {
  constexpr int kDepth = 4;
  menu.m_EditValuesButton = LaneButton(HC_MainMenuScript::kEditValuesButtonName, top, "HC_Button", "Edit values", 300,
                                       80, {-170, -320, 0}, kDepth, 28);
  menu.m_MomentumButton = LaneButton("Momentum", top, "HC_Button", "", 300, 80, {170, -320, 0}, kDepth, 24);
  // The button is made without a text; its label is kept so that ShowMomentum can write the
  // current state into it.
  menu.lbl_MomentumOnOff = menu.m_MomentumButton->gameObject().transform().find("Label")->gameObject().getComponent<engine::ui::Label>();
  menu.m_UnlockAllCardsButton =
      LaneButton("UnlockAllCards", top, "HC_Button", "Unlock all cards", 300, 80, {-170, -410, 0}, kDepth, 28);
  menu.m_NextArenaUnlockButton =
      LaneButton("NextArenaUnlock", top, "HC_Button", "Next arena", 300, 80, {170, -410, 0}, kDepth, 28);
  Handle<GameObject> chooser = LaneObject("ChooseBehaviour", top, {0, -485, 0});
  auto panel = chooser->addComponent<HC_ChooseBehaviourScript>();
  for (int i = 0; i < HC_ChooseBehaviourScript::kButtons; ++i) {
    // The 2.5 centres six buttons spaced 100 apart: the first stands at -250 and the last at 250.
    const engine::Vector3 at{(float(i) - 2.5f) * 100, 0, 0};
    // The light is 96 by 62 behind a button of 88 by 54 at the same spot, so a rim of 4 shows
    // around the chosen button.
    panel->listSelect[size_t(i)] =
        ObjectOf(LaneSprite("Selected-" + std::to_string(i), *chooser, "HC_LaneLight", 96, 62, false, at, kDepth));
    panel->m_BB_Button[size_t(i)] = LaneButton("BB-" + std::to_string(i), *chooser, "HC_Button",
                                               i == 0 ? "Auto" : std::to_string(i), 88, 54, at, kDepth + 1, 24);
  }
  menu.m_ChooseBehaviourContainer = chooser;
  // Hidden until Start, through CheckAndEnableButtons(true), or the end of the training shows it
  // in a test build.
  chooser->setActive(false);
}

}  // namespace

// Builds the scene from back to front by depth: the menu at the bottom, then the tab screens, the
// dimming overlay at 60, the tab bar at 70, the hand at 90 and the popups from 100. Some parts
// need others made first: the tab bar takes the card screen, and the blue dot hangs on the tab
// bar's cards button.
void BuildMainMenu() {
  Handle<GameObject> top = BuildLaneSceneTop(kMainMenuSceneName);
  top->addComponent<MyGameInitializer>();
  top->addComponent<HC_ContentManager>();
  LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, false);
  Handle<HC_MainMenuScript> menu = top->addComponent<HC_MainMenuScript>();
  BuildCarousel(*top, *menu);
  menu->m_OnlineButton = LaneButton(HC_MainMenuScript::kOnlineButtonName, *top, "green_button_base", "Online", 260, 96,
                                    {140, 20, 0}, 1);
  menu->m_PracticeButton = LaneButton(HC_MainMenuScript::kPracticeButtonName, *top, "blue_button_base", "Practice",
                                      260, 96, {-140, 20, 0}, 1);
  menu->m_TurorialProgButton = LaneButton(HC_MainMenuScript::kTutorialButtonName, *top, "green_button_base", "Battle",
                                          320, 96, {0, 20, 0}, 1);
  menu->m_TutorialProgressionContainer = LaneObject("TutorialProgress", *top, {0, -90, 0});
  LaneLabel("Label", *menu->m_TutorialProgressionContainer, "Training", {0, 40, 0}, 2, 28);
  LaneSprite("Bar", *menu->m_TutorialProgressionContainer, "HC_BarBg", 400, 30, false, {}, 1)->type =
      engine::ui::Sprite::Type::Sliced;
  // 392 by 22 inside a bar of 400 by 30 leaves an edge of 4 all round. It starts empty, and
  // UpdateFillerBar raises its fill amount.
  menu->spr_ProgressBarFiller = LaneSprite("Fill", *menu->m_TutorialProgressionContainer, "HC_ManaFill", 392, 22,
                                           false, {}, 2);
  menu->spr_ProgressBarFiller->type = engine::ui::Sprite::Type::Filled;
  menu->spr_ProgressBarFiller->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  menu->spr_ProgressBarFiller->setFillAmount(0);
  // The top row: Home, the player panel between, Settings.
  menu->m_HomeButton = LaneButton(HC_MainMenuScript::kHomeButtonName, *top, "HC_Button", "Home", 140, 80,
                                  {-285, 560, 0}, 1, 26);
  menu->m_SettingsButton = LaneButton(HC_MainMenuScript::kSettingsButtonName, *top, "HC_Button", "Settings", 140, 80,
                                      {285, 560, 0}, 1, 26);
  menu->m_PlayerInfo = BuildPlayerInfo(*top, {0, 560, 0}, 1);
  BuildCardPictures(*top, *menu);
  BuildTestTools(*top, *menu);
  menu->m_RulesScreen = ObjectOf(BuildRulesScreen(*top));
  menu->cardScreen = BuildCardScreen(*top, 10);
  // The guide to the cards tab dims the menu under the tab bar; it takes no taps, so a player
  // it is shown to on every return from a match can still play.
  menu->m_unlockOverlay = ObjectOf(LaneSprite("UnlockOverlay", *top, "HC_Overlay", 720, 1280, false, {}, 60));
  menu->m_unlockOverlay->setActive(false);
  menu->m_bottomHud = BuildBottomHud(*top, menu->cardScreen, 70);
  menu->m_bottomHud->leaderboardScreen = ObjectOf(BuildLeaderboardScreen(*top, 12));
  menu->cardScreen->blueDot = ObjectOf(LaneSprite("NewCards", *menu->m_bottomHud->Buttoncantainer_1, "HC_NewDot", 28,
                                                  28, false, {90, 36, 0}, 80));
  menu->cardScreen->blueDot->setActive(false);
  menu->dragDropHandScript = BuildTutorialHand(*top, 90);
  menu->m_PracticeScreen = BuildPracticeScreen(*top, 100);
  menu->m_NoConnectionAlert = BuildNoConnectionAlert(*top, 110);
  // Made before the settings screen, which takes its handle, and drawn at 104 so that it lies over
  // the settings at 100.
  auto credits = BuildCreditsScreen(*top, 104);
  menu->m_SettingsScreen = BuildSettingsScreen(*top, ObjectOf(credits), 100);
  menu->m_ExitScreen = BuildExitScreen(*top, 108);
  menu->m_NoConnectionAlert->lbl_Header->setText("No Internet");
  menu->m_NoConnectionAlert->lbl_Msg->setText("Please check your internet connection.");
  menu->m_AvatarNickNameScreen = BuildAvatarNickNameScreen(*top);
  // Over everything, taking no taps, until the player's record has come.
  menu->m_Loading_OverLay_Bg = ObjectOf(LaneSprite("LoadingOverlay", *top, "HC_Overlay", 720, 1280, false, {}, 120));
  LaneLabel("Loading", *menu->m_Loading_OverLay_Bg, "Loading...", {}, 121, 36);
  menu->m_Loading_OverLay_Bg->setActive(false);
}

}  // namespace jollivo::lane
