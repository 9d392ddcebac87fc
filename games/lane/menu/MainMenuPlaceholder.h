#pragma once
// The main menu's scene, short of its arena carousel: the player's record is fetched (and
// registered from the device's seed when the server has none); a brand-new player is sent
// straight into the first tutorial match, one between the tutorials gets the tutorial button
// and its progress bar, and one past them the online button (the lobby) and the practice
// button (a match of two people on this phone or one against the bot). Below sit the tab
// bar with the cards tab (the deck editor, and the reveal of cards waiting to be unlocked, to
// which the menu guides the player when cards wait) and a Home button that leaves the game:
// the host object goes, then the game is unloaded. A test build also shows an edit-values
// button, which opens the rules screen with its tuning rows. Coming back from a match grants
// nothing; otherwise the cards the player's progress calls for are granted.
// Main thread.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_BottomHudScript;
class HC_CardScreenScript;
class HC_DragDropHandScript;
class HC_PracticeScreenScript;

class MainMenuPlaceholder : public engine::Behaviour {
 public:
  static constexpr const char* kHomeButtonName = "Home";
  static constexpr const char* kEditValuesButtonName = "EditValues";
  static constexpr const char* kOnlineButtonName = "Online";
  static constexpr const char* kPracticeButtonName = "Practice";
  static constexpr const char* kTutorialButtonName = "Tutorial";
  static constexpr float kFillDelay = 0.02f;
  engine::Handle<engine::ui::Button> m_HomeButton, m_EditValuesButton, m_OnlineButton, m_PracticeButton,
      m_TurorialProgButton;
  engine::Handle<engine::GameObject> m_RulesScreen, m_TutorialProgressionContainer, m_unlockOverlay;
  engine::Handle<engine::ui::Sprite> spr_ProgressBarFiller;
  engine::Handle<HC_DragDropHandScript> dragDropHandScript;
  engine::Handle<HC_BottomHudScript> m_bottomHud;
  engine::Handle<HC_PracticeScreenScript> m_PracticeScreen;
  engine::Handle<HC_CardScreenScript> cardScreen;

  void OnHomeButton();
  void OnPracticeButton();
  // The mode flags of a match against the bot, its start on the backend, then the match scene.
  void OnTutorialButton();
  void OnEditValuesButton();
  void OnOnlineButton();
  // Redraws the menu from the record that arrived; the first tutorial starts from here.
  void FillArenaDetails();
  // Grants the cards the player's progress calls for, unless the menu was reached from a match.
  void MigrationCode();
  // The guide to the cards tab is done: its overlay and hand go.
  void TutorialUIUpdate();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CheckAndEnableButtons();
  void UpdateTutorialProg();
  engine::Routine UpdateFillerBar(float delay, float target);
  // Shows the guide to the cards tab and makes `entry`'s cards the ones waiting there.
  void GuideToCards(const std::vector<std::string>& cards);
  vintor::WeakReceiver alive_;
  bool guiding_ = false;
};

void BuildMainMenuPlaceholder();

}  // namespace jollivo::lane
