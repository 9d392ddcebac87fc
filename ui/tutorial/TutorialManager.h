#pragma once
// The main scene's first-time tutorial: the ordered steps of the tutorial catalogue, each
// pointing at one registered item of one screen with a message. When the step's screen is up
// and its item on screen, the manager dims the screen, cuts a rounded hole over the item, shows
// the tooltip or a template popup beside it and waits for a tap on the item, on the dimmed
// background or on the popup's button.
//
// Guarantees:
// - "tut_step" (on the device and in the player's client-managed data) holds the number of the
//   last completed step, and is the index of the next one: steps are numbered 1, 2, … in list
//   order. A step completed with its conditions unmet does not advance it, unless it was
//   dismissed (a tap on the background); a met condition naming a step makes that step current
//   for this run only.
// - With no steps loaded the tutorial counts as not complete and shows nothing; once the
//   stored number reaches the last step nothing shows anywhere.
// - A template popup that is replaced or closes goes back to its pool.
// Main thread only; a scene component, registered (as TutorialService too) when it wakes.
//
//   TutorialManager::AddToActionableItem(item);   // from a button's ActionItemHandler
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ui/ScreenType.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "shell/catalogue/TutorialConfig.h"
#include "ui/onboarding/InGameOnboarding.h"
#include "ui/popups/QBToolTip.h"
#include "ui/tutorial/ActionItemHandler.h"
#include "shell/screens/TutorialService.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::ui {

class TutorialManager : public TutorialService {
 public:
  using Step = std::shared_ptr<TutorialConfig>;
  // (the transform to highlight, the tooltip's anchor in the world, width, height, tap action)
  using Selector = std::function<void(engine::Transform* target, engine::Vector3 anchor, int width, int height,
                                      std::function<void()> onTapItem)>;
  // (the step's item key, the selector to call once it is found)
  using HighlightRequest = std::function<void(const std::string& item, Selector selector)>;

  static constexpr const char* kStepKey = "tut_step";
  static constexpr const char* kStepDoneTimeKey = "tut_step_done_time";
  static constexpr const char* kNoScreen = "None";
  // The key of the home screen's strip of online friends, which some steps treat apart.
  static constexpr const char* kOnlineFriendsItem = "online_friends";
  static constexpr float kGameTileRounding = 24;
  static constexpr float kFadeSeconds = 0.5f, kFadeDelay = 0.2f;

  // The tutorial service's instance, none when that is not a tutorial manager.
  static engine::Handle<TutorialManager> Instance() {
    return engine::handleCast<TutorialManager>(TutorialService::Instance());
  }

  engine::Handle<engine::GameObject> CutoutButton;
  engine::Handle<engine::ui::Sprite> FadeoutTexture;
  engine::Handle<widgets::RoundUITexture> CutoutTexture;
  engine::Handle<engine::ui::Label> MsgLabel;
  engine::Handle<QBToolTip> CallOut;
  engine::Handle<InGameOnboarding> m_ingameOnboarding;
  engine::Handle<engine::ui::Panel> m_TutorialPanel;
  engine::Handle<engine::GameObject> BGTexTemplate;
  std::vector<Step> TutorialSteps;
  Step CurrentStep, _prevStep;
  float heightPadding = 5;
  std::string currentScreen = kNoScreen;
  std::vector<std::shared_ptr<ActionableItem>> actionableItems;
  std::function<void()> OnItemTap;
  engine::Handle<engine::GameObject> _popupObj;
  engine::Handle<widgets::RoundUITexture> _highlightBGTex;

  bool HasCompletedTutorial() const override;
  std::string CurrentStepScreen() const { return CurrentStep ? CurrentStep->Screen() : ""; }
  std::string CurrentStepItem() const { return CurrentStep ? CurrentStep->Item() : ""; }
  const Step& CurrentStepConfig() const { return CurrentStep; }
  bool ShouldAutoClick() const { return CurrentStep && CurrentStep->ShouldAutoClick(); }

  void LoadTutorial() override;
  void ShowTutorial(const std::string& screen, const HighlightRequest& onTutObjectToHighlightSet);
  void MarkCurrentStepAsComplete(bool forceIncrement);
  void Select(engine::Transform* target, engine::Vector3 anchor, int width, int height, std::function<void()> onTapItem);
  void ShowOverlayForGameItem(engine::Transform* transformToHighlight, engine::Vector3 toolTipPos, int width, int height,
                              std::function<void()> onTapItem);
  void ShowOverlayForGameItem(engine::Vector3 worldPos, engine::Vector3 toolTipPos, int width, int height,
                              std::function<void()> onTapItem);
  void HighlightItem(engine::GameObject* item, std::function<void()> onTapItem);
  void HandleScreenChange(ScreenType screen);
  void HandleItemTap();
  void OnFadeBGTap();
  void Close() { gameObject().setActive(false); }

  static void AddToActionableItem(const std::shared_ptr<ActionableItem>& item);
  static void RemoveActionableItem(const std::shared_ptr<ActionableItem>& item);
  static std::shared_ptr<ActionableItem> GetItem(const std::string& key);
  static std::shared_ptr<ActionableItem> GetFirstGameItem();
  static void RestoreTutorialStep(int step);
  static std::int64_t StepStartWaitDuration();
  static int StoredStep();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCurrentStep();
  void IncrementTutorialStep(bool forceIncrement);
  void CheckAndSetTutorialScreen(const std::string& screen, SubscreenTypes subscreen);
  void ShowInGameOnboarding();
  bool HasTutorialToShow(const std::string& screen);
  engine::Routine WaitToShowTutorial(HighlightRequest request);
  engine::Routine WaitForPopups();
  void CleanUpUI();
  void ShowFadedBG();
  void ShowCutout(bool shown);
  // The dimming leaves the cut-out's rectangle undrawn, so the item under it shows as it is;
  // with no cut-out up it dims the whole screen again.
  void CutFadeAroundCutout(bool cut);
  void UpdateCutout(engine::Transform& target, int width, int height, bool padded, float rounding);
  void ShowMessage(engine::Vector3 anchor);
  void SetUpPopup(const std::string& templatePath);
  void TearDownPopup();
  void ShowBGTextureBelow(engine::Transform& item, bool isGame);
  void HideBGTexture();
  void SetPanelSort();
  void LogFTUE() const;
  void LogFTUESkip() const;
  void LogShownFTUE() const;
  bool isGameTile() const;

  std::uint64_t screenActive_ = 0, screenInactive_ = 0, viewClosed_ = 0;
  engine::Handle<engine::GameObject> cutoutTapSource_, fadeTapSource_;
  std::uint64_t cutoutTap_ = 0, fadeTap_ = 0;
  std::string popupTemplate_;
  int fadeDepth_ = 0;  // the dimming's own depth in the layer, as the scene built it
};

}  // namespace quenbrook::ui
