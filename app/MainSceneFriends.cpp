/*
 * Builds the Friends screen in one pass and hands it to the screen manager. The banner sprite's
 * object also carries the header component, which is given the invite button, and the screen is
 * then given the header. Registration comes last, once these links are set.
 */
#include "app/MainSceneFriends.h"

#include "app/SceneParts.h"
#include "base/texts/MessageTexts.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

// Parts stack upward from here: banner 6, title and button 7, the button's word 8.
constexpr int kDepth = 5;  // under the HUD
constexpr int kWidth = 720, kHeight = 1280;
// The banner sits at the top of the room between the title bar and the tab bar.
constexpr int kBannerWidth = 660, kBannerHeight = 200, kBannerY = 320;
// Its texts start right of the banner's picture of a group.
constexpr int kTextWidth = 400, kTextX = -30;

}  // namespace

Handle<quenbrook::friends::QBFriendsScreen> addMainFriends(GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::friends::QBFriendsScreen> friends = scene::fullScreen<quenbrook::friends::QBFriendsScreen>(
      parent, "Friends", quenbrook::ScreenType::Contacts, kDepth, kWidth, kHeight);
  Handle<engine::ui::Sprite> picture =
      scene::sprite(friends->gameObject(), "Banner", kDepth + 1, kBannerWidth, kBannerHeight, 0, kBannerY);
  picture->setSpriteName("FriendsGroupBanner");
  Handle<GameObject> banner = engine::handleOf(picture->gameObject());
  Handle<quenbrook::friends::FriendTab_InviteFriendsHdr> header =
      banner->addComponent<quenbrook::friends::FriendTab_InviteFriendsHdr>();
  // Offsets count from the banner, itself at 320: the title lands at 320 + 45 = 365, the button at
  // 320 - 40 = 280.
  Handle<engine::ui::Label> title =
      scene::label(*banner, "Title", kDepth + 2, quenbrook::HUDTitle::Invite_your_Whatsapp_Group(), kTextWidth, kTextX, 45);
  title->setFontSize(28);
  Handle<GameObject> invite = scene::button(*banner, "Invite", kDepth + 2, 220, 70, kTextX, -40);
  invite->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  // Sliced drawing stretches the middle, so the ends keep their shape at 220 x 70.
  invite->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  invite->addComponent<engine::ui::EventListener>();
  scene::label(*invite, "Label", kDepth + 3, "Invite", 200);
  header->mInviteBtn = invite;
  friends->mInviteFriendsHdr = header;
  screens.AddScreen(friends);
  return friends;
}

}  // namespace app
