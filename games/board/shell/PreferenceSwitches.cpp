/*
 * Builds the rows of preference switches and keeps picture, label and knob in step with the stored
 * flags. Each entry carries a pair of PlayerProfile functions, so showing and toggling need not
 * know which preference they handle. AddPreferenceRows leaves a neutral picture; the caller must
 * run ShowPreference on the entries to display the stored state.
 */
#include "games/board/shell/PreferenceSwitches.h"

#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

void AddPreferenceRows(engine::GameObject& panel, std::vector<PreferenceSwitch>& into, float top, float step, int depth) {
  struct Flag {
    const char* name;
    bool (*read)();
    void (*write)(bool);
  };
  // Getter and setter share one name; the type of the Flag member picks the overload.
  const Flag flags[] = {{"Music", &PlayerProfile::IsMusic, &PlayerProfile::IsMusic},
                        {"Sound", &PlayerProfile::IsSound, &PlayerProfile::IsSound},
                        {"Chat", &PlayerProfile::IsChat, &PlayerProfile::IsChat},
                        {"Taunt", &PlayerProfile::IsTaunt, &PlayerProfile::IsTaunt}};
  float y = top;
  for (const Flag& flag : flags) {
    engine::Handle<engine::GameObject> row = engine::GameObject::create(flag.name, panel);
    // With top 195 and step 125 the rows lie at y 195, 70, -55 and -180.
    row->transform().setLocalPosition({0, y, 0});
    y -= step;
    MenuLabel(*row, "Name", flag.name, {-140, 0, 0}, 34, depth + 3);
    PreferenceSwitch toggle;
    toggle.read = flag.read;
    toggle.write = flag.write;
    // True for the first row alone, so "Music" must stay first in flags and `into` must start
    // empty.
    toggle.music = into.empty();
    toggle.icon = common::MakeTappable("Toggle", *row, PreferenceSwitch::sOn, 60, 104, {100, 0, 0}, depth + 2);
    toggle.knob = engine::Handle<engine::GameObject>(
        &common::MakeSprite("Knob", toggle.icon->gameObject(), "dq_knob", 44, 44, {}, depth + 3)->gameObject());
    toggle.label = MenuLabel(*row, "State", "", {190, 0, 0}, 30, depth + 3);
    into.push_back(std::move(toggle));
  }
  // Wired after the last push_back, and by index, because a growing vector moves its entries. The
  // handler keeps a reference to `into`, which must outlive the buttons.
  for (size_t i = 0; i < into.size(); ++i)
    into[i].icon->gameObject().addComponent<engine::ui::Button>()->onClick.add([&into, i] { TogglePreference(into[i]); });
}

void ShowPreference(PreferenceSwitch& toggle, float seconds) {
  const bool on = toggle.read();
  toggle.label->setText(on ? "On" : "Off");
  toggle.icon->setSpriteName(on ? PreferenceSwitch::sOn : PreferenceSwitch::sOff);
  const engine::Vector3 at{0, on ? PreferenceSwitch::kKnobOn : PreferenceSwitch::kKnobOff, 0};
  if (seconds <= 0) toggle.knob->transform().setLocalPosition(at);
  else engine::ui::PositionTween::begin(*toggle.knob, seconds, at);
}

void TogglePreference(PreferenceSwitch& toggle) {
  PlayTapSound();
  const bool on = !toggle.read();
  // Stored before showing, since ShowPreference reads the flag again: from on, false is written
  // and the knob slides from 30 to -30.
  toggle.write(on);
  ShowPreference(toggle, 0.1f);
  // The music switch is heard at once.
  if (!toggle.music) return;
  // Without a game manager the flag is still stored and shown; just the music call is skipped.
  if (auto host = DQ_GameManager::Instance()) {
    if (on) host->StartMenuMusic();
    else host->StopMenuMusic();
  }
}

}  // namespace jollivo::dicequest
