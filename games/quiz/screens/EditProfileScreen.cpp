/*
 * Lets the player change the profile name, and draws an input field's text as typed characters
 * followed by blanks. In UIEditProfile, ShowScreen loads the current name, OnNameChange switches
 * Save on once the field differs from mPlayerName, and Save hands the name to the profile manager,
 * whose answer leads back through OnProfileUpdated. UIInputWhiteWBlank rebuilds its label when its
 * field changes and then passes the event to its hook.
 */
#include "games/quiz/screens/EditProfileScreen.h"

#include "engine/Collider.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/ScreenKeys.h"

namespace jollivo::bekora {

namespace {

void SetCollider(const engine::Handle<engine::ui::InputField>& input, bool enabled) {
  if (!input) return;
  if (engine::Handle<engine::BoxCollider> box = input->gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(enabled);
}

// The characters of UTF-8 text, one code point each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE2 starts a character of three bytes. Text cut off inside
    // its last character is no overrun, as substr stops at the end.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

void UIEditProfile::Start() {
  for (const engine::Handle<engine::GameObject>& key : {_BackKey.sceneObject(), _SaveBtn ? engine::handleOf(_SaveBtn->gameObject()) : nullptr})
    taps_.Add(key, [this, key] { OnClick(key); });
  if (_NameInput) {
    // The ids are kept because the handlers hold this and OnDestroy has to remove them.
    submitted_ = _NameInput->onSubmit.add([this](const std::string&) { OnNameChange(); });
    changed_ = _NameInput->onChange.add([this](const std::string&) { OnNameChange(); });
  }
}

void UIEditProfile::OnDestroy() {
  taps_.Clear();
  if (!_NameInput) return;
  _NameInput->onSubmit.remove(submitted_);
  _NameInput->onChange.remove(changed_);
}

void UIEditProfile::ShowScreen() {
  engine::assertMainThread("UIEditProfile::ShowScreen");
  // A save hid Back; every show starts from the screen's own state again.
  _BackKey.SetActive(true);
  if (_NameInput) {
    _NameInput->setFocus(true);
    _NameInput->submitOnUnselect = true;
    SetCollider(_NameInput, true);
    _NameInput->setValue("");
    _NameInput->validation = engine::ui::InputField::Validation::Name;
  }
  if (_Profile && _ProfileManager) _Profile->Init(_ProfileManager->MyProfileData, _ProfileManager, false);
  if (_SaveBtn) _SaveBtn->setIsEnabled(false);
  const std::string name = _ProfileManager ? _ProfileManager->pUserName() : std::string();
  // Set before the field gets the name, so a change raised by that write finds no difference and
  // leaves Save off.
  mPlayerName = name;
  if (name.empty()) {
    // A player without a name gets no Back key, and the field stays focused for typing one.
    _BackKey.SetActive(false);
    return;
  }
  if (_NameInput) {
    _NameInput->setFocus(false);
    _NameInput->setValue(name);
  }
}

void UIEditProfile::OnNameChange() {
  vintor::QBDebug::Log("on name Change");
  if (!_NameInput) return;
  // An emptied field takes back the last name, so an empty text doesn't count as a change.
  if (_NameInput->value().empty()) _NameInput->setValue(mPlayerName);
  if (_NameInput->value() != mPlayerName && _SaveBtn) _SaveBtn->setIsEnabled(true);
}

void UIEditProfile::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("UIEditProfile::OnClick");
  if (IsKey(_BackKey, tapped)) return ChangeTo(_BackKey);
  if (_SaveBtn && tapped == engine::handleOf(_SaveBtn->gameObject()) && _SaveBtn->isEnabled()) Save();
}

void UIEditProfile::Save() {
  vintor::QBDebug::Log("save profile clicked");
  // Relies on OnClick's check that the button exists. Switched off at once, it makes OnClick
  // ignore a second tap during the save.
  _SaveBtn->setIsEnabled(false);
  _BackKey.SetActive(false);
  mPlayerName = _NameInput ? _NameInput->value() : std::string();
  if (!_ProfileManager) return OnProfileUpdated(false);
  const std::string photo = _Profile && _Profile->pProfileData.Photo ? *_Profile->pProfileData.Photo : _ProfileManager->pPhoto();
  _ProfileManager->SaveProfile(mPlayerName, photo, [this, alive = alive_.Watch()](bool success) {
    // The answer may come after the screen is destroyed, so alive is tested before this is
    // touched.
    if (!alive.Gone()) OnProfileUpdated(success);
  });
}

void UIEditProfile::OnProfileUpdated(bool success) {
  vintor::QBDebug::Log(std::string("Profile updated : ") + (success ? "True" : "False"));
  // Success or failure, the screen is left the way Back leaves it.
  ChangeTo(_BackKey);
}

void UIInputWhiteWBlank::Start() {
  if (Input) {
    submitted_ = Input->onSubmit.add([this](const std::string&) {
      if (OnInputSubmit) OnInputSubmit();
    });
    changed_ = Input->onChange.add([this](const std::string&) {
      UpdateInputLabel();
      if (OnInputChange) OnInputChange();
    });
  }
  ResetInputLabel();
}

void UIInputWhiteWBlank::OnDestroy() {
  if (!Input) return;
  Input->onSubmit.remove(submitted_);
  Input->onChange.remove(changed_);
}

void UIInputWhiteWBlank::AllowEdit(bool allowed) { SetCollider(Input, allowed); }

void UIInputWhiteWBlank::ResetInputLabel() {
  if (InputLabel && !InputLabel->text().empty()) InputLabel->setText("_[-]___");
}

void UIInputWhiteWBlank::UpdateInputLabel() {
  if (InputLabel) InputLabel->setText(Placeholders(inputValue(), Input ? Input->characterLimit : 0));
}

std::string UIInputWhiteWBlank::Placeholders(const std::string& value, int limit) {
  const std::vector<std::string> typed = Characters(value);
  std::string label;
  bool closed = false;
  // Places are counted in characters, not bytes. For "ab" and a limit of 4 the result is
  // "[ffffff]ab_[-]_"; text past the limit is left out.
  for (int i = 0; i < limit; ++i) {
    if (i == 0) label += "[ffffff]";
    if (size_t(i) < typed.size()) {
      label += typed[size_t(i)];
      continue;
    }
    label += "_";
    if (!closed) label += "[-]";
    closed = true;
  }
  return label;
}

}  // namespace jollivo::bekora
