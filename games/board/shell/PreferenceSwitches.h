#pragma once
// The four stored preferences as rows of switches (music, sound, quick chat, taunts), shared by
// the match's pause panel and the menu's settings: each row's picture reads "on_button" or
// "off_button" with its knob at y 30 or -30 and its label "On" or "Off". A tap plays the tap
// sound, stores the inverted flag and slides the knob over 0.1 s; the music row starts or stops
// the menu music at once (it starts only when not already playing).
//
//   AddPreferenceRows(*panel, switches, 195, 125, kDepth);   // switches: this screen's vector
// Main thread only.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::dicequest {

struct PreferenceSwitch {
  static constexpr const char* sOn = "on_button";
  static constexpr const char* sOff = "off_button";
  static constexpr float kKnobOn = 30, kKnobOff = -30;

  std::function<bool()> read;
  std::function<void(bool)> write;
  engine::Handle<engine::ui::Label> label;
  engine::Handle<engine::ui::Sprite> icon;
  engine::Handle<engine::GameObject> knob;
  bool music = false;
};

// Fills `into` with the four rows ("Music", "Sound", "Chat", "Taunt" under `panel`, from y `top`
// down by `step`) and wires each row's tap to its entry; `into` must not change size afterwards.
void AddPreferenceRows(engine::GameObject& panel, std::vector<PreferenceSwitch>& into, float top, float step, int depth);
// The stored flag's picture, label and knob; the knob slides over `seconds`, at once for 0.
void ShowPreference(PreferenceSwitch& toggle, float seconds);
void TogglePreference(PreferenceSwitch& toggle);

}  // namespace jollivo::dicequest
