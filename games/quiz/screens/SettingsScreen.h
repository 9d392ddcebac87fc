#pragma once
// The quiz's settings screen and its rate-us pop-up. Settings switches sound effects and
// music (only the preferences: the sound manager reads them each time it plays) and links to
// the app's store page; the pop-up asks for a rating, and a yes opens the same page and keeps
// that the player rated. The store pages are the run's settings (GameConfig).
//
// Guarantees:
// - A toggle's tap sound plays before the switch, so switching sound effects on plays none.
// - The settings screen takes taps whatever its alpha; the pop-up only at a root alpha of 1.
//
//   settings->m_SoundFXButton = toggle;  // its knob in m_Sound_FX_BG, its stroke in m_SoundFX_Line
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class SettingsScreenScript : public GenericScreen {
 public:
  static constexpr const char* kOnSprite = "On_Bg";
  static constexpr const char* kOffSprite = "Off_Bg";

  engine::Handle<engine::GameObject> m_SoundFXButton, m_MusicButton, m_SoundFX_Line, m_Music_Line, m_RateUsButton;
  engine::Handle<engine::ui::Sprite> m_Sound_FX_BG, m_Music_FX_BG;
  ButtonScreenMap _BackKey;

  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override { taps_.Clear(); }

 private:
  static void Draw(bool on, const engine::Handle<engine::ui::Sprite>& knob, const engine::Handle<engine::GameObject>& line);

  quenbrook::home::OverlayTaps taps_;
};

class RateUsPopUpScreen : public GenericScreen {
 public:
  ButtonScreenMap _RateUsKey, _BackKey;

  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { taps_.Clear(); }

 private:
  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
