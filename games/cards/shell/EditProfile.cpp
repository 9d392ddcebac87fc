/*
 * Drives the profile editing screen: one behaviour labels it and ties the save button to the name
 * box, the other cycles through the avatars. Showing the picker fills the name, settles counter
 * from the stored avatar or a random draw, and then previews it. Both arrows change counter first
 * and finish in Moved, which redraws from it. The current choice lives only in counter.
 */
#include "games/cards/shell/EditProfile.h"

#include <charconv>
#include <string>

#include "engine/Random.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

using engine::Handle;
using Tullimo::GameManager;

void EditProfile::Start() {
  if (name_input && save_btn)
    name_input->onChange.add([self = Handle<EditProfile>(this)](const std::string&) {
      // Handles are tested again at each change, since the screen or its controls may be gone by
      // then.
      if (self && self->name_input && self->save_btn) UIHandler::CheckEmptyInput(self->name_input->gameObject(), *self->save_btn);
    });
  SplitUI();
}

void EditProfile::OnEnable() {
  if (Handle<GameManager> state = GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::EditProfile);
}

void EditProfile::OnExitUI() {
  if (Handle<GameManager> state = GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::MainScreen);
}

void EditProfile::SplitUI() {
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  const bool funniest = splitter && splitter->isFunniest;
  // The funniest-answer game's one word over two lines; the bluff game's two words.
  const std::string first = funniest ? "DROL" : "TULLIMO";
  // The "!" joins only the second branch: without a splitter the labels read "TULLIMO" and
  // "GAME!".
  const std::string second = funniest ? "LIX" : (splitter ? splitter->titleSecondWord : std::string("GAME")) + "!";
  for (const auto& [label, text] : {std::pair{lbl_title_1, first}, std::pair{lbl_title_2, second}}) {
    if (!label) continue;
    label->setText(text);
    label->setFontSize(45);
    label->setColor({1, 1, 1, 1});
  }
}

void ProfilePic::OnDestroy() {
  // Clears the shared handle only if it still names this picker, so a newer one stays registered.
  if (Instance.get() == this) Instance = {};
}

void ProfilePic::OnEnable() {
  setName(Tullimo::ProfileManager::UserName());
  if (Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance()) {
    const std::string stored = store->Avatar();
    int32_t number = 0;
    // The whole text must be a number: "3" sets counter to 3, while "3a", empty or overflowing
    // text leaves it unchanged.
    if (auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
        error == std::errc() && end == stored.data() + stored.size())
      counter = number;
  }
  const bool named = GameManager::FTUEDone();
  if (!named && !pictures.empty()) counter = engine::Random::range(0, int(pictures.size()));
  if (back_btn) back_btn->setActive(named);
  setPicture(counter);
  if (named && save_btn_collider) UIHandler::EnableDisableButton(false, *save_btn_collider);
}

void ProfilePic::Left() {
  // With no pictures, the wrap below would set counter to -1.
  if (pictures.empty()) return;
  counter = counter <= 0 ? int32_t(pictures.size()) - 1 : counter - 1;
  Moved();
}

void ProfilePic::Right() {
  if (pictures.empty()) return;
  counter = counter >= int32_t(pictures.size()) - 1 ? 0 : counter + 1;
  Moved();
}

void ProfilePic::Moved() {
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  if (GameManager::FTUEDone() && save_btn_collider) UIHandler::EnableDisableButton(true, *save_btn_collider);
  setPicture(counter);
}

void ProfilePic::setName(const std::string& name) {
  if (name_input) name_input->setValue(name);
}

void ProfilePic::setPicture(int32_t index) {
  // An index outside the list keeps the picture already shown; counter is not corrected.
  if (!preview || index < 0 || size_t(index) >= pictures.size()) return;
  preview->setTexture(pictures[size_t(index)]);
}

}  // namespace jollivo::cards
