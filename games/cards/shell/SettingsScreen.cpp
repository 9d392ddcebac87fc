/*
 * Keeps two toggles and the stored profile switches in step. Start hooks both toggles to
 * ChangeSettings; OnEnable copies profile to toggles, ChangeSettings copies toggles to profile,
 * and showing_ keeps the first copy from triggering the second.
 */
#include "games/cards/shell/SettingsScreen.h"

#include "games/cards/shell/ProfileManager.h"

namespace jollivo::cards {

void SettingsScreen::Start() {
  for (const engine::Handle<engine::ui::Toggle>& toggle : {sfx, vibration})
    if (toggle)
      toggle->onChange.add([self = engine::Handle<SettingsScreen>(this)](bool) {
        if (self) self->ChangeSettings();
      });
}

void SettingsScreen::OnEnable() {
  engine::Handle<Tullimo::ProfileManager> profile = Tullimo::ProfileManager::Instance();
  if (!sfx || !vibration || !profile) return;
  const bool sound = profile->SFX(), vibrate = profile->Vibration();
  // Both stored values are read before this point, and the flag is up while the toggles are set,
  // so a change callback raised by setValue returns early from ChangeSettings.
  showing_ = true;
  sfx->setValue(sound);
  vibration->setValue(vibrate);
  showing_ = false;
}

void SettingsScreen::ChangeSettings() {
  engine::Handle<Tullimo::ProfileManager> profile = Tullimo::ProfileManager::Instance();
  if (showing_ || !sfx || !vibration || !profile) return;
  profile->SFX(sfx->value());
  profile->Vibration(vibration->value());
}

}  // namespace jollivo::cards
