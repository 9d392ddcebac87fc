/*
 * Builds the joined-group pop-up as an inactive tree and stores it in the UI manager, which
 * decides when it appears. addMainJoinedGroup lays out the shade and the card, memberStrip adds
 * the row of pictures, and cardButton makes the two buttons. Header, group name and description
 * start as empty labels that the popup component holds, while the group button's caption is fixed
 * here.
 */
#include "app/MainSceneJoinedGroup.h"

#include <string>

#include "app/SceneParts.h"
#include "engine/Collider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "social/ProfileDisplay.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

// Shade 15, card 16, buttons and card text 17, pictures and captions 18, online badge 19. An
// offset of 5 would tie with the onboarding background at 20.
constexpr int kDepth = 15;  // over the HUD (10), under the onboarding cards (20)
constexpr int kCardWidth = 620, kCardHeight = 660;
constexpr int kPicture = 110, kPictureGap = 10;

Handle<GameObject> cardButton(GameObject& parent, const std::string& name, const std::string& sprite, int w, int h,
                              float x, float y) {
  Handle<GameObject> button = scene::button(parent, name, kDepth + 2, w, h, x, y);
  button->getComponent<engine::ui::Sprite>()->setSpriteName(sprite);
  button->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  button->addComponent<engine::ui::EventListener>();
  return button;
}

// The strip: one row of pictures from the left, the counter's disc last.
Handle<quenbrook::chat::QBChatMemberDisplay> memberStrip(GameObject& card) {
  Handle<GameObject> object = scene::child(card, "Members", 0, -30);
  Handle<quenbrook::chat::QBChatMemberDisplay> strip = object->addComponent<quenbrook::chat::QBChatMemberDisplay>();
  // Room for the three pictures asked and the counter, centred on the card.
  constexpr float kLeft = -2.0f * (kPicture + 2 * kPictureGap);
  // A cell is 110 + 2 * 10 = 130 wide, so four of them take 520 and start at -260, leaving 50 free
  // on either side of the 620-wide card. kLeft counts the padding set below, so the gap has to
  // change in both through kPictureGap.
  Handle<engine::ui::Table> table = scene::child(*object, "Table", kLeft, kPicture / 2.0f)->addComponent<engine::ui::Table>();
  table->padding = {float(kPictureGap), 0};
  strip->m_MemberTable = table;
  Handle<GameObject> counter = scene::child(table->gameObject(), "Counter");
  scene::sprite(*counter, "InvitePanel", kDepth + 2, kPicture, kPicture)->type = engine::ui::Sprite::Type::Sliced;
  strip->m_RemainingMemberLabel = scene::label(*counter, "Label", kDepth + 3, "", kPicture);
  counter->setActive(false);

  // The template is a sibling of the table, not its child, so it takes up no cell in the row; the
  // counter, in contrast, lives inside the table.
  Handle<GameObject> member = scene::child(*object, "Member");
  member->setActive(false);
  scene::sprite(*member, "Profile", kDepth + 2, kPicture, kPicture);
  Handle<quenbrook::ProfileDisplay> display = member->addComponent<quenbrook::ProfileDisplay>();
  display->DisplayPic = scene::child(*member, "Picture")->addComponent<engine::ui::TextureWidget>();
  display->DisplayPic->setSize(kPicture, kPicture);
  display->DisplayPic->setDepth(kDepth + 3);
  // Offset 55 - 15 = 40 puts the 30-unit badge flush with the picture's lower right corner.
  display->OnlineBadge = scene::sprite(*member, "online_icon", kDepth + 4, 30, 30, kPicture / 2.0f - 15, -kPicture / 2.0f + 15);
  // As wide as one cell, 130, so neighbouring names do not run into each other.
  display->NameLabel = scene::label(*member, "Name", kDepth + 3, "", kPicture + 2 * kPictureGap, 0, -kPicture / 2.0f - 22);
  strip->m_MemberTemplate = display;
  return strip;
}

}  // namespace

Handle<quenbrook::QBJoinedGroupPopup> addMainJoinedGroup(GameObject& parent, quenbrook::startup::QBUIManager& manager) {
  Handle<GameObject> object = scene::child(parent, "JoinedGroup");
  object->setActive(false);
  Handle<quenbrook::QBJoinedGroupPopup> popup = object->addComponent<quenbrook::QBJoinedGroupPopup>();
  // The shade under the card takes every tap the card's buttons miss, so the home screen
  // under the pop-up hears none.
  Handle<engine::ui::Sprite> shade = scene::sprite(*object, "FadedBg", kDepth, 1, 1);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  // Sized only after the collider and its flag are in place, so the collider grows with the sprite
  // from 1 x 1 and catches taps across the whole screen.
  shade->setSize(2 * engine::ui::Root::kPortraitHeight, 2 * engine::ui::Root::kPortraitHeight);

  Handle<GameObject> card = scene::child(*object, "Card");
  popup->m_BGBase = scene::sprite(*card, "PopupCard", kDepth + 1, kCardWidth, kCardHeight);
  popup->m_BGBase->type = engine::ui::Sprite::Type::Sliced;
  popup->m_HeaderLabel = scene::label(*card, "Header", kDepth + 2, "", kCardWidth - 80, 0, 240);
  popup->m_GroupNameLabel = scene::label(*card, "GroupName", kDepth + 2, "", kCardWidth - 80, 0, 170);
  popup->m_DescLabel = scene::label(*card, "Desc", kDepth + 2, "", kCardWidth - 80, 0, 100);
  popup->m_MemberDisplay = memberStrip(*card);
  popup->m_GroupButton = cardButton(*card, "OpenGroup", "CallWhatsApp", 320, 90, 0, -220);
  scene::label(*popup->m_GroupButton, "Label", kDepth + 3, "Go to group", 300);
  // Centred at 310 - 45 = 265 and 330 - 45 = 285, which leaves 10 units between the 70-unit button
  // and the card's top and right edges.
  popup->m_CloseButton = cardButton(*card, "Close", "Close", 70, 70, kCardWidth / 2.0f - 45, kCardHeight / 2.0f - 45);
  // A manager built by addMainOnboarding has already been set active by now, so this field cannot
  // be relied on while it wakes.
  manager.m_groupJoinedPopup = popup;
  return popup;
}

}  // namespace app
