/*
 * Runs the tutorial one current step at a time and draws its overlay. LoadTutorial fills the steps
 * once the popup manager exists, and SetCurrentStep picks one from the previous step's successor
 * or the stored number. A screen event leads to OnTriggerTutorial; ShowTutorial then asks its
 * caller for the step's item and either completes the step through Select or frames the item with
 * the cut-out. Taps, dismissals and the popup's button end in MarkCurrentStepAsComplete, which
 * clears the overlay, may store progress and moves on. These paths share CurrentStep,
 * currentScreen and OnItemTap, so the order of their writes matters.
 */
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "base/profile/PlayerProfile.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "framework/LocalStorage.h"
#include "framework/ScenePool.h"
#include "framework/UtilTime.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/OnboardingPopup.h"
#include "ui/popups/PopupManager.h"
#include "framework/QBDebug.h"

namespace quenbrook::ui {
namespace {

using Screens = core::GameActionManager::GameScreenStateActions;

constexpr const char* kWaitRoutine = "Tutorial";
constexpr const char* kTutorialItem = "tutorial";
constexpr const char* kAudioItem = "audio";
constexpr const char* kGameItem = "game";

vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

engine::Camera* PopupCamera() {
  engine::Handle<PopupManager> popups = PopupManager::Instance();
  return popups && popups->PopupCamera ? popups->PopupCamera->camera() : nullptr;
}

}  // namespace

// --- lifecycle ---

void TutorialManager::Awake() {
  RegisterInstance();
  // Read before a highlight can change the depth; ShowFadedBG restores this value.
  if (FadeoutTexture) fadeDepth_ = FadeoutTexture->depth();
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  if (CutoutButton) {
    // Kept apart from CutoutButton so that OnDestroy removes the tap from the object it was added
    // to, even if the field points elsewhere by then.
    cutoutTapSource_ = CutoutButton;
    cutoutTap_ = engine::ui::EventListener::get(*CutoutButton).onClick.add([self](engine::GameObject&) {
      if (self) self->HandleItemTap();
    });
  }
  if (FadeoutTexture) {
    fadeTapSource_ = engine::handleOf(FadeoutTexture->gameObject());
    fadeTap_ = engine::ui::EventListener::get(FadeoutTexture->gameObject()).onClick.add([self](engine::GameObject&) {
      if (self) self->OnFadeBGTap();
    });
  }
  screenActive_ = Screens::OnScreenActive.add([self](const std::string& screen) {
    if (!self) return;
    self->stopAllRoutines();
    self->currentScreen = screen;
    // The step's own screen is passed, not the one that became active; once the checks inside let
    // it through, it replaces the currentScreen set above.
    if (self->CurrentStep) self->CheckAndSetTutorialScreen(self->CurrentStep->Screen(), self->CurrentStep->SubScreen());
  });
  // Leaving the step's screen counts as a tap on the dimming for steps that allow it, so
  // OnFadeBGTap's CanDismiss test still applies.
  screenInactive_ = Screens::OnScreenInActive.add([self](const std::string& screen) {
    if (self && self->CurrentStep && self->CurrentStep->CanMoveToNextStepOnScreenExit() &&
        self->CurrentStep->Screen() == screen)
      self->OnFadeBGTap();
  });
  // Views are matched by game object, so closing an unrelated view leaves the tutorial's popup
  // alone.
  viewClosed_ = core::GameActionManager::UIActions::OnAbstractViewClosed.add([self](engine::Handle<AbstractView> view) {
    if (self && view && self->_popupObj && &view->gameObject() == self->_popupObj.get()) self->TearDownPopup();
  });
  CleanUpUI();
  currentScreen = kNoScreen;
  startRoutine(WaitForPopups(), kWaitRoutine);
}

void TutorialManager::OnDestroy() {
  Screens::OnScreenActive.remove(screenActive_);
  Screens::OnScreenInActive.remove(screenInactive_);
  core::GameActionManager::UIActions::OnAbstractViewClosed.remove(viewClosed_);
  if (cutoutTapSource_) engine::ui::EventListener::get(*cutoutTapSource_).onClick.remove(cutoutTap_);
  if (fadeTapSource_) engine::ui::EventListener::get(*fadeTapSource_).onClick.remove(fadeTap_);
}

engine::Routine TutorialManager::WaitForPopups() {
  while (!PopupManager::Instance()) co_await engine::nextFrame();
  LoadTutorial();
}

// --- the steps ---

int TutorialManager::StoredStep() { return Store().GetIntOrDefault(kStepKey); }

bool TutorialManager::HasCompletedTutorial() const {
  // Before the steps load there is no last step to have reached.
  if (TutorialSteps.empty() || !TutorialSteps.back()) return false;
  // The stored value is the number of a completed step. If the last step is numbered 7, a stored 7
  // ends the tutorial and a stored 6 does not. The list must be in order, since its last entry
  // alone is compared.
  return StoredStep() >= TutorialSteps.back()->StepNumber();
}

void TutorialManager::LoadTutorial() {
  TutorialSteps.clear();
  // Without a configuration the list stays empty, and SetCurrentStep then finds nothing in it to
  // choose.
  if (auto steps = TutorialConfigManager::TutorialConfigs()) TutorialSteps.assign(steps->begin(), steps->end());
  SetCurrentStep();
}

void TutorialManager::SetCurrentStep() {
  // -1 stands for no earlier step. On a first load the check at the end is therefore skipped, and
  // the step waits for a screen event.
  const int old = CurrentStep ? CurrentStep->StepNumber() : -1;
  HideBGTexture();
  // After the last step CurrentStep keeps pointing at it instead of becoming null, which is why
  // HasTutorialToShow tests for completion as well.
  if (HasCompletedTutorial()) return;
  // The successor named by the step itself wins over the stored number, so the flow may depart
  // from list order.
  Step next = _prevStep ? _prevStep->GetNextStep() : nullptr;
  if (!next) {
    const int stored = StoredStep();
    // The number of a completed step serves as the index of the one after it: with steps numbered
    // from 1, a stored 2 picks TutorialSteps[2], which is number 3. If that entry is null, the one
    // before it, TutorialSteps[1], is taken.
    if (stored >= 0 && stored < int(TutorialSteps.size()) && TutorialSteps[size_t(stored)])
      next = TutorialSteps[size_t(stored)];
    else if (stored > 0 && stored < int(TutorialSteps.size()))
      next = TutorialSteps[size_t(stored) - 1];
    else
      next = CurrentStep;
  }
  CurrentStep = next;
  if (!CurrentStep) return;
  // A changed step is offered at once, without waiting for another screen event. An unchanged one
  // is not raised again.
  if (old != -1 && old != CurrentStep->StepNumber()) CheckAndSetTutorialScreen(CurrentStep->Screen(), CurrentStep->SubScreen());
}

// The order matters: progress is stored before SetCurrentStep reads it, and _prevStep is set first
// so that its successor can be asked for. CleanUpUI also empties OnItemTap, so a caller that still
// needs the tap must hold a copy.
void TutorialManager::MarkCurrentStepAsComplete(bool forceIncrement) {
  if (!CurrentStep) return;
  CurrentStep->IsDone = true;
  CleanUpUI();
  IncrementTutorialStep(forceIncrement);
  _prevStep = CurrentStep;
  SetCurrentStep();
}

void TutorialManager::IncrementTutorialStep(bool forceIncrement) {
  // Unless forced, a step whose conditions are unmet leaves the stored number as it was, though
  // the caller still goes on to choose a next step.
  if (!CurrentStep->HasMetConditions() && !forceIncrement) return;
  const int number = CurrentStep->StepNumber();
  Store().SetInt(kStepKey, number);
  QBClientManagedDataManager::Instance().SetClientManagedData(kStepKey, vintor::JsonValue(number));
}

// Without a manager the stored number alone takes effect, at the next load. With one, the value is
// used as a list index: 3 selects TutorialSteps[3], and a value outside the list leaves
// CurrentStep unchanged. No trigger is raised from here.
void TutorialManager::RestoreTutorialStep(int step) {
  Store().SetInt(kStepKey, step);
  engine::Handle<TutorialManager> manager = Instance();
  if (!manager) return;
  Store().SetInt(kStepKey, step);
  if (manager->CurrentStep) manager->_prevStep = manager->CurrentStep;
  if (step >= 0 && step < int(manager->TutorialSteps.size())) manager->CurrentStep = manager->TutorialSteps[size_t(step)];
}

// A stored 0 means the clock has not started. A first call at time 1000 stores 1000 and returns 0;
// a call at 1045 returns 45.
std::int64_t TutorialManager::StepStartWaitDuration() {
  const std::int64_t now = vintor::Util::CurrentUTCTimestamp();
  if (Store().GetLongOrDefault(kStepDoneTimeKey) == 0) Store().SetLong(kStepDoneTimeKey, now);
  return now - Store().GetLongOrDefault(kStepDoneTimeKey);
}

// --- offering a step ---

void TutorialManager::CheckAndSetTutorialScreen(const std::string& screen, SubscreenTypes subscreen) {
  // The two subscreens handled first bypass the screen manager and show-condition checks further
  // down, so they can trigger before the screen manager is up.
  if (subscreen == SubscreenTypes::OnboardingCarousel && screen == "Onboarding") {
    currentScreen = screen;
    if (CurrentStep && !CurrentStep->HasMetConditions()) ShowInGameOnboarding();
    Screens::OnTriggerTutorial.raise(currentScreen);
    return;
  }
  if (subscreen == SubscreenTypes::HomeTab && screen == "Home") {
    currentScreen = screen;
    Screens::OnTriggerTutorial.raise(screen);
    return;
  }
  // Returning here leaves currentScreen as it was. Past this point it is set even if the show
  // conditions then hold the trigger back; WaitToShowTutorial compares against it.
  if (!quenbrook::ScreenManager::Instance().IsUp()) return;
  currentScreen = screen;
  if (CurrentStep && CurrentStep->HasShowConditions() && !CurrentStep->HasMetShowConditions()) return;
  Screens::OnTriggerTutorial.raise(currentScreen);
}

void TutorialManager::ShowInGameOnboarding() {
  // A repeated trigger while the carousel is open must not populate it again from the first page.
  if (!m_ingameOnboarding || m_ingameOnboarding->gameObject().activeInHierarchy()) return;
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  m_ingameOnboarding->Populate(
      PageInfoConfig::GetPages(PageInfoConfig::FTUEType),
      [self] {
        // The profile flag does not depend on this component, so it is set even if the manager has
        // gone.
        PlayerProfile::SetHasSeenOnboarding(true);
        if (self) self->MarkCurrentStepAsComplete(false);
      },
      "party_onboarding_screen", 0, "_next");
}

// More than a query: it can complete the current step and so replace CurrentStep before it
// answers. Callers must read CurrentStep after the call, not before.
bool TutorialManager::HasTutorialToShow(const std::string& screen) {
  if (CurrentStep) {
    // Arriving at Home while the step belongs to Avatar ends that step, whether or not its
    // conditions are met.
    if (screen == "Home" && CurrentStep->Screen() == "Avatar")
      MarkCurrentStepAsComplete(false);
    else if (CurrentStep->Screen() == screen && CurrentStep->HasConditions() && CurrentStep->HasMetConditions())
      MarkCurrentStepAsComplete(false);
  }
  // Tested after the completions above, so the answer concerns the step that is current now. If a
  // Home step completes here and the next belongs to Avatar, Home gets false.
  if (HasCompletedTutorial() || !CurrentStep) return false;
  if (CurrentStep->Screen() != screen) return false;
  // A step that may not be shown is passed over; its number is stored only if its completion
  // conditions are met.
  if (CurrentStep->HasShowConditions() && !CurrentStep->HasMetShowConditions()) {
    MarkCurrentStepAsComplete(false);
    return false;
  }
  return true;
}

void TutorialManager::ShowTutorial(const std::string& screen, const HighlightRequest& onTutObjectToHighlightSet) {
  if (!HasTutorialToShow(screen) || CurrentStep->Screen() != screen) return;
  if (CurrentStep->ShowOverlay()) {
    // A repeated trigger replaces the pending offer, so two waits cannot both open an overlay.
    stopRoutine(kWaitRoutine);
    startRoutine(WaitToShowTutorial(onTutObjectToHighlightSet), kWaitRoutine);
    return;
  }
  // Without an overlay the item is still asked for, but the answer goes to Select, which completes
  // the step straight away.
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  if (onTutObjectToHighlightSet)
    onTutObjectToHighlightSet(CurrentStep->Item(), [self](engine::Transform* t, engine::Vector3 a, int w, int h,
                                                          std::function<void()> tap) {
      if (self) self->Select(t, a, w, h, std::move(tap));
    });
}

engine::Routine TutorialManager::WaitToShowTutorial(HighlightRequest request) {
  // Held across the wait so that a change of step can be noticed afterwards. CurrentStep must not
  // be null here; ShowTutorial has checked it.
  const Step step = CurrentStep;
  co_await engine::waitSeconds(step->StartDelay());
  // The offer lapses if, during the delay, another step became current, the screen changed or the
  // step was completed.
  if (step->Item().empty() || step != CurrentStep) co_return;
  if (step->Screen() != currentScreen || !request || step->IsStepComplete()) co_return;
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  request(step->Item(), [self](engine::Transform* t, engine::Vector3 a, int w, int h, std::function<void()> tap) {
    if (self && t) self->ShowOverlayForGameItem(t, a, w, h, std::move(tap));
  });
}

void TutorialManager::Select(engine::Transform*, engine::Vector3, int, int, std::function<void()> onTapItem) {
  if (!CurrentStep) return;
  // Read before the step is completed, because completion can move CurrentStep on. LogFTUE comes
  // first for the same reason.
  const bool automatic = CurrentStep->ShouldAutoClick() && CurrentStep->CanClickItem();
  LogFTUE();
  // Cleared before completion, since offering the next step may set currentScreen again; clearing
  // it afterwards would wipe that value and stop the delayed offer.
  currentScreen = kNoScreen;
  MarkCurrentStepAsComplete(false);
  if (automatic && onTapItem) onTapItem();
}

// --- the overlay ---

bool TutorialManager::isGameTile() const {
  const std::string item = CurrentStepItem();
  return StartsWith(item, TutorialConfig::GameIdPrefix) || item == kGameItem;
}

void TutorialManager::ShowOverlayForGameItem(engine::Transform* target, engine::Vector3 toolTipPos, int width,
                                             int height, std::function<void()> onTapItem) {
  if (!CutoutTexture || !CurrentStep || !target) return;
  const std::string item = CurrentStep->Item();
  const bool game = isGameTile();
  LogShownFTUE();
  // Extra height is for ordinary items. The tutorial item, tiles named by the id prefix and steps
  // on the home tab are framed at their exact size.
  const bool padded = item != kTutorialItem && !StartsWith(item, TutorialConfig::GameIdPrefix) &&
                      CurrentStep->SubScreen() != SubscreenTypes::HomeTab;
  // Must precede the hole and the anchor below, as both are worked out from the cut-out's place.
  UpdateCutout(*target, width, height, padded, game ? kGameTileRounding : float(CurrentStep->CutoutRoundEdgeAmount()));
  // The audio item gets full dimming with no hole or tap button. The cut-out is still positioned,
  // because the message is attached to it.
  ShowCutout(item != kAudioItem);
  ShowFadedBG();
  CutFadeAroundCutout(item != kAudioItem);
  // The tooltip point is converted to the cut-out's own space and the step's offsets are added
  // there: (10, -40) with offsets 0 and 25 gives (10, -15).
  engine::Vector3 anchor = CutoutTexture->transform().inverseTransformPoint(toolTipPos);
  anchor += engine::Vector3{CurrentStep->OffsetX(), CurrentStep->OffsetY(), 0};
  if (CurrentStep->HasTemplate())
    SetUpPopup(CurrentStep->PopupTemplate());
  else
    ShowMessage(anchor);
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  // Logged ahead of the item's action, which may complete the step and make another one current.
  OnItemTap = [self, onTapItem] {
    if (self) self->LogFTUE();
    if (onTapItem) onTapItem();
  };
  if (CurrentStep->HighlightChild())
    ShowBGTextureBelow(*target, game);
  else
    HideBGTexture();
  SetPanelSort();
}

// Works from a bare position, so there is no pivot to copy, no mapping between cameras and no
// highlighted child. A template popup is not used either: the step's message is shown directly.
void TutorialManager::ShowOverlayForGameItem(engine::Vector3 worldPos, engine::Vector3 toolTipPos, int width, int height,
                                             std::function<void()> onTapItem) {
  if (!CutoutTexture || !CurrentStep) return;
  const std::string item = CurrentStep->Item();
  LogShownFTUE();
  const bool padded = item != kTutorialItem && !StartsWith(item, TutorialConfig::GameIdPrefix);
  CutoutTexture->setRound(isGameTile() ? kGameTileRounding : 0);
  CutoutTexture->setSize(width, height + (padded ? int(heightPadding) : 0));
  // Only x and y come from the caller; the cut-out keeps its own z.
  CutoutTexture->transform().setPosition({worldPos.x, worldPos.y, CutoutTexture->transform().position().z});
  ShowCutout(true);
  ShowFadedBG();
  CutFadeAroundCutout(true);
  engine::Vector3 anchor = CutoutTexture->transform().inverseTransformPoint(toolTipPos);
  anchor += engine::Vector3{CurrentStep->OffsetX(), CurrentStep->OffsetY(), 0};
  ShowMessage(anchor);
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  OnItemTap = [self, onTapItem] {
    if (self) self->LogFTUE();
    if (onTapItem) onTapItem();
  };
}

void TutorialManager::UpdateCutout(engine::Transform& target, int width, int height, bool padded, float rounding) {
  CutoutTexture->setRound(rounding);
  // Padding is added to the height alone: with a heightPadding of 20, a 300 by 100 target gets a
  // 300 by 120 cut-out.
  CutoutTexture->setSize(width, height + (padded ? int(heightPadding) : 0));
  // With the same pivot, equal positions make the edges line up. A centred cut-out on a target
  // pivoted at its left edge would sit half a width off.
  if (engine::Handle<engine::ui::Widget> widget = target.gameObject().getComponent<engine::ui::Widget>())
    CutoutTexture->setPivot(widget->pivot());
  engine::Transform& cutout = CutoutTexture->transform();
  // When different cameras draw the two layers, one world position can appear at two places on
  // screen, so the point is mapped from one camera to the other.
  const engine::Camera* targetCamera = engine::Camera::forLayer(target.gameObject().layer());
  const engine::Camera* ownCamera = engine::Camera::forLayer(cutout.gameObject().layer());
  if (targetCamera && ownCamera && targetCamera != ownCamera)
    engine::ui::placeOver(cutout, target.position(), *targetCamera, *ownCamera);
  else
    cutout.setPosition(target.position());
  // The cut-out keeps the z of its layer: taps are cast from the camera's plane, so lifting it
  // towards the camera would put it behind the rays; the tutorial panel's depth draws it on top.
  if (CurrentStepItem() == kOnlineFriendsItem) {
    // For this item the target's x is ignored and the cut-out sits at x 0 of its parent.
    engine::Vector3 local = cutout.localPosition();
    local.x = 0;
    cutout.setLocalPosition(local);
  }
}

// The tap button follows the visible cut-out, so no tap area is left behind when the cut-out is
// hidden.
void TutorialManager::ShowCutout(bool shown) {
  if (CutoutTexture) CutoutTexture->gameObject().setActive(shown);
  if (CutoutButton) CutoutButton->setActive(shown);
}

void TutorialManager::CutFadeAroundCutout(bool cut) {
  if (!FadeoutTexture) return;
  if (!cut || !CutoutTexture) return FadeoutTexture->setHole(std::nullopt);
  // Two opposite corners fix the rectangle, and min and max order them: (120, 40) and (-80, -60)
  // give x from -80 to 120 and y from -60 to 40.
  const engine::ui::Corners corners = CutoutTexture->worldCorners();
  const engine::Transform& fade = FadeoutTexture->transform();
  const engine::Vector3 a = fade.inverseTransformPoint(corners[0]), b = fade.inverseTransformPoint(corners[2]);
  FadeoutTexture->setHole(
      engine::Rect::minMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
}

void TutorialManager::ShowFadedBG() {
  if (!FadeoutTexture) return;
  FadeoutTexture->transform().setParent(&transform(), true);
  // Back at the depth the layer gave it (a highlight moves it beside its item): widget depth
  // orders across panels, so that, not 0, keeps the dimming over the screen it points into.
  FadeoutTexture->setDepth(fadeDepth_);
  FadeoutTexture->gameObject().setActive(true);
}

void TutorialManager::ShowMessage(engine::Vector3 anchor) {
  if (!MsgLabel || !CallOut || !CurrentStep) return;
  const std::string message = CurrentStep->Message();
  if (message.empty()) return;
  // The anchor is in the cut-out's local space, so the callout has to be its child for the offset
  // to hold.
  CallOut->transform().setParent(&CutoutTexture->transform(), false);
  const bool lively = CurrentStep->Item() != kTutorialItem;
  engine::Camera* camera = PopupCamera();
  CallOut->ShowToolTip(message, CurrentStep->MsgDirection(), anchor, engine::Handle<engine::ui::Widget>(CutoutTexture),
                       camera ? engine::handleOf(*camera) : engine::Handle<engine::Camera>{}, kFadeSeconds, kFadeDelay,
                       lively, lively);
}

void TutorialManager::HighlightItem(engine::GameObject* item, std::function<void()> onTapItem) {
  if (!item || !CurrentStep) return;
  engine::Handle<engine::ui::Widget> widget = item->getComponent<engine::ui::Widget>();
  CutFadeAroundCutout(false);  // the item is lifted over the dimming instead
  if (FadeoutTexture) {
    FadeoutTexture->gameObject().setActive(true);
    FadeoutTexture->transform().setParent(item->transform().parent(), true);
    // The dimming goes five below the item's depth, so the item stays bright above it: depth 12
    // puts it at 7, and an item without a widget puts it at -5.
    FadeoutTexture->setDepth((widget ? widget->depth() : 0) - 5);
  }
  if (MsgLabel && CallOut && widget && !CurrentStep->Message().empty()) {
    CallOut->transform().setParent(&item->transform(), false);
    CallOut->ShowToolTip(CurrentStep->Message(), CurrentStep->MsgDirection(),
                         {CurrentStep->OffsetX(), CurrentStep->OffsetY(), 0}, widget, {}, kFadeSeconds, kFadeDelay,
                         true, true);
  }
  // Stored as given: unlike the overlay paths, this one does not add a LogFTUE call to the tap.
  OnItemTap = std::move(onTapItem);
}

// Can be called repeatedly and with parts of the overlay unset. The template popup is left alone;
// TearDownPopup handles that.
void TutorialManager::CleanUpUI() {
  OnItemTap = nullptr;
  if (CallOut) CallOut->Hide();
  if (FadeoutTexture) FadeoutTexture->gameObject().setActive(false);
  ShowCutout(false);
  CutFadeAroundCutout(false);
}

void TutorialManager::SetPanelSort() {
  if (!m_TutorialPanel || !CurrentStep) return;
  // Zero and negative values both become 0: 30 stays 30, -2 becomes 0.
  const int sort = CurrentStep->PanelSort();
  m_TutorialPanel->sortingOrder = sort > 0 ? sort : 0;
}

// --- the background under a highlighted child ---

void TutorialManager::ShowBGTextureBelow(engine::Transform& item, bool isGame) {
  // Copied from the template on first use and then reused; HideBGTexture detaches and deactivates
  // it without destroying it.
  if (!_highlightBGTex) {
    if (!BGTexTemplate) return;
    engine::Handle<engine::GameObject> copy = engine::instantiate(*BGTexTemplate);
    _highlightBGTex = copy ? copy->getComponent<widgets::RoundUITexture>() : nullptr;
    if (!_highlightBGTex) return;
  }
  engine::GameObject& bg = _highlightBGTex->gameObject();
  bg.setActive(true);
  // The step's screen, else the item's own widget on the home tab, else where the dimmed
  // background lies.
  engine::Transform* parent = nullptr;
  if (CurrentStep->SubScreen() == SubscreenTypes::HomeTab) {
    parent = &item;
    vintor::QBDebug::Log("itemParentWiget:" + item.gameObject().name());
  } else if (FadeoutTexture) {
    parent = FadeoutTexture->transform().parent();
  }
  bg.transform().setParent(parent, false);
  // On the item's layer, so that the camera for that layer draws both.
  bg.setLayer(item.gameObject().layer());
  if (engine::Handle<engine::ui::Widget> widget = item.gameObject().getComponent<engine::ui::Widget>())
    _highlightBGTex->setPivot(widget->pivot());
  _highlightBGTex->setRound(isGame ? kGameTileRounding : float(CurrentStep->CutoutRoundEdgeAmount()));
  bg.transform().setLocalScale({1, 1, 1});
  // The size comes from the cut-out, so UpdateCutout must already have run for this step.
  if (CutoutTexture) _highlightBGTex->setSize(CutoutTexture->width(), CutoutTexture->height());
  _highlightBGTex->setDepth(1);
  // Set after the change of parent, which could otherwise move it off the item.
  bg.transform().setPosition(item.position());
  if (CurrentStepItem() == kOnlineFriendsItem) {
    engine::Vector3 local = bg.transform().localPosition();
    local.x = 0;
    bg.transform().setLocalPosition(local);
  }
}

void TutorialManager::HideBGTexture() {
  if (!_highlightBGTex) return;
  // Detached because the parent may be the highlighted item itself, which can go away before the
  // next use.
  _highlightBGTex->transform().setParent(nullptr, true);
  _highlightBGTex->gameObject().setActive(false);
}

// --- the template popup ---

void TutorialManager::SetUpPopup(const std::string& templatePath) {
  // The same template already on screen is kept, not spawned again.
  if (_popupObj && popupTemplate_ == templatePath) return;
  if (_popupObj) {
    // Looked up before TearDownPopup clears _popupObj, as the template is found through the
    // spawned object.
    const engine::Handle<engine::GameObject> old = vintor::ScenePool::GetTemplateForSpawnedObject(_popupObj);
    TearDownPopup();
    if (old) vintor::ScenePool::DestroyPooled(old);
  }
  engine::Transform* parent = FadeoutTexture ? FadeoutTexture->transform().parent() : &transform();
  _popupObj = vintor::ScenePool::Spawn(templatePath, templatePath, parent);
  if (!_popupObj) return;
  // Recorded once there is an object, and cleared together with it in TearDownPopup, so the path
  // describes the popup now held.
  popupTemplate_ = templatePath;
  _popupObj->transform().setLocalScale({1, 1, 1});
  engine::Handle<AbstractView> view = _popupObj->getComponent<AbstractView>();
  if (view && FadeoutTexture) view->SetParentDimensions(FadeoutTexture->width(), FadeoutTexture->height());
  std::shared_ptr<OnboardPopupInfo> info = CurrentStep->HasPopupInfo() ? CurrentStep->PopupInfo() : nullptr;
  engine::Handle<OnboardingPopup> popup = _popupObj->getComponent<OnboardingPopup>();
  // Without popup information or an OnboardingPopup component the object is shown as a plain view,
  // and the completing callback below is not attached.
  if (!info || !popup) {
    if (view) view->Show();
    return;
  }
  const engine::Handle<TutorialManager> self = engine::handleOf(*this);
  popup->ShowPopup(CutoutTexture ? &CutoutTexture->transform() : nullptr,
                   static_cast<screens::DisplayDirection>(info->PopupDisplayDirection()),
                   info->Offset() ? info->Offset()->ToVector3() : engine::Vector3{}, info->Header(),
                   info->Description(), info->Button(), false, nullptr,
                   [self] {
                     if (!self || !self->CurrentStep) return;
                     const Step step = self->CurrentStep;
                     if (!step->LogStepName().empty())
                       GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(
                           QBConstants::PlatformAppName, step->LogStepName(), step->LogParamDictionary());
                     self->MarkCurrentStepAsComplete(false);
                     // Raised after completion, so the screen passed on is that of the step now
                     // current, and TutorialHandler can offer that step.
                     Screens::OnTutorialStepDone.raise(self->CurrentStepScreen());
                   },
                   nullptr);
}

void TutorialManager::TearDownPopup() {
  // Back to its pool: a forgotten popup is otherwise lost with every replacement.
  if (_popupObj && vintor::ScenePool::IsSpawned(_popupObj)) vintor::ScenePool::Recycle(_popupObj);
  _popupObj = nullptr;
  popupTemplate_.clear();
}

// --- taps ---

void TutorialManager::HandleItemTap() {
  vintor::QBDebug::Log("HandleItemTap");
  if (!OnItemTap || !CurrentStep || !CurrentStep->CanClickItem()) return;
  // Copied because the action may complete the step itself, and CleanUpUI would then empty
  // OnItemTap while it is still running.
  const auto tap = OnItemTap;
  tap();
  MarkCurrentStepAsComplete(false);
}

void TutorialManager::OnFadeBGTap() {
  if (!CurrentStep || !CurrentStep->CanDismiss()) return;
  stopAllRoutines();
  LogFTUESkip();
  currentScreen = kNoScreen;
  // Forced, so a dismissed step is stored as done even with its conditions unmet and does not
  // return at the next load. The skip is logged above, while CurrentStep is still the dismissed
  // one.
  MarkCurrentStepAsComplete(true);
}

// Cancels pending waits and records the new screen, but does not offer a step as the
// OnScreenActive callback does.
void TutorialManager::HandleScreenChange(ScreenType screen) {
  stopAllRoutines();
  currentScreen = ScreenTypeName(screen);
}

// --- the registered items ---

void TutorialManager::AddToActionableItem(const std::shared_ptr<ActionableItem>& item) {
  engine::Handle<TutorialManager> manager = Instance();
  if (!manager || !item) return;
  auto& items = manager->actionableItems;
  // Pointers are compared, not keys. An item refreshed by its handler keeps its place in the list,
  // and with it its precedence in GetItem.
  auto at = std::find(items.begin(), items.end(), item);
  if (at == items.end())
    items.push_back(item);
  else
    *at = item;
}

void TutorialManager::RemoveActionableItem(const std::shared_ptr<ActionableItem>& item) {
  if (engine::Handle<TutorialManager> manager = Instance()) std::erase(manager->actionableItems, item);
}

std::shared_ptr<ActionableItem> TutorialManager::GetItem(const std::string& key) {
  engine::Handle<TutorialManager> manager = Instance();
  if (!manager) return nullptr;
  for (const auto& item : manager->actionableItems)
    if (item && item->key == key) return item;
  return nullptr;
}

std::shared_ptr<ActionableItem> TutorialManager::GetFirstGameItem() {
  engine::Handle<TutorialManager> manager = Instance();
  if (!manager) return nullptr;
  // First means earliest registered, which need not be the first tile on screen.
  for (const auto& item : manager->actionableItems)
    if (item && item->IsGame) return item;
  return nullptr;
}

// --- analytics ---

void TutorialManager::LogFTUE() const {
  // Reports whichever step is current, so callers log before they complete it.
  if (!CurrentStep || !CurrentStep->ShouldLog()) return;
  GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, CurrentStep->LogStepNumber(),
                                                CurrentStep->LogStepName(), QBConstants::ftue_version,
                                                CurrentStep->LogParamDictionary());
}

void TutorialManager::LogFTUESkip() const {
  if (!CurrentStep || !CurrentStep->ShouldLog()) return;
  GameAnalyticsEventTracker::Instance().LogFTUESkip(QBConstants::PlatformAppName, CurrentStep->LogStepNumber(),
                                                    CurrentStep->LogStepName(), QBConstants::ftue_version,
                                                    CurrentStep->LogParamDictionary());
}

void TutorialManager::LogShownFTUE() const {
  // The display of a step has its own number and name, sent without parameters, so one step can be
  // reported both when shown and when tapped.
  if (!CurrentStep || !CurrentStep->HasPreLog()) return;
  GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, CurrentStep->PreLogStepNum(),
                                                CurrentStep->PreLogStepName(), QBConstants::ftue_version, nullptr);
}

}  // namespace quenbrook::ui
