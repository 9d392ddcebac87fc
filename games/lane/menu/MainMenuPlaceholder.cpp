/*
 * Builds the main menu and decides what the player may do in it from the tutorial state in the
 * profile. Awake sets the buttons and asks for the player's game record; when that arrives,
 * FillArenaDetails refreshes the menu and MigrationCode follows 0.6 seconds later to grant cards
 * the progress calls for. Start wires the buttons and starts the training bar, whose routine opens
 * practice and online play once it is full. GuideToCards and TutorialUIUpdate begin and end the
 * pointer to the cards tab, with guiding_ as their shared flag.
 */
#include "games/lane/menu/MainMenuPlaceholder.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/InGameScene.h"
#include "games/lane/menu/HC_BottomHudScript.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_ContentManager.h"
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"
#include "games/lane/menu/HC_PracticeScreenScript.h"
#include "games/lane/menu/HC_RulesScript.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// Leaves the type and name in the profile as well, and the event is sent with the values read from
// there.
void LogScreen(const char* type, const char* name) {
  PlayerProfile::ui_type = type;
  PlayerProfile::ui_name = name;
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
}

// A profile without a stored deck counts as 0 cards, so it passes the short-deck tests below.
size_t DeckLength() { return PlayerProfile::MyDeck().value_or(PlayerProfile::Names{}).size(); }

void Grant(const std::vector<const char*>& ids) {
  for (const char* id : ids) Hornclash::HC_Util::GiveCardToPlayer(id);
}

// Six cards, which is why the tests for a player past the first tutorial step ask for fewer than
// 6. MigrationCode adds two more for the next step, hence its limit of 7.
const std::vector<const char*> kBaseSet = {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_6", "CDID_13"};

// Moves along x over half a second and keeps y and z. UpdateFillerBar waits the same 0.5 seconds
// after a slide, so the two durations belong together.
void Slide(GameObject& object, float x) {
  const engine::Vector3 at = object.transform().localPosition();
  auto move = engine::ui::PositionTween::begin(object, 0.5f, {x, at.y, at.z});
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

void PlaceX(GameObject& object, float x) {
  const engine::Vector3 at = object.transform().localPosition();
  object.transform().setLocalPosition({x, at.y, at.z});
}

}  // namespace

void MainMenuPlaceholder::Awake() {
  PlayerProfile::isQuitByGamePause = false;
  PlayerProfile::isLiveMode = false;
  // The menu's waits and slides follow the time scale, so whatever value was set earlier is put
  // back to 1.
  engine::Time::setTimeScale(1);
  // Ties the name to the method, so that invoke and cancelInvoke can refer to it by string.
  registerOperation("MigrationCode", &MainMenuPlaceholder::MigrationCode);
  // Before the first frame draws, so no play button the player may not use shows for a frame.
  CheckAndEnableButtons();
  // The answer may come after this menu has gone, so the callback checks its watch before it uses
  // this.
  HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame([this, alive = alive_.Watch()](quenbrook::QBPlayerGamePtr) {
    if (alive.Gone()) return;
    engine::Time::setTimeScale(1);
    // A second answer restarts the 0.6 second wait instead of adding another run.
    cancelInvoke("MigrationCode");
    invoke("MigrationCode", 0.6f);
    FillArenaDetails();
  });
  if (MyGameManager::IsLoadedFromGameInvite()) return;
  std::shared_ptr<UnlockItem> entry;
  // The same two conditions as in MigrationCode: index 1 in tutorial mode with fewer than 6 cards,
  // or index 2 outside it with at most 7. Here they choose which cards the guide announces; the
  // granting happens there.
  if (PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 1 && DeckLength() < 6)
    entry = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial1Done();
  else if (!PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 2 && DeckLength() <= 7)
    entry = HC_ArenaUnlockItemManager::GetUnlockItemByTutorial2Done();
  if (entry) GuideToCards(entry->unLockedAtOpenCSV());
}

void MainMenuPlaceholder::Start() {
  UpdateTutorialProg();
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (MainMenuPlaceholder::*act)()) {
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_HomeButton, &MainMenuPlaceholder::OnHomeButton);
  bind(m_PracticeButton, &MainMenuPlaceholder::OnPracticeButton);
  bind(m_OnlineButton, &MainMenuPlaceholder::OnOnlineButton);
  bind(m_TurorialProgButton, &MainMenuPlaceholder::OnTutorialButton);
  bind(m_EditValuesButton, &MainMenuPlaceholder::OnEditValuesButton);
  ShowObject(m_EditValuesButton, Hornclash::GameConfig::isTestingBuild);
  // The cards tab belongs to the bottom bar, so this handler is added to its button from outside.
  // It ends the guide, and does nothing when no guide is showing.
  if (m_bottomHud && m_bottomHud->m_CardOffButton)
    if (auto cards = m_bottomHud->m_CardOffButton->gameObject().getComponent<engine::ui::Button>())
      cards->onClick.add([this, alive = alive_.Watch()] {
        if (!alive.Gone() && guiding_) TutorialUIUpdate();
      });
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  if (auto host = MyGameManager::Instance()) host->StartMenuMusic();
  LogScreen("screen", "hcz_main_menu");
}

// Training and the two free modes exclude each other: either the tutorial button and its bar show,
// or online and practice do. They share the same height on the screen, so showing both groups
// would make them overlap.
void MainMenuPlaceholder::CheckAndEnableButtons() {
  const bool done = PlayerProfile::isTutorailProgDone();
  ShowObject(m_OnlineButton, done);
  ShowObject(m_PracticeButton, done);
  ShowObject(m_TurorialProgButton, !done);
  ShowObject(m_TutorialProgressionContainer, !done);
}

void MainMenuPlaceholder::FillArenaDetails() {
  CheckAndEnableButtons();
  UpdateTutorialProg();
  // After a game invite the home button is not switched on here and the automatic first match is
  // not started.
  if (MyGameManager::IsLoadedFromGameInvite()) return;
  ShowObject(m_HomeButton, true);
  // A player at the very start of the tutorial goes straight into a solo match without tapping
  // anything.
  if (PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0) {
    engine::Time::setTimeScale(1);
    HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
    quenbrook::GameLoader::LoadScene(kInGameSceneName);
  }
}

// Both Start and FillArenaDetails come here, so a running fill is stopped by name and the bar
// begins again from 0. Each counted game is worth half the bar: one game gives a target of 0.5,
// two give 1.
void MainMenuPlaceholder::UpdateTutorialProg() {
  if (PlayerProfile::isTutorailProgDone() || !spr_ProgressBarFiller) return;
  spr_ProgressBarFiller->setFillAmount(0);
  stopRoutine("UpdateFillerBar");
  startRoutine(UpdateFillerBar(kFillDelay, float(PlayerProfile::iGameCount()) * 0.5f), "UpdateFillerBar");
}

// Fills the bar one step per run, and each run below the target starts the next. kFillDelay serves
// as both the wait and the step. Reaching 1 marks the training as done and plays the change to the
// normal menu; a lower target just ends there.
engine::Routine MainMenuPlaceholder::UpdateFillerBar(float delay, float target) {
  // The bar is going to fill up and replace this button, so it stops taking taps before the
  // animation begins.
  if (target >= 1 && m_TurorialProgButton) m_TurorialProgButton->setEnabled(false);
  co_await engine::waitSeconds(delay);
  if (!spr_ProgressBarFiller) co_return;
  const float fill = spr_ProgressBarFiller->fillAmount() + kFillDelay;
  // The next run waits before it reads the bar, so it sees the amount set just below. With a step
  // of 0.2 and a target of 0.5 the bar goes 0.2, 0.4, and then, as 0.6 is past the target, exactly
  // 0.5.
  if (fill < 1) {
    if (fill < target)
      startRoutine(UpdateFillerBar(delay, target), "UpdateFillerBar");
    else
      spr_ProgressBarFiller->setFillAmount(target);
    if (fill < target) spr_ProgressBarFiller->setFillAmount(fill);
    co_return;
  }
  spr_ProgressBarFiller->setFillAmount(1);
  // Stored before the slides, so a CheckAndEnableButtons call from here on already picks the
  // normal menu.
  PlayerProfile::isTutorailProgDone(true);
  auto arena = PlayerProfile::CurrentAreana();
  // Without a current arena the default one is looked up. Without an entry the guide still points
  // at the tab, but with no cards to announce.
  auto entry = HC_ArenaUnlockItemManager::GetUnlockItemByArenId(
      arena ? arena->AreanaId() : HC_AreanaManager::kDefaultAreanaId);
  GuideToCards(entry ? entry->unLockedAtOpenCSV() : std::vector<std::string>{});
  co_await engine::waitSeconds(1);
  if (m_TutorialProgressionContainer) Slide(*m_TutorialProgressionContainer, 1200);
  if (m_TurorialProgButton) Slide(m_TurorialProgButton->gameObject(), -1200);
  co_await engine::waitSeconds(0.5f);
  ShowObject(m_OnlineButton, true);
  ShowObject(m_PracticeButton, true);
  ShowObject(m_TurorialProgButton, false);
  ShowObject(m_TutorialProgressionContainer, false);
  // The buttons were switched on a moment ago in the same step, with no wait between, so they are
  // moved off to the sides before a frame can show them in place. They slide back to 140 and -140,
  // the positions they were built at.
  if (m_OnlineButton) PlaceX(m_OnlineButton->gameObject(), 1200), Slide(m_OnlineButton->gameObject(), 140);
  if (m_PracticeButton) PlaceX(m_PracticeButton->gameObject(), -1200), Slide(m_PracticeButton->gameObject(), -140);
  co_await engine::waitSeconds(0.5f);
}

void MainMenuPlaceholder::GuideToCards(const std::vector<std::string>& cards) {
  ShowObject(m_unlockOverlay, true);
  guiding_ = true;
  if (dragDropHandScript && m_bottomHud && m_bottomHud->Buttoncantainer_1) {
    dragDropHandScript->gameObject().setActive(true);
    dragDropHandScript->StartTapAnim(true, true, m_bottomHud->Buttoncantainer_1, 1);
  }
  // Cleared first, so an empty list also removes the cards announced by an earlier guide.
  PlayerProfile::ReadyToUnLockedItems(PlayerProfile::Names{});
  if (cards.empty()) return;
  if (cardScreen) ShowObject(cardScreen->blueDot, true);
  PlayerProfile::ReadyToUnLockedItems(cards);
}

// Takes away the overlay and the hand. The list of announced cards and the blue dot stay as they
// are.
void MainMenuPlaceholder::TutorialUIUpdate() {
  guiding_ = false;
  ShowObject(m_unlockOverlay, false);
  if (dragDropHandScript) dragDropHandScript->StopDragDropAnim();
}

// Brings the player's cards up to what the tutorial step and unlocked arenas call for. It is
// skipped when the last match unlocked items or the player has just come from a match.
void MainMenuPlaceholder::MigrationCode() {
  cancelInvoke("MigrationCode");
  auto host = MyGameManager::Instance();
  auto& reporting = HC_MatchEndAPI::Instance();
  if (!reporting.IsLastMatchUnlockedItems() && !(host && host->isComeingFromIngame)) {
    bool granted = false;
    const auto apply = [&granted](const std::vector<const char*>& ids) {
      Grant(ids);
      granted = true;
    };
    const bool tutorial = PlayerProfile::isTutorailMode();
    const int index = PlayerProfile::iTutorailIndex();
    // Starts as a copy of the base set and grows to eight below, after the first test has used the
    // six.
    std::vector<const char*> plus = kBaseSet;
    if (tutorial && index == 1 && DeckLength() < 6) apply(kBaseSet);
    plus.insert(plus.end(), {"CDID_5", "CDID_7"});
    if (!tutorial && index == 2 && DeckLength() <= 7) apply(plus);
    // Looks from the highest arena down and stops at the first unlocked one, since each larger set
    // contains the smaller: AR-003 gives 12 cards, AR-002 gives 10 and AR-001 gives 8. This can
    // follow the grant above in the same run, so an id may be given twice.
    if (!tutorial) {
      std::vector<const char*> second = plus, third = plus;
      second.insert(second.end(), {"CDID_9", "CDID_10"});
      third.insert(third.end(), {"CDID_9", "CDID_10", "CDID_8", "CDID_12"});
      if (reporting.IsArenaUnlocked("AR-003"))
        apply(third);
      else if (reporting.IsArenaUnlocked("AR-002"))
        apply(second);
      else if (reporting.IsArenaUnlocked("AR-001"))
        apply(plus);
    }
    // One refresh after the grants, and none when nothing was given.
    if (granted && cardScreen) cardScreen->UpdateDeck_OnCallBack(true);
  }
  // Both marks are cleared even when the grants were skipped, so they hold back a single run.
  reporting.IsLastMatchUnlockedItems(false);
  if (host) host->isComeingFromIngame = false;
}

void MainMenuPlaceholder::OnHomeButton() {
  // The sound and the music go through the host, so they are dealt with before it is destroyed.
  // The unload runs with or without a host.
  if (auto host = MyGameManager::Instance()) {
    host->PlaySoundFX(host->ButtonTapSound, false);
    host->StopMenuMusic();
    // Gone at the end of this frame, before the unload's scenes come.
    engine::destroy(host->gameObject());
  }
  quenbrook::GameLoader::UnloadGame(nullptr);
}

void MainMenuPlaceholder::OnPracticeButton() {
  MyGameManager::PlayButtonTap();
  // Arena indexes 0 and 1 have their own names; any other index is logged as the third.
  LogScreen("screen", PlayerProfile::iCurrentAreana() == 0   ? "scr_main_arena_1"
                      : PlayerProfile::iCurrentAreana() == 1 ? "scr_main_arena_2"
                                                             : "scr_main_arena_3");
  ShowObject(m_PracticeScreen, true);
}

// The round type and modes are written to the profile before the match is reported and its scene
// loaded.
void MainMenuPlaceholder::OnTutorialButton() {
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

void MainMenuPlaceholder::OnOnlineButton() {
  MyGameManager::PlayButtonTap();
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kLobbySceneName);
}

void MainMenuPlaceholder::OnEditValuesButton() {
  MyGameManager::PlayButtonTap();
  if (m_RulesScreen) m_RulesScreen->setActive(true);
}

// Creates the menu's objects and fills the handles that Awake and Start work with. The order
// matters towards the end: the bottom bar takes the card screen, and the blue dot hangs on a tab
// of that bar.
void BuildMainMenuPlaceholder() {
  Handle<GameObject> top = BuildLaneSceneTop(kMainMenuSceneName);
  top->addComponent<MyGameInitializer>();
  top->addComponent<HC_ContentManager>();
  LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, false);
  Handle<MainMenuPlaceholder> menu = top->addComponent<MainMenuPlaceholder>();
  menu->m_OnlineButton = LaneButton(MainMenuPlaceholder::kOnlineButtonName, *top, "HC_Button", "Online", 260, 96,
                                    {140, 20, 0}, 1);
  menu->m_PracticeButton = LaneButton(MainMenuPlaceholder::kPracticeButtonName, *top, "Blue_Button_Full", "Practice",
                                      260, 96, {-140, 20, 0}, 1);
  menu->m_TurorialProgButton = LaneButton(MainMenuPlaceholder::kTutorialButtonName, *top, "HC_Button", "Battle", 320, 96,
                                          {0, 20, 0}, 1);
  // The label, bar and fill share this parent, so one slide moves the whole training display.
  menu->m_TutorialProgressionContainer = LaneObject("TutorialProgress", *top, {0, -90, 0});
  LaneLabel("Label", *menu->m_TutorialProgressionContainer, "Training", {0, 40, 0}, 2, 28);
  LaneSprite("Bar", *menu->m_TutorialProgressionContainer, "HC_BarBg", 400, 30, false, {}, 1)->type =
      engine::ui::Sprite::Type::Sliced;
  menu->spr_ProgressBarFiller = LaneSprite("Fill", *menu->m_TutorialProgressionContainer, "HC_ManaFill", 392, 22,
                                           false, {}, 2);
  // A filled sprite shows the share set by setFillAmount, here growing horizontally from 0.
  menu->spr_ProgressBarFiller->type = engine::ui::Sprite::Type::Filled;
  menu->spr_ProgressBarFiller->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  menu->spr_ProgressBarFiller->setFillAmount(0);
  menu->m_HomeButton = LaneButton(MainMenuPlaceholder::kHomeButtonName, *top, "HC_Button", "Home", 200, 80,
                                  {-240, 560, 0}, 1);
  menu->m_EditValuesButton = LaneButton(MainMenuPlaceholder::kEditValuesButtonName, *top, "HC_Button", "Edit values",
                                        320, 96, {0, -260, 0}, 1);
  menu->m_RulesScreen = ObjectOf(BuildRulesScreen(*top));
  menu->cardScreen = BuildCardScreen(*top, 10);
  // The guide to the cards tab dims the menu under the tab bar; it takes no taps, so a player
  // it is shown to on every return from a match can still play.
  menu->m_unlockOverlay = ObjectOf(LaneSprite("UnlockOverlay", *top, "HC_Overlay", 720, 1280, false, {}, 60));
  menu->m_unlockOverlay->setActive(false);
  // Depth 70 puts the bar above the overlay at 60, so the tabs stay bright during the guide; the
  // dot at 80 and the hand at 90 lie above the bar.
  menu->m_bottomHud = BuildBottomHud(*top, menu->cardScreen, 70);
  menu->cardScreen->blueDot = ObjectOf(LaneSprite("NewCards", *menu->m_bottomHud->Buttoncantainer_1, "HC_NewDot", 28,
                                                  28, false, {90, 36, 0}, 80));
  menu->cardScreen->blueDot->setActive(false);
  menu->dragDropHandScript = BuildTutorialHand(*top, 90);
  menu->m_PracticeScreen = BuildPracticeScreen(*top, 100);
}

}  // namespace jollivo::lane
