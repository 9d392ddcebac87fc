#pragma once
// The main menu's scene, the lane battle's home between matches. Opened without the app shell
// it loads the app's splash instead. The player's record is fetched (and registered from the
// device's seed when the server has none); a brand-new player is sent straight into the first
// tutorial match, one between the tutorials gets the tutorial button and its progress bar,
// and one past them the online button (the lobby; without the internet the no-connection
// alert) and the practice button (a match of two people on this phone or one against the
// bot). Above them a carousel of the visible arenas, with page dots and arrows: the centred
// arena is the next match's, and a locked one greys the play buttons. Below sit the tab bar
// with the cards tab (the deck editor, and the reveal of cards waiting to be unlocked, to
// which the menu guides the player when cards wait) and a Home button that leaves the game:
// the host object goes, then the game is unloaded. At the top the player panel names the
// player with their trophies and picture; six card pictures open the card-details popup. A
// test build also shows its tools: edit values (the rules screen with its tuning rows), the
// momentum switch, every card granted, the next arena unlocked, and the bot-behaviour chooser
// once the tutorial is done. Coming back from a match grants nothing; otherwise the cards the
// player's progress calls for are granted.
//
//   if (auto menu = HC_MainMenuScript::Instance(); menu && menu->IsActive()) menu->FillArenaDetails();
//
// Main thread.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

namespace Hornclash {
class AvatarNickNameScript;
}
class HC_AreanaItemScript;
class HC_BottomHudScript;
class HC_CardInfoScreen;
class HC_CardScreenScript;
class HC_PlayerInfo;
class HC_DragDropHandScript;
class HC_NoConnectionAlert;
class HC_ExitScreen;
class HC_PracticeScreenScript;
class HC_SettingsScript;

class HC_MainMenuScript : public engine::Behaviour, public vintor::SceneSingleton<HC_MainMenuScript> {
 public:
  static constexpr const char* kHomeButtonName = "Home";
  static constexpr const char* kEditValuesButtonName = "EditValues";
  static constexpr size_t kCardPictures = 6;
  static constexpr const char* kOnlineButtonName = "Online";
  static constexpr const char* kPracticeButtonName = "Practice";
  static constexpr const char* kTutorialButtonName = "Tutorial";
  static constexpr const char* kSettingsButtonName = "Settings";
  static constexpr const char* kCarouselName = "Arenas";
  static constexpr const char* kAppShellObjectName = "PopupManager";
  static constexpr float kFillDelay = 0.02f;
  static constexpr float kRecentreDelay = 0.3f;
  engine::Handle<engine::ui::Button> m_HomeButton, m_EditValuesButton, m_OnlineButton, m_PracticeButton,
      m_TurorialProgButton, m_leftArrowButton, m_rightArrowButton, m_SettingsButton;
  engine::Handle<engine::GameObject> m_RulesScreen, m_TutorialProgressionContainer, m_unlockOverlay,
      m_Loading_OverLay_Bg, pfb_AreanaItem, m_OnDot;
  std::vector<engine::Handle<engine::GameObject>> listOffDots;
  engine::Handle<engine::ui::ScrollView> scrollView;
  engine::Handle<engine::ui::Table> m_Table;
  engine::Handle<engine::ui::CenterOnChild> m_Center;
  engine::Handle<engine::ui::Sprite> spr_ProgressBarFiller;
  engine::Handle<HC_DragDropHandScript> dragDropHandScript;
  engine::Handle<HC_BottomHudScript> m_bottomHud;
  engine::Handle<HC_PracticeScreenScript> m_PracticeScreen;
  engine::Handle<HC_SettingsScript> m_SettingsScreen;
  // Held, never shown: nothing in the menu asks the player whether to quit.
  engine::Handle<HC_ExitScreen> m_ExitScreen;
  engine::Handle<HC_CardScreenScript> cardScreen;
  engine::Handle<HC_NoConnectionAlert> m_NoConnectionAlert;
  engine::Handle<HC_PlayerInfo> m_PlayerInfo;
  engine::Handle<Hornclash::AvatarNickNameScript> m_AvatarNickNameScreen;
  // m_CardImae[n - 1] shows card "CDID_<n>".
  std::array<engine::Handle<engine::ui::Button>, kCardPictures> m_CardImae;
  engine::Handle<engine::ui::Table> table;
  engine::Handle<HC_CardInfoScreen> m_CardInfoPopup;
  // The test tools.
  engine::Handle<engine::ui::Button> m_UnlockAllCardsButton, m_MomentumButton, m_NextArenaUnlockButton;
  engine::Handle<engine::ui::Label> lbl_MomentumOnOff;
  engine::Handle<engine::GameObject> m_ChooseBehaviourContainer;
  // The arena cards in carousel order.
  std::vector<engine::Handle<HC_AreanaItemScript>> listAreanas;

  bool IsActive() const { return gameObject().activeInHierarchy(); }
  void OnHomeButton();
  void OnPracticeButton();
  void OnSettingsButton();
  // The mode flags of a match against the bot, its start on the backend, then the match scene.
  void OnTutorialButton();
  void OnEditValuesButton();
  // The card-details popup for "CDID_<n>", growing from its picture.
  void ShowCardPopup(int n);
  // Test tools: every card granted, then the menu again; momentum switched; the arena after
  // the current one ("AR-001" gives "AR-002") unlocked.
  void OnUnlockAllCards();
  void OnMomentum();
  void OnNextArenaUnlock();
  // The lobby; without the internet the no-connection alert, the mode flags left as they are.
  void OnOnlineButton();
  void OnLeftArrow();
  void OnRightArrow();
  // Redraws the menu from the record that arrived; the first tutorial starts from here.
  void FillArenaDetails();
  // Grants the cards the player's progress calls for, unless the menu was reached from a match.
  void MigrationCode();
  // The guide to the cards tab is done: its overlay and hand go.
  void TutorialUIUpdate();
  // The guide to the cards an arena unlock opened; the unlocking card calls it.
  void UnlocknewArenaNotTutorial();
  // The dots, the arrows and the centred card by the profile's arena index; the play buttons
  // follow whether that arena is unlocked, and it becomes the profile's current arena.
  void UpdateAreana();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override { ShowMomentum(); }
  void OnDestroy() override;

 private:
  // The play buttons by whether the tutorial is done; with `chooser`, the test build's
  // behaviour chooser follows the online button.
  void CheckAndEnableButtons(bool chooser = false);
  // The momentum switch's label: "Momentum", a line break, "On" or "Off".
  void ShowMomentum();
  void UpdateTutorialProg();
  engine::Routine UpdateFillerBar(float delay, float target);
  // Shows the guide to the cards tab and makes `cards` the ones waiting there.
  void GuideToCards(const std::vector<std::string>& cards);
  void SetUpArena();
  void CenterTheObject();
  // The play buttons tappable in their colours, or all grey and untappable.
  void EnablePlayButtons(bool enabled);
  void DragStarted();
  void DragFinished();
  // The current room left, or the realtime service connected, for a player past one game.
  void ReadyTheRooms();
  // Opened from a game invite: on to the lobby at once.
  void GoToPvpDirectly();
  vintor::WeakReceiver alive_;
  bool guiding_ = false;
  bool withoutShell_ = false;
  engine::Event<>::Id dragStarted_ = 0, dragFinished_ = 0;
};

void BuildMainMenu();

}  // namespace jollivo::lane
