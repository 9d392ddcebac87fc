/*
 * Decides when the feedback alert shows and what closing it stores. The launch counter and the
 * shown flag live in local storage and so outlast the session, while the threshold and the two
 * switches are read from the game settings when the component wakes. An automatic prompt runs
 * through CheckToShowFeedback, ShowFeedback and ShowFeedbackAlert; one the player asks for enters
 * at ShowFeedback and skips the counter test.
 */
#include "ui/popups/FeedbackManager.h"

#include <utility>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "framework/LocalStorage.h"
#include "framework/Utf16.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/ui/PopupScript.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::ui {

void FeedbackManager::Awake() {
  RegisterInstance();
  SetFeedbackParameters();
  // The listener captures this, so OnDestroy has to remove it by the kept id before the component
  // goes away.
  sceneUnloadedId_ = engine::SceneManager::sceneUnloaded().add([this](engine::Scene scene) {
    if (scene.name() != QBConstants::MainScene) return;
    // Held back, not dismissed: the screens it was offered over are gone.
    if (PopupScript* alert = FeedbackAlert.get(); alert && alert->IsActive()) alert->gameObject().setActive(false);
  });
}

void FeedbackManager::OnDestroy() { engine::SceneManager::sceneUnloaded().remove(sceneUnloadedId_); }

void FeedbackManager::SetFeedbackParameters() {
  // 0 stands for not read yet. A frequency already set to something else keeps all three values as
  // they are.
  if (feedbackFreq != 0) return;
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  feedbackFreq = settings->FeedbackFrequency();
  shouldReset = settings->ShouldResetFeedback();
  shouldAutoShow = settings->AutoShowFeedbackPopup();
}

void FeedbackManager::IncrementFeedbackCounter() { SetAutoFeedbackCounter(AutoFeedbackCounter() + 1); }

void FeedbackManager::CheckToShowFeedback() {
  engine::Handle<FeedbackManager> instance = Instance();
  if (!instance) return;
  // With a frequency of 3, counts 0 to 2 show nothing; 3 and above do, as long as the shown flag
  // is unset.
  if (AutoFeedbackCounter() >= instance->feedbackFreq && !HasShownFeedback() && shouldAutoShow) ShowFeedback(true);
}

void FeedbackManager::ShowFeedback(bool isAuto) {
  if (PopupManager::isShowingAlert()) return;
  auto onButtonTap = [](bool tapped) {
    if (!tapped) return;
    engine::Application::openURL(GameSettingsManager::Settings()->WhatsAppFeedbackUrl());
    GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, "FeedBackTap",
                                                                      nullptr);
  };
  // The order matters: the flag is set for both kinds of prompt, then a resetting automatic one
  // clears it again along with the counter. With a frequency of 3 the next automatic prompt then
  // takes three more increments.
  auto onDismiss = [isAuto] {
    SetHasShownFeedback(true);
    engine::Handle<FeedbackManager> instance = Instance();
    if (isAuto && instance && instance->shouldReset) {
      SetAutoFeedbackCounter(0);
      SetHasShownFeedback(false);
    }
  };
  ShowFeedbackAlert(AlertTitle::Feedback(), AlertMessages::Feedback_Msg(), AlertMessages::Feedback_WhatsappSubMsg(),
                    vintor::utf16::ToUpper(ButtonTitle::MessageUs()), std::move(onButtonTap), isAuto,
                    std::move(onDismiss));
}

void FeedbackManager::ShowFeedbackAlert(const std::string& title, const std::string& desc, const std::string& subdesc,
                                        const std::string& btn, std::function<void(bool)> onButtonTap, bool isAuto,
                                        std::function<void()> onDismiss) {
  engine::Handle<FeedbackManager> instance = Instance();
  PopupScript* alert = instance ? instance->FeedbackAlert.get() : nullptr;
  // Without an alert both callbacks are dropped, so the counter and the flag stay unchanged and no
  // open event is logged.
  if (!alert) return;
  if (!isAuto) GameAnalyticsEventTracker::Instance().LogUIOpen(QBConstants::PlatformAppName, "screen", "feedback", "");
  alert->Show(title, desc, subdesc, btn, std::move(onButtonTap), true, std::move(onDismiss), false);
}

std::int32_t FeedbackManager::AutoFeedbackCounter() {
  return vintor::LocalStorage::Instance()->GetIntOrDefault(auto_feedbk_chk_key);
}

void FeedbackManager::SetAutoFeedbackCounter(std::int32_t value) {
  vintor::LocalStorage::Instance()->SetInt(auto_feedbk_chk_key, value);
}

bool FeedbackManager::HasShownFeedback() {
  return vintor::LocalStorage::Instance()->GetBoolOrDefault(auto_feedbk_shwn_key);
}

void FeedbackManager::SetHasShownFeedback(bool value) {
  vintor::LocalStorage::Instance()->SetBool(auto_feedbk_shwn_key, value);
}

}  // namespace quenbrook::ui
