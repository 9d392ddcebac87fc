/*
 * Turns a networked seat object into a player's card. The instantiate callback builds the widgets,
 * reads the owner's properties, starts loading the character and subscribes to property changes.
 * The colour letter comes through a separate call that may arrive before or after the skeleton, so
 * both paths end in ShowCharacter, which does nothing until the skeleton is set. The letter,
 * animation and skin are kept in fields to bridge that gap.
 */
#include "games/board/online/HeroScript.h"

#include <map>

#include "engine/ui/FigureWidget.h"
#include "games/board/menu/MenuWidgets.h"
#include "framework/UtilPictures.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/Util.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

namespace rt = sdk::realtime;

namespace {
constexpr int kDepth = 524;
// The player's picture on the card: the own rendered avatar, another's avatar or picture.
constexpr int kOwnPictureHeight = 85, kPictureHeight = 90;

struct Colour {
  const char* animation;
  const char* tab;
  size_t skin;  // in a pack's skins: blue, red, green, yellow
};
// A letter without an entry counts as no colour: ShowCharacter then keeps the current skin, and
// SetAvatatColor changes nothing.
const std::map<std::string, Colour>& Colours() {
  static const std::map<std::string, Colour> colours = {{"R", {"idle_red", "red_tab", 1}},
                                                        {"B", {"idle_blue", "blue_tab", 0}},
                                                        {"G", {"idle_green", "green_tab", 2}},
                                                        {"Y", {"idle_yellow", "yellow_tab", 3}}};
  return colours;
}
}  // namespace

HeroScript::HeroScript() { registerOperation("ShowMeArrow", &HeroScript::ShowMeArrow); }

// Must run once only, as a second run would double the widgets. OnPhotonInstantiate and
// SetAvatatColor can each come first, so both test m_Container before calling it.
void HeroScript::BuildWidgets() {
  m_Container = engine::GameObject::create("Container", gameObject());
  m_MyBaseBg = engine::Handle<engine::GameObject>(&common::MakeSprite("MyBase", *m_Container, "dq_select", 200, 200, {}, kDepth)->gameObject());
  m_BG = common::MakeSprite("Tab", *m_Container, "dq_select_wide", 200, 60, {0, -120, 0}, kDepth + 2);
  // The name on a plate of its own: a colour's tab draws its dice in the middle.
  common::MakeSprite("NamePlate", *m_Container, "dq_field", 170, 44, {0, -120, 0}, kDepth + 3)->type = engine::ui::Sprite::Type::Sliced;
  lbl_Name = MenuLabel(*m_Container, "Name", "", {0, -120, 0}, 30, kDepth + 4);
  m_MeArrow = engine::Handle<engine::GameObject>(
      &common::MakeSprite("MeArrow", *m_Container, "dq_arrow_down", 60, 60, {0, 130, 0}, kDepth + 2)->gameObject());
  // The arrow and the base stay hidden until ShowMeArrow, which is scheduled only for this
  // client's own card.
  m_MeArrow->setActive(false);
  m_MyBaseBg->setActive(false);
  // Over another player who cannot pay the room's bet; the screen shows it.
  m_OutOfCoinSpeach = engine::Handle<engine::GameObject>(
      &common::MakeSprite("OutOfCoins", *m_Container, "dq_speech", 200, 64, {0, 140, 0}, kDepth + 4)->gameObject());
  m_OutOfCoinSpeach->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  MenuLabel(*m_OutOfCoinSpeach, "Label", "Out of coins", {}, 26, kDepth + 5);
  m_OutOfCoinSpeach->setActive(false);
  // The avatar sprite and the picture texture share one place and size, and both are hidden until
  // OnPhotonInstantiate has the player's data.
  spr_Avatar = common::MakeSprite("Avatar", *m_Container, "UserIcon_01", 90, 90, {-100, 90, 0}, kDepth + 3);
  spr_Avatar->gameObject().setActive(false);
  txt_PlayeriCon = vintor::Util::CreateTexture(*m_Container, "Picture", 90, 90, kDepth + 3);
  txt_PlayeriCon->transform().setLocalPosition({-100, 90, 0});
  txt_PlayeriCon->gameObject().setActive(false);
  auto character = engine::GameObject::create("Character", *m_Container);
  character->transform().setLocalPosition({0, -60, 0});
  character->transform().setLocalScale({1.8f, 1.8f, 1});
  m_Character = character->addComponent<engine::anim::SkeletonAnimation>();
  // The UI camera draws the figure on its ring, under the name's tab; no game camera sees it.
  character->addComponent<engine::ui::FigureWidget>()->setDepth(kDepth + 1);
}

// The id is taken by value because the coroutine runs on after the caller's argument is gone. An
// unknown pack falls back to the default one; if that is missing too, the character stays empty.
engine::Routine HeroScript::DressCharacter(std::string packId) {
  std::shared_ptr<PackItem> pack = DQ_PackManager::GetPackById(packId);
  if (!pack) pack = DQ_PackManager::GetPackById(PackItem::kDefaultPackId);
  if (!pack) co_return;
  DQ_PackManager::SkeletonPtr data;
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      pack->SkeletonData(), [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  // The load can outlast the character, so its handle is tested along with the data.
  if (!data || !m_Character) co_return;
  packSkins_ = pack->Skins();
  // Gives the character a skin to wear while no colour has been set; ShowCharacter replaces it
  // once a known colour has a skin in the pack.
  if (skin.empty()) skin = pack->SkinIconId();
  // Has to come before ShowCharacter, which returns at once when there is no skeleton data.
  m_Character->setSkeletonData(data);
  ShowCharacter();
}

void HeroScript::ShowCharacter() {
  if (!m_Character || !m_Character->skeletonData()) return;
  // The size test covers packs with fewer skins than colours: with three skins, yellow's index 3
  // fails and the skin chosen earlier stays.
  if (const auto colour = Colours().find(letter_); colour != Colours().end() && colour->second.skin < packSkins_.size())
    skin = packSkins_[colour->second.skin];
  m_Character->setSkin(skin);
  m_Character->setAnimation(0, animation, true);
}

void HeroScript::OnPhotonInstantiate(rt::RoomClient& rooms, const rt::ViewPtr& view) {
  // The pointer is used again by the property callback and by OnDestroy, so the room client has to
  // outlive this object.
  rooms_ = &rooms;
  if (!m_Container) BuildWidgets();
  plr = view->owner();
  // If the room does not know the owner, networkPlayerInfo stays as it was, and the fallbacks
  // below cover a missing name, pack, avatar or picture.
  if (const rt::RoomPlayer* player = rooms.Player(plr)) networkPlayerInfo = PhotonGameManager::GetPlayerProperties(*player);
  lbl_Name->setText(networkPlayerInfo.name.value_or("Player"));
  startRoutine(DressCharacter(networkPlayerInfo.packId.value_or(PackItem::kDefaultPackId)), "dress");
  iBetValues = networkPlayerInfo.bet;
  isMine = view->isMine();
  // The avatar sprite stands until the picture comes, and for good without one.
  const std::string avatar = networkPlayerInfo.avatar.value_or("");
  spr_Avatar->gameObject().setActive(!avatar.empty());
  Util::SetSpriteWithHeight(*spr_Avatar, avatar, kPictureHeight);
  DQ_Util::ShowPlayerPicture(txt_PlayeriCon, spr_Avatar, isMine, networkPlayerInfo.picUrl.value_or(""),
                             isMine ? kOwnPictureHeight : kPictureHeight);
  if (isMine) invoke("ShowMeArrow", 0);
  // The lambda captures this object, so the returned token is kept for OnDestroy to remove it;
  // otherwise a later change would call into a destroyed card.
  watch_ = rooms.events().playerPropertiesChanged.add(
      [this](const rt::RoomPlayer& player, const rt::RoomProperties&, int32_t) { OnPlayerPropertiesUpdate(player); });
}

// Another player's change reaches only this object's own reading, never the seat.
void HeroScript::OnPlayerPropertiesUpdate(const rt::RoomPlayer& player) {
  // Called before networkPlayerInfo is read again, so the hook still sees the old values there and
  // finds the new ones in its argument.
  if (player.actor == plr && _CallPlayerPropertiesChanged) _CallPlayerPropertiesChanged(player);
  // Runs whoever's properties changed, but reads the owner's, so another player's change only
  // repeats the same reading. If the owner is not found, the last reading stays.
  if (const rt::RoomPlayer* own = rooms_ ? rooms_->Player(plr) : nullptr) networkPlayerInfo = PhotonGameManager::GetPlayerProperties(*own);
}

// The tab changes at once, while the character may still be loading. In that case the letter and
// animation wait in their fields, and DressCharacter applies them when it calls ShowCharacter.
void HeroScript::SetAvatatColor(const std::string& letter) {
  const auto colour = Colours().find(letter);
  if (colour == Colours().end()) return;
  if (!m_Container) BuildWidgets();
  animation = colour->second.animation;
  letter_ = letter;
  m_BG->setSpriteName(colour->second.tab);
  ShowCharacter();
}

void HeroScript::ShowMeArrow() {
  m_MeArrow->setActive(true);
  m_MyBaseBg->setActive(true);
}

void HeroScript::OnDestroy() {
  // Both are tested because the object can be destroyed before OnPhotonInstantiate has run, when
  // there is nothing to remove.
  if (rooms_ && watch_) rooms_->events().playerPropertiesChanged.remove(*watch_);
}

}  // namespace jollivo::dicequest
