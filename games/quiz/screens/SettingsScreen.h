#pragma once
// The quiz's settings screen, its rate-us pop-up and its rate-us banner. Settings switches
// sound effects and music (only the preferences: the sound manager reads them each time it
// plays) and links to the app's store page; the pop-up asks for a rating, and a yes opens the
// same page and keeps that the player rated; the banner asks for a rating of the quiz itself.
// The store pages are the run's settings (GameConfig).
//
// Guarantees:
// - A toggle's tap sound plays before the switch, so switching sound effects on plays none.
// - The settings screen takes taps whatever its alpha; the pop-up only at a root alpha of 1.
// - The settings screen brings its banner up on each show until the player has rated.
// - The banner, each time it is enabled, stands kBannerLow under its place, waits
//   kBannerDelay, takes its widget's size and rises over kBannerRise; yes opens the quiz's
//   store page, and either key lowers it again over kBannerFall.
//
//   settings->m_SoundFXButton = toggle;  // its knob in m_Sound_FX_BG, its stroke in m_SoundFX_Line
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RateUsScreenScript;

class SettingsScreenScript : public GenericScreen {
 public:
  static constexpr const char* kOnSprite = "On_Bg";
  static constexpr const char* kOffSprite = "Off_Bg";

  engine::Handle<engine::GameObject> m_SoundFXButton, m_MusicButton, m_SoundFX_Line, m_Music_Line, m_RateUsButton;
  engine::Handle<engine::ui::Sprite> m_Sound_FX_BG, m_Music_FX_BG;
  ButtonScreenMap _BackKey;
  engine::Handle<RateUsScreenScript> _RateUsBanner;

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

// The rate-us banner, a component of the scene (not a screen).
class RateUsScreenScript : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kBannerLow{0, -400, 0};
  static constexpr float kBannerDelay = 1, kBannerRise = 0.5f, kBannerFall = 0.2f;

  engine::Handle<engine::ui::Widget> m_UIWidget;  // whose size the banner takes
  engine::Handle<engine::ui::Sprite> m_RateUsBg;  // the banner
  engine::Handle<engine::GameObject> m_YevoButton, m_QuibButton;

  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override { taps_.Clear(); }

 private:
  engine::Routine Rise();
  void Lower();

  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
