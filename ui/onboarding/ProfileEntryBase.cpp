#include "ui/onboarding/ProfileEntryBase.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/ui/InputField.h"
#include "framework/CompositeFormat.h"
#include "framework/UtilText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"
#include "platform/social/ContactsManager.h"
#include "social/ProfileScreen.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/PhoneEntryErrors.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

bool Reachable() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }
int Units(const std::string& text) { return engine::ui::InputField::utf16Length(text); }
std::string Limit(int units) { return std::to_string(units); }
std::string StoredUserName() { return PlayerProfile::UserName().value_or(""); }
std::string StoredDisplayName() { return PlayerProfile::PlayerName().value_or(""); }

// The rejection step for a name, empty when it is not rejected.
std::string RejectionStep(const std::string& kind, const std::string& name, int maxUnits, bool patternValid) {
  const int units = Units(name);
  if (units > maxUnits) return "jollivo_neg_" + kind + "_rejected_too_long";
  if (units >= QBConstants::UNAME_MIN_LEN) return patternValid ? "" : "jollivo_neg_" + kind + "_rejected_invalid_characters";
  return "jollivo_neg_" + kind + "_rejected_too_short";
}

// Shows the message under the input in the error colour (hides the line for none) and
// reports it to the owner.
void Tell(const engine::Handle<widgets::UIInputWithTickStatus>& input, const std::string& message,
          const ProfileEntryBase::Status& report, bool valid) {
  const std::string color = message.empty() ? "" : phone_entry::kErrorColorHex;
  if (input) {
    if (message.empty()) {
      input->HideStatus();
    } else {
      input->ShowStatusLabel(message, color);
    }
  }
  if (report) report(valid, message, color);
}

}  // namespace

void ProfileEntryBase::Init(bool autoFillData, std::shared_ptr<ButtonProperties> buttonProperties, bool isEditMode,
                            AvatarOf defaultAvatarFunc, Saved saveCallback, Status usernameChangeCallback,
                            Status dispNamechangeCallback, Selected onUserNameSelectCallback,
                            Selected onDispNameSelectCallback) {
  _autoFill = autoFillData;
  _buttonProperties = std::move(buttonProperties);
  _isEditMode = isEditMode;
  _defaultAvatarFunc = std::move(defaultAvatarFunc);
  _profileSaveCallback = std::move(saveCallback);
  _userNameChangeCallback = std::move(usernameChangeCallback);
  _displayNameChangeCallback = std::move(dispNamechangeCallback);
  _onUserNameSelectCallback = std::move(onUserNameSelectCallback);
  _onDisplayNameSelectCallback = std::move(onDispNameSelectCallback);
  SetButtonUI(_buttonProperties);
  if (!_didAddListeners) {
    _didAddListeners = true;
    if (m_continueButton) m_continueButton->SetButtonCallback([this] { OnContinueTap(); });
    if (widgets::UIInputWithTickStatus* name = m_userNameInput.get()) {
      name->OnInputSubmit = [this] { OnUserNameSubmit(); };
      name->OnInputChange = [this] { OnUserNameInputChange(); };
      name->OnInputSelected = [this](bool selected) { OnUserInputSelected(selected); };
    }
    if (widgets::UIInputWithTickStatus* name = m_displayNameInput.get()) {
      name->OnInputSubmit = [this] { OnDisplayNameSubmit(); };
      name->OnInputChange = [this] { OnDisplayNameChange(); };
      name->OnInputSelected = [this](bool selected) { OnDisplayInputSelected(selected); };
    }
  }
  EnableButton(false);
  RemoveFocus();
  ResetStatus();
  AllowInput(false);
  if (_isEditMode) {
    SetFormWithPlayerData();
  } else {
    ResetForm();
  }
}

void ProfileEntryBase::SetButtonUI(const std::shared_ptr<ButtonProperties>& properties) {
  CustomButton* button = m_continueButton.get();
  if (!properties || !button) return;
  const float scale = properties->ButtonScale();
  button->transform().setLocalScale({scale, scale, scale});
  if (std::optional<std::string> label = properties->ButtonLabel()) button->SetButtonLabel(*label);
  if (properties->FontSize() > 0) button->SetButtonLabelFontSize(properties->FontSize());
  button->SetButtonColor(properties->DefaultBgColorHex(), properties->PressedBgColorHex(),
                         properties->DisabledBgColorHex());
}

void ProfileEntryBase::EnableButton(bool enabled) {
  if (m_continueButton) m_continueButton->EnableButton(enabled);
}

void ProfileEntryBase::AllowInput(bool allowed) {
  if (m_userNameInput) m_userNameInput->AllowEdit(allowed);
  if (m_displayNameInput) m_displayNameInput->AllowEdit(allowed);
}

void ProfileEntryBase::RemoveFocus() {
  if (m_userNameInput) m_userNameInput->RemoveFocus();
  if (m_displayNameInput) m_displayNameInput->RemoveFocus();
}

void ProfileEntryBase::ResetStatus() {
  if (m_userNameInput) m_userNameInput->ResetStatus();
  if (m_displayNameInput) m_displayNameInput->ResetStatus();
}

void ProfileEntryBase::EnableForm(bool enabled) {
  AllowInput(enabled);
  if (enabled) {
    if (m_userNameInput) m_userNameInput->SetCachedTransform();
    if (m_displayNameInput) m_displayNameInput->SetCachedTransform();
  }
  EnableButton(enabled && _autoFill && IsUsernameInputValid() && IsDispNameInputValid());
}

void ProfileEntryBase::SetFormWithPlayerData() {
  ResetStatus();
  _isUserNameAllowed = !StoredUserName().empty();
  SetUserName(StoredUserName());
  SetDisplayName(StoredDisplayName());
}

void ProfileEntryBase::ResetForm() {
  ResetStatus();
  if (_autoFill) {
    SetFormWithPlayerData();
    EnableButton(true);
    return;
  }
  _isUserNameAllowed = false;
  SetUserName("");
  SetDisplayName("");
}

void ProfileEntryBase::SetUserName(const std::string& text) {
  _prevUserNameEntry = text;
  if (m_userNameInput) m_userNameInput->setInputValue(text);
}

void ProfileEntryBase::SetDisplayName(const std::string& text) {
  _prevDispNameEntry = text;
  if (m_displayNameInput) m_displayNameInput->setInputValue(text);
}

void ProfileEntryBase::SetDefaultUserName(const std::string& text) {
  if (m_userNameInput) m_userNameInput->setDefaultValue(text);
}

bool ProfileEntryBase::IsUsernameInputValid() const {
  const std::string name = UserName();
  const int units = Units(name);
  return !name.empty() && name.find(' ') == std::string::npos && units >= QBConstants::UNAME_MIN_LEN &&
         units <= QBConstants::UNAME_MAX_LEN && vintor::Util::IsPlayerNameValid(name);
}

bool ProfileEntryBase::IsDispNameInputValid() const {
  const std::string name = DisplayName();
  const int units = Units(name);
  return !name.empty() && units >= QBConstants::UNAME_MIN_LEN && units <= QBConstants::DNAME_MAX_LEN &&
         vintor::Util::IsNameValid(name);
}

bool ProfileEntryBase::HasProfileChanges() const {
  return UserName() != StoredUserName() || DisplayName() != StoredDisplayName();
}

widgets::UIInputWithTickStatus* ProfileEntryBase::GetSelectedInput() const {
  if (m_userNameInput && m_userNameInput->IsSelected()) return m_userNameInput.get();
  if (m_displayNameInput && m_displayNameInput->IsSelected()) return m_displayNameInput.get();
  return nullptr;
}

void ProfileEntryBase::ApplyButtonRule() {
  EnableButton(IsUsernameInputValid() && IsDispNameInputValid() && _isUserNameAllowed);
}

// --- the inputs' events ---

void ProfileEntryBase::OnUserNameInputChange() {
  if (HasUserNameChanged()) _isUserNameAllowed = false;
  const std::string name = UserName();
  if (PlayerProfile::IsRegistered() && !name.empty() && name == StoredUserName()) _isUserNameAllowed = true;
  if (m_userNameInput) m_userNameInput->ResetStatus();
  ApplyButtonRule();
}

void ProfileEntryBase::OnDisplayNameChange() {
  if (m_displayNameInput) m_displayNameInput->ResetStatus();
  ApplyButtonRule();
}

void ProfileEntryBase::OnUserNameSubmit() {
  if (!IsUsernameInputValid()) {
    if (m_userNameInput) m_userNameInput->ShowCorrectTick(false);
    ShowUserNameStatusMessages();
    LogUserNameError();
  } else if (HasUserNameChanged()) {
    CheckUserName(nullptr);
  }
}

void ProfileEntryBase::OnDisplayNameSubmit() {
  if (IsUsernameInputValid() && HasUserNameChanged()) {
    CheckUserName(nullptr);
  } else {
    ApplyButtonRule();
  }
  if (!IsDispNameInputValid()) {
    LogDisplayNameError();
    return;
  }
  GameAnalyticsEventTracker& analytics = GameAnalyticsEventTracker::Instance();
  const std::string name = DisplayName();
  if (name != "Player" || (_autoFill && name != StoredDisplayName()))
    analytics.CheckAndLogCohort(QBConstants::PlatformAppName, "cohortCustomNameSet");
  analytics.CheckAndLogCohort(QBConstants::PlatformAppName, "cohortNameSet");
}

void ProfileEntryBase::OnUserInputSelected(bool selected) {
  if (!selected) CheckUserName([](bool) {});
  ApplyButtonRule();
  if (_onUserNameSelectCallback) _onUserNameSelectCallback(selected, m_displayNameInput.get());
}

void ProfileEntryBase::OnDisplayInputSelected(bool selected) {
  ApplyButtonRule();
  if (_onDisplayNameSelectCallback) _onDisplayNameSelectCallback(selected, m_userNameInput.get());
  if (selected || !m_displayNameInput) return;
  m_displayNameInput->ShowCorrectTick(IsDispNameInputValid());
  ShowDisplayNameStatus();
  const std::string stored = StoredDisplayName();
  if (!stored.empty() && stored == DisplayName()) m_displayNameInput->ResetStatus();  // one's own name, unchanged
}

// --- the status lines ---

std::string ProfileEntryBase::ShowUserNameValidityStatusMessage() {
  const std::string name = UserName();
  const int units = Units(name);
  std::string message;
  if (name.empty()) {
    message = vintor::CompositeFormat(AlertMessages::Username_length_error_Msg(), {Limit(QBConstants::UNAME_MAX_LEN)});
  } else if (name.find(' ') != std::string::npos) {
    message = AlertMessages::UserName_Cannot_Have_Spaces();
  } else if (units > QBConstants::UNAME_MAX_LEN) {
    message = vintor::CompositeFormat(AlertMessages::UserName_Max_Length_Error(), {Limit(QBConstants::UNAME_MAX_LEN)});
  } else if (units < QBConstants::UNAME_MIN_LEN) {
    message = vintor::CompositeFormat(AlertMessages::UserName_Min_Length_Error(), {Limit(QBConstants::UNAME_MIN_LEN)});
  } else if (!vintor::Util::IsPlayerNameValid(name)) {
    message = AlertMessages::UserName_Cannot_Have_Special_Characters();
  }
  Tell(m_userNameInput, message, _userNameChangeCallback, IsUsernameInputValid());
  return message;
}

void ProfileEntryBase::ShowUserNameStatusMessages() {
  ShowUserNameValidityStatusMessage();
  if (!IsUsernameInputValid()) return;
  std::string message;
  if (!Reachable()) {
    message = ErrorMessages::NO_INTERNET();
    _prevUserNameEntry.clear();  // asked again once online
  }
  Tell(m_userNameInput, message, _userNameChangeCallback, _isUserNameAllowed);
}

void ProfileEntryBase::ShowDisplayNameStatus() {
  const std::string name = DisplayName();
  const int units = Units(name);
  std::string message;
  if (name.empty()) {
    message = vintor::CompositeFormat(AlertMessages::DisplayName_length_error_Msg(), {Limit(QBConstants::DNAME_MAX_LEN)});
  } else if (units > QBConstants::DNAME_MAX_LEN) {
    message = vintor::CompositeFormat(AlertMessages::DisplayName_Max_Length_Error(), {Limit(QBConstants::DNAME_MAX_LEN)});
  } else if (units < QBConstants::UNAME_MIN_LEN) {
    message = vintor::CompositeFormat(AlertMessages::DisplayName_Min_Length_Error(), {Limit(QBConstants::UNAME_MIN_LEN)});
  } else if (!vintor::Util::IsNameValid(name)) {
    message = AlertMessages::Display_Cannot_Have_Special_Characters();
  }
  Tell(m_displayNameInput, message, _displayNameChangeCallback, IsDispNameInputValid());
}

void ProfileEntryBase::ShowValidity() {
  if (m_userNameInput) m_userNameInput->ShowCorrectTick(IsUsernameInputValid());
  ShowUserNameValidityStatusMessage();
}

void ProfileEntryBase::ShowStatusMessages() {
  ShowUserNameStatusMessages();
  ShowDisplayNameStatus();
}

void ProfileEntryBase::LogUserNameError() {
  const std::string name = UserName();
  const std::string step = RejectionStep("user_name", name, QBConstants::UNAME_MAX_LEN, vintor::Util::IsPlayerNameValid(name));
  if (!step.empty()) LogFTUE(7, step);
}

void ProfileEntryBase::LogDisplayNameError() {
  const std::string name = DisplayName();
  const std::string step = RejectionStep("disp_name", name, QBConstants::DNAME_MAX_LEN, vintor::Util::IsNameValid(name));
  if (!step.empty()) LogFTUE(7, step);
}

// --- the availability check ---

void ProfileEntryBase::CheckUserName(vintor::OnceCallback<void(bool)> callback) {
  const std::string name = UserName();
  auto answer = [&callback](bool value) { std::move(callback).Run(value); };
  if (PlayerProfile::IsRegistered() && !name.empty() && name == StoredUserName()) {
    _isUserNameAllowed = true;
    answer(true);
    return;
  }
  vintor::JsonObjectPtr entered = vintor::JsonObject::make();
  entered->set("user_name", name);
  LogFTUE(7, "jollivo_user_name_entered", entered);
  if (IsUsernameInputValid() && Reachable() && name != StoredUserName()) {
    core::QBSDKManager::Instance().CheckIfUserNameExists(
        name,
        [this, alive = _alive.Watch(), callback = std::move(callback)](QBAPIResponse<bool> response) mutable {
          // A form gone before the answer tells nobody.
          if (alive.Gone()) return std::move(callback).Abandon();
          OnCheckAnswered(response, std::move(callback));
        },
        PlayerProfile::IsRegistered() ? PlayerProfile::Id().value_or("") : std::string());
    return;
  }
  if (!Reachable()) _isUserNameAllowed = false;
  ShowUserNameStatusMessages();
  ApplyButtonRule();
  answer(_isUserNameAllowed ? IsUsernameInputValid() : false);
}

void ProfileEntryBase::OnCheckAnswered(const QBAPIResponse<bool>& response, vintor::OnceCallback<void(bool)> callback) {
  if (UserName() != _prevUserNameEntry) _prevUserNameEntry = UserName();
  ShowUserNameStatusMessages();
  const bool taken = response.Status() == api::PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME;
  if (taken) {
    if (m_userNameInput) m_userNameInput->ShowStatusLabel(AlertMessages::UserName_Unavailable(), phone_entry::kErrorColorHex);
    LogFTUE(7, "jollivo_neg_user_name_rejected_taken");
  } else if (!response.IsSuccess()) {
    LogFTUE(7, "jollivo_neg_user_name_rejected_other_reasons");
  }
  // A check that failed for another reason counts as available: the save gets the backend's own answer.
  _isUserNameAllowed = !taken;
  if (m_userNameInput) {
    m_userNameInput->ShowCorrectTick(_isUserNameAllowed);
    if (_isUserNameAllowed) m_userNameInput->HideStatus();
  }
  ApplyButtonRule();
  std::move(callback).Run(response.IsSuccess());
}

void ProfileEntryBase::CheckForUnSavedChanges(vintor::OnceCallback<void(bool)> callback) {
  if (!HasProfileChanges()) return std::move(callback).Run(false);
  CheckUserName([this, callback = std::move(callback)](bool allowed) mutable {
    std::move(callback).Run(allowed && IsUsernameInputValid() && IsDispNameInputValid());
  });
}

// --- saving ---

void ProfileEntryBase::CheckAndSave(Saved callback) {
  auto save = [this, callback](bool) {
    if (!_isEditMode && !core::QBSDKManager::IsRegisteredPhoneUser())
      if (auto popups = ui::PopupManager::Instance()) popups->ShowLoading("Registering player...", true, true);
    SaveProfile([this, callback](bool saved) {
      if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
      if (saved) {
        if (_isEditMode) {
          LogProfileEvent("edit_name");
        } else {
          LogProfileEvent("set_name");
          ContactsManager::Instance().CreateRecentlyAddedFriendChats();
        }
        PlayerProfile::SetHasSetUpProfile(true);
      } else {
        ShowStatusMessages();
      }
      if (callback) callback(saved);
    });
  };
  if (!HasUserNameChanged()) {
    save(true);
    return;
  }
  CheckUserName([this, save, callback](bool allowed) {
    if (allowed) {
      save(true);
      return;
    }
    ShowStatusMessages();
    CheckAndShowInternetError();
    if (callback) callback(false);
  });
}

core::models::Gender ProfileEntryBase::GenderToSend() const {
  std::shared_ptr<DefaultAvatar> avatar = _defaultAvatarFunc ? _defaultAvatarFunc() : nullptr;
  const std::string character = avatar ? avatar->CharacterId() : PlayerProfile::CurrentCharacter().value_or("");
  return character == playerProfileEnvironment().MaleCharacterId ? core::models::Gender::Male
                                                                 : core::models::Gender::Female;
}

void ProfileEntryBase::SaveProfile(Saved callback) {
  auto saved = [this, alive = _alive.Watch(), callback = std::move(callback)](bool didSave, bool showAlert) {
    if (alive.Gone()) return;
    if (didSave) {
      PlayerProfile::SetIsLoggedIn(true);
    } else if (showAlert) {
      ShowErrorAlerts();
    }
    if (callback) callback(didSave);
  };
  const core::models::Gender gender = GenderToSend();
  if (_isEditMode || core::QBSDKManager::IsRegisteredPhoneUser()) {
    if (!(IsUsernameInputValid() && IsDispNameInputValid() && _isUserNameAllowed)) {
      ShowStatusMessages();
      saved(false, !Reachable());
      return;
    }
    core::QBSDKManager::Instance().UpdatePlayer(DisplayName(), UserName(), gender,
                                                [saved](QBAPIResponse<QBPlayerProfilePtr> response) {
                                                  saved(response.IsSuccess(), true);
                                                });
    return;
  }
  RegisterUser(UserName(), DisplayName(), PlayerProfile::Id().value_or(""), gender, saved);
}

void ProfileEntryBase::RegisterUser(const std::string& userName, const std::string& displayName,
                                    const std::string& playerId, core::models::Gender gender,
                                    std::function<void(bool saved, bool showAlert)> saveCallback) {
  if (!(IsUsernameInputValid() && IsDispNameInputValid() && _isUserNameAllowed)) {
    ShowStatusMessages();
    saveCallback(false, !Reachable());
    return;
  }
  core::QBSDKManager::Instance().RegisterWithPhone(
      false, QBGameManager::Instance()->PhoneNumberString(), "", playerId, userName, displayName, gender, false,
      [saveCallback](const QBRegisterResponse& response) { saveCallback(response.isSuccess, true); });
}

void ProfileEntryBase::ShowAlert(const std::string& message) {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
    popups->ShowDefaultAlert("", AlertTitle::Alert(), message, ButtonTitle::Ok(), "", nullptr, true, false, nullptr, true);
}

void ProfileEntryBase::CheckAndShowInternetError() {
  if (!Reachable()) ShowAlert(ErrorMessages::NO_INTERNET());
}

void ProfileEntryBase::ShowErrorAlerts() {
  ShowAlert(Reachable() ? ErrorMessages::GENERIC_ERROR_MESSAGE() : ErrorMessages::NO_INTERNET());
}

void ProfileEntryBase::LogProfileEvent(const std::string& action) {
  GameAnalyticsEventTracker::Instance().LogProfile(QBConstants::PlatformAppName, "screen", "profile", action);
}

void ProfileEntryBase::GoToNextScreen() {
  RemoveFocus();
  const ScreenType via = ProfileScreen::Via();
  ScreenManager::Instance().ShowScreen(via == ScreenType::None ? ScreenType::Home : via, false, {}, true, false);
  ContactsManager::Instance().CreateRecentlyAddedFriendChats();
}

void ProfileEntryBase::LogFTUE(int step, const std::string& name, const vintor::JsonObjectPtr& parameters) {
  if (_isEditMode && core::QBSDKManager::IsRegisteredPhoneUser()) return;
  phone_entry::LogStep(step, name, parameters);
}

}  // namespace quenbrook
