/*
 * Shows and flips the sound preferences, and leads the player from a rating prompt to a store
 * page. The settings screen redraws both toggles from PlayerProfile on every enable and after each
 * switch, so the profile, not the screen, holds their state. The pop-up ties its alpha and back
 * key to being enabled and disabled, so closing it only takes switching its object off. The banner
 * runs on its own, as a timed routine started by each enable.
 */
#include "games/quiz/screens/SettingsScreen.h"

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/anim/Actions.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {

namespace {

void OpenStorePage(const std::string& url) {
  if (!url.empty()) engine::Application::openURL(url);
}

}  // namespace

void SettingsScreenScript::Start() {
  // Each handler copies its key: the list is a temporary that ends with the loop, so a captured
  // reference would dangle.
  for (const engine::Handle<engine::GameObject>& key : {m_SoundFXButton, m_MusicButton, _BackKey.sceneObject(), m_RateUsButton})
    taps_.Add(key, [this, key] { OnClick(key); });
}

void SettingsScreenScript::OnEnable() {
  GenericScreen::OnEnable();
  Draw(PlayerProfile::SoundFX(), m_Sound_FX_BG, m_SoundFX_Line);
  Draw(PlayerProfile::Music(), m_Music_FX_BG, m_Music_Line);
  if (_RateUsBanner) _RateUsBanner->gameObject().setActive(!PlayerProfile::DidRate());
}

void SettingsScreenScript::Draw(bool on, const engine::Handle<engine::ui::Sprite>& knob, const engine::Handle<engine::GameObject>& line) {
  if (knob) {
    // The knob keeps the size its layout gives it, whatever its art's own size: its art is
    // made as large as the screen draws it.
    knob->setSpriteName(on ? kOnSprite : kOffSprite);
    knob->transform().setLocalPosition(on ? engine::Vector3{30, 5, 0} : engine::Vector3{-30, 0, 0});
  }
  // The stroke marks the off state, so it shows exactly when the knob stands left, at x = -30.
  if (line) line->setActive(!on);
}

void SettingsScreenScript::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("SettingsScreenScript::OnClick");
  // An unset button handle equals an empty one, so without this an empty tap could match a toggle
  // and flip it.
  if (!tapped) return;
  // The tap sounds under the setting as it was: switching effects on makes no sound.
  PlayTap();
  if (tapped == m_SoundFXButton) {
    PlayerProfile::SetSoundFX(!PlayerProfile::SoundFX());
    Draw(PlayerProfile::SoundFX(), m_Sound_FX_BG, m_SoundFX_Line);
  } else if (tapped == m_MusicButton) {
    PlayerProfile::SetMusic(!PlayerProfile::Music());
    Draw(PlayerProfile::Music(), m_Music_FX_BG, m_Music_Line);
  } else if (IsKey(_BackKey, tapped)) {
    FillFrom(_BackKey);
    ChangeTo(_BackKey);
  } else if (tapped == m_RateUsButton) {
    OpenStorePage(GameConfig::Current().AppStoreUrl);
  }
}

void RateUsPopUpScreen::Start() {
  for (const engine::Handle<engine::GameObject>& key : {_RateUsKey.sceneObject(), _BackKey.sceneObject()})
    taps_.Add(key, [this, key] { OnClick(key); });
  _BackKey.SetActive(false);
}

void RateUsPopUpScreen::OnEnable() {
  GenericScreen::OnEnable();
  // OnDisable leaves the alpha at 0 and taps count only at 1, so each enable has to restore it.
  pUIWidget().setAlpha(1);
  _BackKey.SetActive(true);
  quenbrook::analytics::GameAnalyticsManager::LogEvent("Bekora", "qb_bekora_rating_popup_shown");
  ShowScreen();
}

void RateUsPopUpScreen::OnDisable() {
  pUIWidget().setAlpha(0);
  _BackKey.SetActive(false);
  HideScreen();
  GenericScreen::OnDisable();
}

void RateUsPopUpScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("RateUsPopUpScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_RateUsKey, tapped)) {
    quenbrook::analytics::GameAnalyticsManager::LogEvent("Bekora", "qb_bekora_rating_popup_tapped");
    OpenStorePage(GameConfig::Current().AppStoreUrl);
    // The tap itself counts as having rated, whatever the player then does on the store page; from
    // then on the settings screen keeps its banner down.
    PlayerProfile::SetDidRate(true);
    gameObject().setActive(false);
  } else if (IsKey(_BackKey, tapped)) {
    gameObject().setActive(false);
  }
}

void RateUsScreenScript::Start() {
  for (const engine::Handle<engine::GameObject>& key : {m_YevoButton, m_QuibButton})
    if (key) taps_.Add(key, [this, key] { OnClick(key); });
}

void RateUsScreenScript::OnEnable() {
  // A rise still waiting from an earlier enable would otherwise run beside the new one and move
  // the banner a second time.
  stopAllRoutines();
  startRoutine(Rise(), "banner");
}

engine::Routine RateUsScreenScript::Rise() {
  if (!m_RateUsBg) co_return;
  engine::Transform& banner = m_RateUsBg->transform();
  banner.setLocalPosition(kBannerLow);
  co_await engine::waitSeconds(kBannerDelay);
  // The sprite may have gone during the wait, and the transform reference with it, so the handle
  // is asked again before either is used.
  if (!m_RateUsBg) co_return;
  if (m_UIWidget) m_RateUsBg->setSize(m_UIWidget->width(), m_UIWidget->height());
  engine::anim::moveLocal(banner, {0, 0, 0}, kBannerRise);
}

void RateUsScreenScript::Lower() {
  if (m_RateUsBg) engine::anim::moveLocal(m_RateUsBg->transform(), kBannerLow, kBannerFall);
}

void RateUsScreenScript::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("RateUsScreenScript::OnClick");
  if (!tapped || (tapped != m_YevoButton && tapped != m_QuibButton)) return;
  PlayTap();
  if (tapped == m_YevoButton) OpenStorePage(GameConfig::Current().GameStoreUrl);
  Lower();
}

}  // namespace jollivo::bekora
