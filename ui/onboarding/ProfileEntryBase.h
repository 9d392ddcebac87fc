#pragma once
// The names form of the create-profile card and the profile screen, a plain object held by
// its owner with the owner's widgets: a user name whose availability the backend is asked
// for once it has changed, a display name, and the button that saves both (registering the
// names, or updating the player for a phone user or in edit mode). Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/QBAPIResponse.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Handle.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/WeakReceiver.h"
#include "platform/ui/CustomButton.h"
#include "platform/social/DefaultAvatarManager.h"
#include "ui/onboarding/OnboardingSettings.h"
#include "ui/widgets/UIInputWithStatus.h"

namespace quenbrook {

class ProfileEntryBase {
 public:
  using Saved = std::function<void(bool saved)>;
  using Status = std::function<void(bool valid, const std::string& message, const std::string& colorHex)>;
  using Selected = std::function<void(bool selected, widgets::UIInputWithTickStatus* otherInput)>;
  using AvatarOf = std::function<std::shared_ptr<DefaultAvatar>()>;

  // Scene settings.
  engine::Handle<widgets::UIInputWithTickStatus> m_userNameInput;
  engine::Handle<widgets::UIInputWithTickStatus> m_displayNameInput;
  engine::Handle<CustomButton> m_continueButton;

  void Init(bool autoFillData, std::shared_ptr<ButtonProperties> buttonProperties, bool isEditMode,
            AvatarOf defaultAvatarFunc, Saved saveCallback, Status usernameChangeCallback,
            Status dispNamechangeCallback, Selected onUserNameSelectCallback, Selected onDispNameSelectCallback);
  void SetButtonUI(const std::shared_ptr<ButtonProperties>& buttonProperties);
  void EnableButton(bool enabled);
  void AllowInput(bool allowed);
  void RemoveFocus();
  void ResetStatus();
  void EnableForm(bool enabled);
  void SetFormWithPlayerData();
  void ResetForm();
  void SetUserName(const std::string& text);
  void SetDisplayName(const std::string& text);
  void SetDefaultUserName(const std::string& text);
  void Cleanup() { _isUserNameAllowed = false; }

  bool IsUsernameInputValid() const;
  bool IsDispNameInputValid() const;
  bool HasUserNameChanged() const { return UserName() != _prevUserNameEntry; }
  bool HasDisplayNameChanged() const { return DisplayName() != _prevDispNameEntry; }
  bool HasProfileChanges() const;
  bool IsAnyTxtFieldSelected() const { return GetSelectedInput() != nullptr; }
  widgets::UIInputWithTickStatus* GetSelectedInput() const;
  bool IsUserNameAllowed() const { return _isUserNameAllowed; }

  void OnContinueTap() { SaveTapped(); }
  void SaveTapped() { CheckAndSave(_profileSaveCallback); }
  void CheckAndSave(Saved callback);
  void CheckUserName(vintor::OnceCallback<void(bool)> callback);
  // Answers true when there are changes that may be saved.
  void CheckForUnSavedChanges(vintor::OnceCallback<void(bool)> callback);
  void SaveProfile(Saved callback);
  void RegisterUser(const std::string& userName, const std::string& displayName, const std::string& playerId,
                    core::models::Gender gender, std::function<void(bool saved, bool showAlert)> saveCallback);
  void ShowValidity();
  void ShowStatusMessages();
  void CheckAndShowInternetError();
  void ShowErrorAlerts();
  void LogProfileEvent(const std::string& action);
  // Back to the screen the profile screen was opened from (Home when none), then the chats
  // with recently added friends.
  void GoToNextScreen();
  void LogFTUE(int step, const std::string& name, const vintor::JsonObjectPtr& parameters = nullptr);

  // The inputs' events.
  void OnUserNameInputChange();
  void OnDisplayNameChange();
  void OnUserNameSubmit();
  void OnDisplayNameSubmit();
  void OnUserInputSelected(bool selected);
  void OnDisplayInputSelected(bool selected);

 private:
  std::string UserName() const { return m_userNameInput ? m_userNameInput->inputValue() : std::string(); }
  std::string DisplayName() const { return m_displayNameInput ? m_displayNameInput->inputValue() : std::string(); }
  // Continue is on exactly when both names are valid and the user name is allowed.
  void ApplyButtonRule();
  std::string ShowUserNameValidityStatusMessage();
  void ShowUserNameStatusMessages();
  void ShowDisplayNameStatus();
  void LogUserNameError();
  void LogDisplayNameError();
  void OnCheckAnswered(const QBAPIResponse<bool>& response, vintor::OnceCallback<void(bool)> callback);
  core::models::Gender GenderToSend() const;
  void ShowAlert(const std::string& message);

  bool _isUserNameAllowed = false;
  bool _didAddListeners = false;
  std::string _prevUserNameEntry;
  std::string _prevDispNameEntry;
  bool _isEditMode = false;
  Saved _profileSaveCallback;
  Status _userNameChangeCallback;
  Status _displayNameChangeCallback;
  Selected _onUserNameSelectCallback, _onDisplayNameSelectCallback;
  std::shared_ptr<ButtonProperties> _buttonProperties;
  AvatarOf _defaultAvatarFunc;
  bool _autoFill = false;
  // Answers to requests of an entry that is gone are dropped.
  vintor::WeakReceiver _alive;
};

}  // namespace quenbrook
