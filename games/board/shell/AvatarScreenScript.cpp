/*
 * Builds a grid of tappable avatar items and runs two screens on top of it. A tapped item first
 * stores its number in the profile, then calls the screen that owns it, which moves the frame to
 * that item. One screen closes right after the tap; the other stays up until the typed name passes
 * its checks, then saves it and hides. Each screen fills its list in Start and reads it again when
 * a tap moves the frame.
 */
#include "games/board/shell/AvatarScreenScript.h"

#include "framework/Etcetera.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/PlayerProfileiConScript.h"
#include "games/mini/common/SceneParts.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::dicequest {
namespace {

void StoreAvatarOf(const AvatarItemScript& item) {
  // A picture name without a number leaves the stored avatar as it was.
  if (const auto number = AvatarManager::AvatarNumber(item.ImageName)) PlayerProfile::AvatarIndex(*number);
}

void FrameOnly(std::vector<engine::Handle<AvatarItemScript>>& items, const AvatarItemScript& chosen) {
  // Items are compared by address, so two items showing the same picture would not both be framed.
  for (auto& item : items)
    if (item) item->Select(item.get() == &chosen);
}

// Steps 1 and 2 of the first-time tutorial, while it is due.
void LogFtueStep(int step) {
  if (!PlayerProfile::IsFTUE()) return;
  PlayerProfile::ftue_step_no = step;
  // Steps count from 1 and the list from 0: step 2 reads entry 1. A step of 0 would wrap to a huge
  // index, so callers must pass 1 or more.
  PlayerProfile::ftue_step_name = GameConfig::listTutorial[static_cast<size_t>(step - 1)];
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(EventParameterMapping::APP_NAME, PlayerProfile::ftue_step_no,
                                                           PlayerProfile::ftue_step_name, 1, {});
}

}  // namespace

void AvatarItemScript::UpdateUI(const std::string& imageName, std::function<void(AvatarItemScript&)> callback) {
  ImageName = imageName;
  _Callback = std::move(callback);
  if (m_AvatarIcon) m_AvatarIcon->setSpriteName(imageName);
  Select(imageName == PlayerProfile::AvatarName());
}

void AvatarItemScript::OnTap() {
  PlayTapSound();
  // Stored before the callback runs, because that callback may close the screen and tell its
  // owner, who then finds the new avatar already in the profile.
  StoreAvatarOf(*this);
  if (_Callback) _Callback(*this);
}

void AvatarItemScript::Select(bool selected) {
  if (SelecteBg) SelecteBg->setActive(selected);
}

std::vector<engine::Handle<AvatarItemScript>> BuildAvatarItems(engine::GameObject& grid, int columns, float cell, int depth,
                                                               const std::string& framed,
                                                               const std::function<void(AvatarItemScript&)>& onTap) {
  std::vector<engine::Handle<AvatarItemScript>> items;
  const auto avatars = AvatarManager::AllVisibleAvatars();
  // Centres the columns on the grid's origin. With 4 columns of 130 the first stands at -195 and
  // the others at -65, 65 and 195; item 5 falls in column 1 of row 1, at (-65, -130).
  const float left = -cell * float(columns - 1) / 2;
  for (size_t i = 0; i < avatars.size(); ++i) {
    const engine::Vector3 at{left + cell * float(int(i) % columns), -cell * float(int(i) / columns), 0};
    auto button = MenuButton(grid, "Avatar" + std::to_string(i + 1), avatars[i]->Image(), int(cell) - 20, int(cell) - 20, at,
                             "", depth);
    auto item = button->gameObject().addComponent<AvatarItemScript>();
    item->m_AvatarIcon = button->gameObject().getComponent<engine::ui::Sprite>();
    item->SelecteBg = engine::Handle<engine::GameObject>(
        &common::MakeSprite("Selected", button->gameObject(), "dq_select", int(cell), int(cell), {}, depth + 1)->gameObject());
    item->UpdateUI(avatars[i]->Image(), onTap);
    // UpdateUI has just framed the stored avatar; this second call puts the caller's choice in its
    // place, so it must come after.
    item->Select(avatars[i]->Image() == framed);
    // The handle is captured by value and tested at the tap, so a click that arrives after the
    // item is gone does nothing.
    button->onClick.add([item] {
      if (item) item->OnTap();
    });
    items.push_back(item);
  }
  return items;
}

void AvatarScreenScript::Start() {
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (listAvatars.empty() && m_Grid)
    listAvatars = BuildAvatarItems(*m_Grid, 4, 130, depth, PlayerProfile::AvatarName(),
                                   [this](AvatarItemScript& item) { ItemTapped(item); });
}

void AvatarScreenScript::ItemTapped(AvatarItemScript& item) {
  FrameOnly(listAvatars, item);
  CloseButtonOnTap();
}

void AvatarScreenScript::CloseButtonOnTap() {
  PlayTapSound();
  if (_CallBAck) _CallBAck(true);
  gameObject().setActive(false);
}

void AvatarNickNameScript::Start() {
  LogFtueStep(1);
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (m_PlayerInput) m_PlayerInput->setValue(DQ_Util::RandomNickname());
  if (listAvatars.empty() && m_Grid)
    listAvatars = BuildAvatarItems(*m_Grid, 4, 130, depth, "", [this](AvatarItemScript& item) { ItemTapped(item); });
  // SelectFirst reads the front item before any check of its own, so it may be started only with a
  // filled list.
  if (!listAvatars.empty()) startRoutine(SelectFirst(), "first");
}

engine::Routine AvatarNickNameScript::SelectFirst() {
  StoreAvatarOf(*listAvatars.front());
  co_await engine::waitSeconds(0.01f);
  // Checked again because the list or the item may have gone during the wait.
  if (!listAvatars.empty() && listAvatars.front()) {
    PlayTapSound();
    FrameOnly(listAvatars, *listAvatars.front());
  }
}

void AvatarNickNameScript::ItemTapped(AvatarItemScript& item) {
  FrameOnly(listAvatars, item);
  if (const auto number = AvatarManager::AvatarNumber(item.ImageName)) iAvatarIndex = *number;
}

void AvatarNickNameScript::CloseButtonOnTap() {
  PlayTapSound();
  const std::string name = m_PlayerInput ? m_PlayerInput->value() : "";
  if (name.empty()) return vintor::Etcetera::ShowAlert("Alert", "Please enter a name!", "Ok", "", [](const std::string&) {});
  // A length of 3 is refused and 4 passes. Both refusals return before anything is logged or
  // saved, so the player can correct the name and confirm again.
  if (engine::ui::InputField::utf16Length(name) < kShortestName)
    return vintor::Etcetera::ShowAlert("Alert", "Name should be greater than 3 characters", "Ok", "", [](const std::string&) {});
  LogFtueStep(2);
  // The app's name is the new one only once the backend has taken it: the callback hears
  // again then, so whoever shows the name shows the saved one.
  SavePlayerName(name, [this, alive = alive_.Watch()](bool saved) {
    // Gone is tested before the member callback is touched, since the reply can arrive after this
    // screen is destroyed.
    if (saved && !alive.Gone() && _CallBAck) _CallBAck(true);
  });
  PlayerProfile::isProfileInit(true);
  // This call doesn't wait for the backend, and the save may report once more, so the receiver
  // must cope with being called twice for one confirm.
  if (_CallBAck) _CallBAck(true);
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
