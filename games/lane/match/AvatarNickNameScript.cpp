/*
 * Runs the screen where the player picks a name and an avatar. Start offers a nickname and fills
 * the grid; a tap on a grid item stores its avatar in PlayerProfile and then calls back into the
 * screen, which moves the highlight and redraws the large picture from the profile. The confirm
 * button checks the name before it loads a scene and hides the screen. Handlers that capture this
 * also carry a watch on alive_ and do nothing once it reports the object gone.
 */
#include "games/lane/match/AvatarNickNameScript.h"

#include "engine/Time.h"
#include "framework/UtilLists.h"
#include "games/lane/core/AvatarManager.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/match/InGameScene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane::Hornclash {

using engine::Handle;

void AvatarNickNameItemScript::Start() {
  if (m_Bg) m_Bg->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) BGOnTap();
  });
}

// Keeps the image name because BGOnTap later derives the avatar's number from it.
void AvatarNickNameItemScript::UpdateUI(const std::string& imageName, const std::string&, TapCallback callback) {
  ImageName = imageName;
  _Callback = std::move(callback);
  if (m_AvatarIcon) {
    m_AvatarIcon->setSpriteName(imageName);
    HC_Util::SetObjectBySizeHeight(190, m_AvatarIcon->gameObject());
  }
}

void AvatarNickNameItemScript::BGOnTap() {
  // The profile must be written before the callback runs, because OnTapCallBack reads the large
  // picture's image from the profile and not from the tapped item. An image name without a number
  // leaves the profile unchanged, but the callback still runs.
  if (auto number = AvatarManager::AvatarNumber(ImageName)) PlayerProfile::AvatarIndex(*number);
  if (_Callback) _Callback(*this);
}

std::string AvatarNickNameScript::RandomNickname() {
  // The list is kept after the first successful load; while it is null, each call tries again.
  if (!_Nicknames) _Nicknames = Hornclash::HC_Util::NickNamesJson();
  const int number = vintor::Util::GetRandomNumber(0, 998);
  std::vector<std::string> names;
  if (auto list = _Nicknames ? _Nicknames->find("Names") : nullptr; list && list->isArray())
    for (const auto& entry : *list->array())
      if (entry.isString()) names.emplace_back(entry.asString());
  // The random upper bound is exclusive, so the list's size is a valid bound: three names give
  // indexes 0 to 2. A name "Ace" with the number 42 gives "Ace42"; with no names the result is the
  // number alone.
  const std::string name = names.empty() ? "" : names[size_t(vintor::Util::GetRandomNumber(0, int(names.size())))];
  return name + std::to_string(number);
}

void AvatarNickNameScript::Start() {
  if (m_CloseButton) m_CloseButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) CloseButtonOnTap();
  });
  strRandomNickname = RandomNickname();
  if (m_PlayerInput) m_PlayerInput->setValue(strRandomNickname);
  // DisplayAvatars appends to listAvatars and does not clear it, so this check keeps a grid that
  // is already filled from getting a second set.
  if (listAvatars.empty()) DisplayAvatars();
  PlayerProfile::profile_action = "profile_create";
  quenbrook::GameAnalyticsEventTracker::Instance().LogProfile(EventParameterMapping::APP_NAME, "popup", "in_game",
                                                              "profile_create");
}

void AvatarNickNameScript::DisplayAvatars() {
  if (spr_Player_iCon) {
    spr_Player_iCon->setSpriteName(PlayerProfile::AvatarImageName());
    HC_Util::SetObjectBySizeHeight(300, spr_Player_iCon->gameObject());
  }
  if (!m_Grid || !prfb_AvatarItem) return;
  // The shuffle also decides which avatar is preselected, since the first item made becomes the
  // selected one.
  for (const auto& avatar : vintor::Util::Shuffle(AvatarManager::AllVisiblePlayerAvatars())) {
    Handle<AvatarNickNameItemScript> item = prfb_AvatarItem(m_Grid->gameObject());
    if (!item) continue;
    item->gameObject().transform().setLocalScale({1, 1, 1});
    item->gameObject().transform().setLocalPosition({0, 0, 0});
    item->UpdateUI(avatar->Image(), avatar->Name(), [this, alive = alive_.Watch()](AvatarNickNameItemScript& tapped) {
      if (!alive.Gone()) OnTapCallBack(tapped);
    });
    m_Grid->reposition();
    listAvatars.push_back(item);
  }
  if (listAvatars.empty()) return;
  selectedObjectc = listAvatars.front();
  // An image name without a number keeps the previous index. The index is stored at once, so
  // confirming without a tap still leaves an avatar in the profile.
  iAvatarIndex = AvatarManager::AvatarNumber(selectedObjectc->ImageName).value_or(iAvatarIndex);
  PlayerProfile::AvatarIndex(iAvatarIndex);
  // The large picture was drawn above, before the new index was stored. The delayed OnTapCallBack
  // redraws it and sets the first highlight.
  startRoutine(SelectFirst(), "SelectFirst");
}

engine::Routine AvatarNickNameScript::SelectFirst() {
  co_await engine::waitSeconds(0.01f);
  // The item may be gone after the wait, so the handle is tested again.
  if (selectedObjectc) OnTapCallBack(*selectedObjectc);
}

void AvatarNickNameScript::OnTapCallBack(AvatarNickNameItemScript& item) {
  // All highlights go off before one goes on, which leaves at most one lit; the reverse order
  // would also switch off the tapped item.
  for (const auto& other : listAvatars)
    if (other && other->SelecteBg) other->SelecteBg->setActive(false);
  if (item.SelecteBg) item.SelecteBg->setActive(true);
  if (spr_Player_iCon) {
    spr_Player_iCon->setSpriteName(PlayerProfile::AvatarImageName());
    HC_Util::SetObjectBySizeHeight(300, spr_Player_iCon->gameObject());
  }
}

void AvatarNickNameScript::CloseButtonOnTap() {
  const std::string name = m_PlayerInput ? m_PlayerInput->value() : "";
  // The empty case comes first because an empty name would also pass the length test and get the
  // wrong message. "Ann" has 3 units and is refused, "Anna" has 4 and passes; a character outside
  // the basic plane counts as two.
  const char* alert = name.empty()                                       ? "Please enter a name!"
                      : engine::ui::InputField::utf16Length(name) <= 3 ? "Name must be more than 3 characters!"
                                                                         : nullptr;
  if (alert) {
    if (lbl_AlertMsg) {
      lbl_AlertMsg->setText(alert);
      lbl_AlertMsg->gameObject().setActive(true);
    }
    // Stops the timer of an earlier alert, which would otherwise hide this one too soon: with taps
    // at 0 s and 1.5 s, the message stays until 3.5 s instead of vanishing at 2 s.
    stopRoutine("HideAlert");
    startRoutine(HideAlert(), "HideAlert");
    return;
  }
  // The lane battle shows the app-wide name; the profile keeps nothing of its own here.
  PlayerProfile::isProfileInit(true);
  // Time returns to normal speed before a scene is loaded, so a pause or slowdown set earlier does
  // not carry over.
  engine::Time::setTimeScale(1);
  if (m_PlayerInfo) m_PlayerInfo->setActive(true);
  if (iButtonActionIndex == 1) quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
  if (iButtonActionIndex == 0) quenbrook::GameLoader::LoadScene(kInGameSceneName);
  gameObject().setActive(false);
}

engine::Routine AvatarNickNameScript::HideAlert() {
  co_await engine::waitSeconds(kAlertSeconds);
  if (lbl_AlertMsg) lbl_AlertMsg->gameObject().setActive(false);
}

}  // namespace jollivo::lane::Hornclash
