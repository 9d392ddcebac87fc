#include "ui/onboarding/CreateProfileForm.h"

#include "base/profile/PlayerProfile.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/facade/QBSDKManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

void CreateProfileForm::InitOnEnable() {
  BaseSlidingCard::InitOnEnable();
  SetUpForm();
}

void CreateProfileForm::SetUpForm() {
  if (_screenProperties) SetHeader(_screenProperties->SubHeader());
  InitForm([this] { return GetSelectedAvatar(); });
}

void CreateProfileForm::InitForm(ProfileEntryBase::AvatarOf defaultAvatarFunc) {
  m_profileEntryBase.Init(
      _screenProperties && _screenProperties->ShouldAutoFillData(),
      _screenProperties ? _screenProperties->ScreenButtonProperties() : nullptr, false, std::move(defaultAvatarFunc),
      [this](bool saved) { OnSave(saved); }, nullptr, nullptr,
      [this](bool selected, widgets::UIInputWithTickStatus* other) { OnUserNameSelect(selected, other); },
      [this](bool selected, widgets::UIInputWithTickStatus* other) { OnDisplayNameSelect(selected, other); });
  EnableForm(false);
}

void CreateProfileForm::OnCardAnimationDone() {
  BaseSlidingCard::OnCardAnimationDone();
  if (!DidTriggerCardAnimDoneEvent()) return;  // a keyboard move ended: no shown or hidden report
  if (IsShowingCard()) {
    EnableForm(true);
  } else if (DidClose()) {
    Cleanup();
    EnableForm(false);
  }
  SaveAvatar(nullptr);  // the avatar chosen so far
}

void CreateProfileForm::OnUserNameSelect(bool selected, widgets::UIInputWithTickStatus* otherInput) {
  MoveForInput(selected, otherInput);
}

void CreateProfileForm::OnDisplayNameSelect(bool selected, widgets::UIInputWithTickStatus* otherInput) {
  MoveForInput(selected, otherInput);
}

void CreateProfileForm::MoveForInput(bool selected, widgets::UIInputWithTickStatus* otherInput) {
  if (!IsShowingCard()) return;
  if (!m_profileEntryBase.IsAnyTxtFieldSelected()) MoveCardBackToOrignalPos();
  if (selected && otherInput) MoveOnTextfieldSelection(otherInput->CachedWorldPosition(), true);
}

void CreateProfileForm::SaveAvatar(vintor::OnceCallback<void(bool)> callback) {
  std::shared_ptr<DefaultAvatar> avatar = PlayerProfile::IsRegistered() ? GetSelectedAvatar() : nullptr;
  if (!avatar || !avatar->GetRaw()) return std::move(callback).Run(false);
  avatar->GetRaw()->set("isdefault", true);
  if (avatar->AvatarTex) CacheAvatar(avatar->AvatarTex->encodeToPNG());
  core::QBSDKManager::Instance().UpdatePlayerAvatar(
      avatar->CharacterId(), vintor::api::PlayerAvatar::GetPlayerAvPartColorMapping(avatar->GetRaw()), avatar->AvatarTex,
      [callback = std::move(callback)](QBAPIResponse<QBPlayerGamePtr> response) mutable {
        std::move(callback).Run(response.IsSuccess());
      });
}

void CreateProfileForm::CacheAvatar(const std::string& pngBytes) {
  if (pngBytes.empty()) return;
  if (std::optional<std::string> id = PlayerProfile::Id()) core::QBSDKManager::Instance().CacheAvatar(*id, pngBytes);
}

void CreateProfileForm::OnSave(bool didSave) {
  std::shared_ptr<ButtonProperties> button = _screenProperties ? _screenProperties->ScreenButtonProperties() : nullptr;
  vintor::JsonObjectPtr action = button ? button->Action() : nullptr;
  if (auto popups = ui::PopupManager::Instance()) popups->ShowLoading("Saving profile...", true, true);
  SaveAvatar([self = handleOf(*this), didSave, action](bool) {
    if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
    CreateProfileForm* card = self.get();
    if (!card || !didSave) return;
    ScreenOutputData* output = card->GetScreenOutputData();
    if (action) {
      if (const vintor::JsonValue* view = action->find(ButtonAction::View))
        if (const auto text = view->stringIf()) output->NextScreenId = *text;
      for (const auto& [key, value] : *action)
        if (const auto text = value.stringIf()) output->Action[key] = *text;
    }
    card->EnableForm(false);
    card->SlideOut();
  });
}

}  // namespace quenbrook
