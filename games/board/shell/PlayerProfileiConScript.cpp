/*
 * Runs the two places where the player can rename themselves: the menu's small panel and the
 * fuller profile screen it opens. Both check the typed text, then hand it to SavePlayerName, which
 * asks the backend and stores the name in the app only on success. The reply arrives through a
 * callback, so each screen checks its alive_ watch before touching itself. Neither screen keeps
 * its own copy of the name beyond its label; AppName is read again whenever one is enabled or
 * compares a new name.
 */
#include "games/board/shell/PlayerProfileiConScript.h"

#include "games/board/shell/AvatarScreenScript.h"

#include "base/profile/PlayerProfile.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"

namespace jollivo::dicequest {
namespace {

// An unset name reads as "", so the labels show nothing and the comparisons with a typed name
// still work. quenbrook::PlayerProfile is the app's profile, not the board game's class of the
// same short name.
std::string AppName() { return quenbrook::PlayerProfile::PlayerName().value_or(""); }

void NameAlert(const std::string& message) { vintor::Etcetera::ShowAlert("", message, "OK"); }

}  // namespace

// The name is the player's in the app: it is shown once the backend has taken it.
void SavePlayerName(const std::string& name, std::function<void(bool)> saved) {
  // UpdatePlayer takes the user name and gender along with the name, so the current values are
  // passed again. Without a current player the user name comes from the app's profile, or is "",
  // and the gender is Others.
  const auto me = quenbrook::core::QBSDKManager::CurrentPlayer();
  const std::string userName = me ? me->userName() : quenbrook::PlayerProfile::UserName().value_or("");
  const auto gender = me ? me->gender() : quenbrook::core::models::Gender::Others;
  // The callback owns copies of the name and of `saved`, because the caller's reference may be
  // gone when the reply comes.
  quenbrook::core::QBSDKManager::Instance().UpdatePlayer(name, userName, gender, [name, saved = std::move(saved)](const auto& reply) {
    if (reply.IsSuccess()) {
      // Stored before `saved` runs, so a listener that reads the app's name already gets the new
      // one.
      quenbrook::PlayerProfile::SetPlayerName(name);
      if (saved) saved(true);
      return;
    }
    vintor::QBDebug::LogWarning("Dicequest profile: the name was not saved, code " + std::to_string(reply.Status()));
    if (quenbrook::core::QBErrorPopupManager::HasInstance())
      quenbrook::core::QBErrorPopupManager::Instance().ShowGenericErrorPopup(nullptr, true, false, nullptr);
    if (saved) saved(false);
  });
}

void PlayerProfileiConScript::Start() {
  m_EditNameButton->onClick.add([this] { EditNameButtonOnTap(); });
  m_FreeCoinButton->onClick.add([this] { FreeCoinButtonOnTap(); });
  InputName->onSubmit.add([this](const std::string& value) { OnSubmit(value); });
  // The icon button and the two screens it opens may be left unset; the other widgets are used
  // without a check and must be set before Start.
  if (m_PlayerIconButton) m_PlayerIconButton->onClick.add([this] { PlayerIconOnTap(); });
  ToggleChangeButton(true);
}

// Reading the name at each enable picks up a change made elsewhere while the panel was hidden.
void PlayerProfileiConScript::OnEnable() { UpdateName(AppName()); }

// The record comes after the menu shows, and purchases change it.
void PlayerProfileiConScript::LateUpdate() { lbl_Coins->setText(std::to_string(PlayerProfile::Coins())); }

void PlayerProfileiConScript::UpdateName(const std::string& name) { lbl_PlayerName->setText(name); }

void PlayerProfileiConScript::ToggleChangeButton(bool isChange) {
  lbl_PlayerName->gameObject().setActive(isChange);
  InputName->gameObject().setActive(!isChange);
  InputName->setFocus(!isChange);
}

void PlayerProfileiConScript::EditNameButtonOnTap() {
  PlayTapSound();
  ToggleChangeButton(false);
  // The input starts with the present name, so submitting it unchanged ends in the "previously
  // used" alert and no request is sent.
  InputName->setValue(AppName());
}

void PlayerProfileiConScript::OnSubmit(const std::string& value) {
  // The label returns before any check, so a refused or failed name leaves the old one showing.
  ToggleChangeButton(true);
  if (value.empty()) return NameAlert("Please enter a name!");
  // The empty text is caught above to get its own message. The length comes from utf16Length
  // because value.size() would count bytes. The comparison is strict: a length of 2 is refused and
  // 3 passes.
  if (engine::ui::InputField::utf16Length(value) < kShortestName) return NameAlert("Name should be greater than 3 characters");
  if (value == AppName()) return NameAlert("Cannot use previously used name!");
  SavePlayerName(value, [this, alive = alive_.Watch(), value](bool saved) {
    // Gone() must be asked first: `this` may dangle by then. The app's name is already stored, so
    // nothing is lost when the panel has closed.
    if (!alive.Gone() && saved) UpdateName(value);
  });
}

void PlayerProfileiConScript::PlayerIconOnTap() {
  PlayTapSound();
  // The flag's first read stores true, so the nickname screen opens only after false has been
  // stored; without that screen set, the tap falls through to the profile screen.
  if (!PlayerProfile::isProfileInit() && avatarNickNameScript) {
    avatarNickNameScript->_CallBAck = [this, alive = alive_.Watch()](bool) {
      if (!alive.Gone()) UpdateName(AppName());
    };
    avatarNickNameScript->gameObject().setActive(true);
    return;
  }
  if (playerProfileScript) playerProfileScript->gameObject().setActive(true);
}

void PlayerProfileiConScript::FreeCoinButtonOnTap() { ReachableElseAlert(); }

}  // namespace jollivo::dicequest

namespace jollivo::dicequest {

void PlayerProfileScript::Start() {
  m_EditNameButton->onClick.add([this] { EditNameButtonOnTap(); });
  m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
}

// Reopening drops an unfinished edit: the label shows, the caption is "Edit" and the input holds
// the app's name again.
void PlayerProfileScript::OnEnable() {
  lbl_PlayerName->setText(AppName());
  ToggleChangeButton(true);
  InputName->setValue(AppName());
}

void PlayerProfileScript::ToggleChangeButton(bool isChange) {
  lbl_PlayerName->gameObject().setActive(isChange);
  InputName->gameObject().setActive(!isChange);
  InputName->setFocus(!isChange);
  // The caption is also the screen's state: EditNameButtonOnTap compares it with "Edit", so a
  // changed or translated caption must change in both places.
  lbl_EditName->setText(isChange ? "Edit" : "Ok");
}

void PlayerProfileScript::EditNameButtonOnTap() {
  PlayTapSound();
  if (lbl_EditName->text() == "Edit") return ToggleChangeButton(false);
  const std::string value = InputName->value();
  // A refused name leaves the input open with its text, without an alert. Empty text has length 0
  // and is refused here too.
  if (engine::ui::InputField::utf16Length(value) < PlayerProfileiConScript::kShortestName || value == AppName()) return;
  ToggleChangeButton(true);
  SavePlayerName(value, [this, alive = alive_.Watch(), value](bool saved) {
    if (alive.Gone() || !saved) return;
    lbl_PlayerName->setText(value);
    // The panel reads the name only when enabled, so one already showing must be told directly.
    if (playerProfileiConScript) playerProfileiConScript->UpdateName(value);
  });
}

void PlayerProfileScript::CloseButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
