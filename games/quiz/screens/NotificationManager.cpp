/*
 * Shows one alert at a time on a panel that is hidden by alpha alone. ShowNotification fills and
 * colours the panel, then leaves it up or starts the fade routine; OK hides it at once. The quit
 * screen's two keys are wired here as well.
 */
#include "games/quiz/screens/NotificationManager.h"

#include "engine/Application.h"
#include "engine/Threads.h"

namespace jollivo::bekora {

namespace {

constexpr float kFadeStep = 0.05f;  // of alpha, each frame of the fade

void Paint(const engine::Handle<engine::ui::Sprite>& sprite, engine::Color color) {
  if (sprite) sprite->setColor(color);
}

}  // namespace

void NotificationManager::Start() {
  // An alpha of 0 does not switch the button off, so it is deactivated separately until an alert
  // comes.
  if (_OkayButton) _OkayButton->gameObject().setActive(false);
  if (_OkayButton) okay_.Add(engine::handleOf(_OkayButton->gameObject()), [this] { OnOkayTap(); });
}

void NotificationManager::ShowNotification(const AlertScreenMessages& alert, float time) {
  engine::assertMainThread("NotificationManager::ShowNotification");
  if (InGameQuitScreen && InGameQuitScreen->gameObject().activeSelf()) InGameQuitScreen->gameObject().setActive(false);
  if (_OkayButton) _OkayButton->gameObject().setActive(true);
  if (_Header) _Header->setText(alert._Header);
  if (_Message) _Message->setText(alert._Text);
  const engine::Color background = alert._BGColor;
  Paint(_BGSprite, background);
  // A background of (1, 0.6, 0.2) gives cubes of (0.85, 0.51, 0.17); their alpha is 0.5 whatever
  // the background's is.
  const engine::Color cube{background.r * 0.85f, background.g * 0.85f, background.b * 0.85f, 0.5f};
  for (const auto& sprite : _BGCubes) Paint(sprite, cube);
  for (const auto& sprite : {_ButtonSprite, _ButtonRightSprite, _ButtonLeftSprite}) Paint(sprite, alert._ButtonColor);
  pUIWidget().setAlpha(1);
  // A countdown left from the previous alert would otherwise fade this one too early.
  stopRoutine("fade");
  if (time != 0) startRoutine(FadeAfter(time), "fade");
}

engine::Routine NotificationManager::FadeAfter(float time) {
  co_await engine::waitSeconds(time);
  // From full alpha this takes about 20 frames, so its length depends on the frame rate.
  while (pUIWidget().alpha() > 0) {
    pUIWidget().setAlpha(std::max(0.f, pUIWidget().alpha() - kFadeStep));
    co_await engine::nextFrame();
  }
}

void NotificationManager::OnOkayTap() {
  // A fade still waiting needs no stop: at alpha 0 its loop ends at once.
  pUIWidget().setAlpha(0);
  if (_OkayButton) _OkayButton->gameObject().setActive(false);
}

void QuitScreenScript::Start() {
  if (m_YesButton) taps_.Add(engine::handleOf(m_YesButton->gameObject()), [] { engine::Application::quit(); });
  if (m_NoButton) taps_.Add(engine::handleOf(m_NoButton->gameObject()), [this] { gameObject().setActive(false); });
}

}  // namespace jollivo::bekora
