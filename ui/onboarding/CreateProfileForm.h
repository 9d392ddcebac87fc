#pragma once
// The create-profile card of the onboarding: a default-avatar picker above the names form.
// Saving the names also uploads the chosen default avatar; the card then slides out to where
// its button's action leads. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "social/MiniAvatarSelector.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/onboarding/ProfileEntryBase.h"

namespace quenbrook {

class CreateProfileForm : public BaseSlidingCard {
 public:
  CreateProfileForm() {
    m_animDuration = 0.8f;
    _startDelay = 0.2f;
  }

  // Scene settings.
  MiniAvatarSelector m_avatarSelector;
  ProfileEntryBase m_profileEntryBase;

  void SetUpForm();
  void InitForm(ProfileEntryBase::AvatarOf defaultAvatarFunc);
  void EnableForm(bool enabled) { m_profileEntryBase.EnableForm(enabled); }
  // Always answers: at once with false when the upload cannot start (no registered player,
  // no avatar).
  void SaveAvatar(vintor::OnceCallback<void(bool)> callback);
  void CacheAvatar(const std::string& pngBytes);
  void Cleanup() { m_profileEntryBase.Cleanup(); }
  void OnSave(bool didSave);
  void OnAvatarChange() { SaveAvatar(nullptr); }
  void OnUserNameSelect(bool selected, widgets::UIInputWithTickStatus* otherInput);
  void OnDisplayNameSelect(bool selected, widgets::UIInputWithTickStatus* otherInput);
  std::shared_ptr<DefaultAvatar> GetSelectedAvatar() const { return m_avatarSelector.GetSelectedAvatar(); }

  void OnCardAnimationDone() override;

 protected:
  void InitOnEnable() override;

 private:
  void MoveForInput(bool selected, widgets::UIInputWithTickStatus* otherInput);
};

}  // namespace quenbrook
