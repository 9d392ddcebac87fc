/*
 * Builds the chat screen and its parts in code, as trees of objects whose components get their
 * references here. BuildChatScreen is the top: it places the message list, lobby bar, game strip
 * and input line, and calls the builder of each; smaller builders such as BuildStatusView and
 * BuildInviteBanner serve several parents. Positions are offsets from the parent's centre, and
 * each builder takes a depth from which its layers count upwards. Row, cell and icon templates are
 * left inactive for the grids that use them. The helpers in the unnamed namespace make the single
 * objects.
 */
#include "chat/screens/ChatTemplates.h"

#include <string>

#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook::chat {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::Label;
using engine::ui::Pivot;
using engine::ui::Sprite;

constexpr int kRowHeight = 120;  // the template row's: it sizes the pool
constexpr int kPicture = 64;
// The smallest text a player reads: 12 pixels on the 1280 x 800 window.
constexpr int kSmallestText = 20;
// The heights add up: strip 60 and picture 200 make the 260 of an invite card, and 70 for the
// buttons makes the 330 of the invite view and the lobby bar. Several builders derive positions
// from these sums, so change the constants and not single offsets.
constexpr int kButtonHeight = 70;
constexpr int kStripHeight = 60;
constexpr int kPictureHeight = 200;
constexpr int kInputHeight = 80;
constexpr int kSendSize = 80;
// Also enters BuildChatScreen's sums: a larger icon raises the strip's centre and shortens the
// message list.
constexpr int kIconSize = 150;
constexpr int kTitleBarHeight = 140;  // the heads-up layer's title bar over the window's top
constexpr const char* kTypeHere = "Type a message";
constexpr const char* kNoChat = "No messages yet. Say hi!";
constexpr const char* kInk = "0B1020";
constexpr const char* kMuted = "4B587A";

// The position is set after the object has its parent, so x and y count in the parent's space; 0,
// 0 is the parent's own origin.
Handle<GameObject> place(GameObject& parent, const std::string& name, float x = 0, float y = 0) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition({x, y, 0});
  return object;
}

// A sprite showing the art sheet's `picture`.
Handle<Sprite> picture(GameObject& parent, const std::string& name, const std::string& art, int depth, int w, int h,
                       float x = 0, float y = 0) {
  Handle<Sprite> sprite = place(parent, name, x, y)->addComponent<Sprite>();
  sprite->setSpriteName(art);
  sprite->setDepth(depth);
  sprite->setSize(w, h);
  return sprite;
}

// Sets no colour, alignment or overflow; a caller that needs them sets them on the returned label.
Handle<Label> text(GameObject& parent, const std::string& name, int depth, int width, int size, float x = 0, float y = 0) {
  Handle<Label> label = place(parent, name, x, y)->addComponent<Label>();
  label->setWidth(width);
  label->setFontSize(size);
  label->setDepth(depth);
  return label;
}

// A picture that takes taps, with its caption.
Handle<GameObject> button(GameObject& parent, const std::string& name, const std::string& art, const std::string& caption,
                          int depth, int w, int h, float x) {
  // Stretched as a sliced sprite, so the art's corners keep their shape at any button width.
  Handle<Sprite> sprite = picture(parent, name, art, depth, w, h, x, 0);
  sprite->type = Sprite::Type::Sliced;
  sprite->gameObject().addComponent<engine::BoxCollider>();
  sprite->autoResizeBoxCollider = true;
  // Set again, now that the collider exists and follows the widget; picture() had sized the sprite
  // before there was one.
  sprite->setSize(w, h);
  engine::ui::EventListener::get(sprite->gameObject());
  // A child one layer above the art, 10 narrower than the button, which leaves 5 free on each
  // side.
  text(sprite->gameObject(), "Label", depth + 1, w - 10, 24)->setText(caption);
  return engine::handleOf(sprite->gameObject());
}

// A widget on the object itself that draws nothing: the size its owner reads and sets.
Handle<Sprite> clearWidget(GameObject& object, int w, int h) {
  Handle<Sprite> area = object.addComponent<Sprite>();
  area->setSpriteName("Clear");
  area->setSize(w, h);
  return area;
}

// A round player picture over the placeholder, which shows while the picture is empty.
Handle<ProfileDisplay> profile(GameObject& parent, const std::string& name, int depth, int size) {
  Handle<GameObject> object = place(parent, name);
  picture(*object, "Placeholder", "Profile", depth, size, size);
  Handle<ProfileDisplay> display = object->addComponent<ProfileDisplay>();
  display->DisplayPic = place(*object, "Picture")->addComponent<widgets::RoundUITexture>();
  display->DisplayPic->setSize(size, size);
  display->DisplayPic->setDepth(depth + 1);
  return display;
}

}  // namespace

Handle<QBStatusView> BuildStatusView(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "StatusView");
  Handle<QBStatusView> view = object->addComponent<QBStatusView>();
  view->m_BG = picture(*object, "BG", "ChatStatus", depth, width, 44);
  // The labels are 20 narrower than the background, so text keeps 10 clear of both ends.
  view->m_BG->type = Sprite::Type::Sliced;
  view->m_HeaderLabel = text(*object, "Header", depth + 1, width - 20, 22, 0, 6);
  view->m_DescLabel = text(*object, "Desc", depth + 1, width - 20, kSmallestText, 0, -12);
  // Dark on the light tints the status lines take.
  for (const Handle<Label>& label : {view->m_HeaderLabel, view->m_DescLabel}) label->setColor(QBColorUtility::GetColor(kInk));
  return view;
}

Handle<QBTimerRadialUI> BuildTimerRadial(GameObject& parent, int size, int depth) {
  Handle<GameObject> object = place(parent, "Timer");
  Handle<QBTimerRadialUI> timer = object->addComponent<QBTimerRadialUI>();
  timer->m_timer = picture(*object, "Fill", "InviteTimer", depth + 1, size, size);
  // Under the fill, so that a stopped countdown hides its track too and leaves no empty ring.
  picture(timer->m_timer->gameObject(), "Track", "InviteTimerTrack", depth, size, size);
  timer->m_timer->type = Sprite::Type::Filled;
  timer->m_timer->fillDirection = Sprite::FillDirection::Radial360;
  timer->tween = timer->m_timer->gameObject().addComponent<FillTween>();
  // Off until something starts a countdown, so that a new timer does not begin to run by itself.
  timer->tween->setEnabled(false);
  return timer;
}

Handle<QBInvitedUserView> BuildInvitedUserCell(GameObject& parent, int depth) {
  Handle<GameObject> object = place(parent, "UserCell");
  // A template: it is switched off before its component is added, so the cell doesn't wake with
  // empty references.
  object->setActive(false);
  Handle<QBInvitedUserView> cell = object->addComponent<QBInvitedUserView>();
  cell->m_parentWidget = clearWidget(*object, kPicture, kPicture);
  cell->m_profileDisplay = profile(*object, "Profile", depth, kPicture);
  cell->m_waitingTexture = picture(*object, "Waiting", "InviteWaitingSeat", depth, kPicture, kPicture);
  // The waiting seat is reachable both as a sprite and as an object, and both handles mean the
  // same thing. It lies at the same place and size as the profile.
  cell->m_waitingView = engine::handleOf(cell->m_waitingTexture->gameObject());
  return cell;
}

Handle<QBUserGrid> BuildUserGrid(GameObject& parent, const std::string& name, int depth) {
  Handle<GameObject> object = place(parent, name);
  Handle<QBUserGrid> users = object->addComponent<QBUserGrid>();
  users->grid = place(*object, "Grid")->addComponent<engine::ui::Grid>();
  // The template hangs beside the grid object and not under it, so it is not one of the grid's own
  // children.
  users->cellTemplate = engine::handleOf(BuildInvitedUserCell(*object, depth)->gameObject());
  return users;
}

Handle<QBGameInviteMiniView> BuildInviteMiniView(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "MiniView");
  Handle<QBGameInviteMiniView> strip = object->addComponent<QBGameInviteMiniView>();
  strip->m_banner = picture(*object, "Strip", "InviteStrip", depth, width, kStripHeight);
  strip->m_banner->type = Sprite::Type::Sliced;
  // The background sprite doubles as the strip's parent widget, so its size is the size of the
  // whole strip.
  strip->parentWidget = strip->m_banner;
  // The icon's centre is 35 from the left edge and the timer's 35 from the right. Both are 44 wide
  // and reach 57 inwards, while the labels begin 75 in, which leaves 18 between.
  strip->m_icon = place(*object, "Icon", -float(width) / 2 + 35)->addComponent<widgets::RoundUITexture>();
  strip->m_icon->setSize(44, 44);
  strip->m_icon->setDepth(depth + 1);
  strip->m_inviteLabel = text(*object, "Invite", depth + 1, width - 150, 20, 0, 12);
  strip->m_gameLabel = text(*object, "Game", depth + 1, width - 150, kSmallestText, 0, -14);
  Handle<GameObject> timerAt = place(*object, "TimerAt", float(width) / 2 - 35);
  strip->m_timer = BuildTimerRadial(*timerAt, 44, depth + 1);
  return strip;
}

// The background is 260 high around the centre, from -130 to 130. The strip at y 100 takes 70 to
// 130, and the picture at y -30 takes -130 to 70, so the two fill the card without a gap. Layers
// run from depth to depth + 4, the highest being the status texts and the players' pictures.
Handle<QBGameInviteBanner> BuildInviteBanner(GameObject& parent, int width, bool isBlocking, int depth) {
  Handle<GameObject> object = place(parent, "Banner");
  Handle<QBGameInviteBanner> banner = object->addComponent<QBGameInviteBanner>();
  banner->IsBlocking = isBlocking;
  banner->m_inviteBG = picture(*object, "BG", "InviteCard", depth, width, kStripHeight + kPictureHeight);
  banner->m_inviteBG->type = Sprite::Type::Sliced;
  banner->m_parentWidget = banner->m_inviteBG;
  banner->m_miniView = BuildInviteMiniView(*place(*object, "Top", 0, float(kPictureHeight) / 2), width, depth + 1);
  banner->m_texParent = place(*object, "Picture", 0, -float(kStripHeight) / 2);
  banner->m_gameTexture = place(*banner->m_texParent, "Texture")->addComponent<widgets::RoundUITexture>();
  banner->m_gameTexture->setSize(width, kPictureHeight);
  banner->m_gameTexture->setDepth(depth + 1);
  // 160 wide and centred 90 from the right edge, so it ends 10 before it; its centre is 30 above
  // the card's bottom.
  banner->m_timeLabel = text(*object, "Time", depth + 3, 160, kSmallestText, float(width) / 2 - 90, -float(kPictureHeight) / 2);
  banner->m_statusView = BuildStatusView(*object, width - 40, depth + 3);
  banner->m_grpUserGrid = BuildUserGrid(*object, "GroupGrid", depth + 3);
  // The two teams' grids are centred on the left and right quarters, each under an object of its
  // own that carries the offset.
  banner->m_blueUserGrid = BuildUserGrid(*place(*object, "Blue", -float(width) / 4), "BlueGrid", depth + 3);
  banner->m_redUserGrid = BuildUserGrid(*place(*object, "Red", float(width) / 4), "RedGrid", depth + 3);
  return banner;
}

Handle<QBGameInviteView> BuildGameInviteView(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "InviteView");
  Handle<QBGameInviteView> view = object->addComponent<QBGameInviteView>();
  // 330 high, from -165 to 165. The card is moved up by half the button height, to 35, and covers
  // -95 to 165; the buttons' area is centred at -130 and covers the remaining -165 to -95.
  view->m_parentWidget = clearWidget(*object, width, kStripHeight + kPictureHeight + kButtonHeight);
  view->m_content = place(*object, "Content");
  GameObject& content = *view->m_content;
  view->m_GameInviteBanner = BuildInviteBanner(*place(content, "Card", 0, float(kButtonHeight) / 2), width, false, depth);
  const float bottom = -float(kStripHeight + kPictureHeight) / 2;
  Handle<GameObject> buttons = place(content, "Buttons", 0, bottom);
  clearWidget(*buttons, width, kButtonHeight);
  view->m_btnContainer = buttons;
  // Each button is 20 narrower than half the view and centred on its quarter: at a width of 560
  // both are 260 wide at -140 and 140, with 20 between them and 10 at the sides.
  view->m_acceptBtn = button(*buttons, "Accept", "InviteAccept", "Accept", depth + 1, width / 2 - 20, 56, -float(width) / 4);
  view->m_declineBtn = button(*buttons, "Decline", "InviteDecline", "Decline", depth + 1, width / 2 - 20, 56, float(width) / 4);
  // Shares the buttons' place, so the status line and the buttons are meant to be seen in turn,
  // not together.
  view->m_StatusView = BuildStatusView(*place(content, "Status", 0, bottom), width, depth + 1);
  return view;
}

Handle<QBPoolableChatMessage> BuildChatMessageRow(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "MessageRow");
  object->setActive(false);
  // The row's widget takes the taps that start a drag of the list.
  Handle<Sprite> area = clearWidget(*object, width, kRowHeight);
  area->setDepth(depth);
  object->addComponent<engine::BoxCollider>();
  area->autoResizeBoxCollider = true;
  object->addComponent<engine::ui::DragScrollView>();
  Handle<QBPoolableChatMessage> row = object->addComponent<QBPoolableChatMessage>();
  row->ParentWidget = area;
  row->BGPadding = {16, 16};
  row->BGOffset = {70, 0};
  row->BG = picture(*object, "BG", "ChatBubble", depth + 1, 200, 80);
  row->BG->type = Sprite::Type::Sliced;
  // The three labels are children of the bubble, so they move with it when the row places it.
  row->TextMsgLabel = text(row->BG->gameObject(), "Text", depth + 2, 400, 24);
  row->SenderLabel = text(row->BG->gameObject(), "Sender", depth + 2, 400, kSmallestText);
  row->TimeLabel = text(row->BG->gameObject(), "Time", depth + 2, 120, kSmallestText);
  // One line each, as wide as it prints: the bubble's size is worked out from these.
  row->SenderLabel->setOverflow(Label::Overflow::ResizeFreely);
  row->TimeLabel->setOverflow(Label::Overflow::ResizeFreely);
  // Dark on the light bubble.
  row->TextMsgLabel->setColor(QBColorUtility::GetColor(kInk));
  row->SenderLabel->setColor(QBColorUtility::GetColor(kMuted));
  row->TimeLabel->setColor(QBColorUtility::GetColor(kMuted));
  row->ProfileDispUI = profile(*object, "Profile", depth + 2, kPicture);
  row->m_statusView = BuildStatusView(*object, width - 200, depth + 1);
  // Four fifths of the row: 560 for a row 700 wide. All the invite's inner offsets follow from
  // this width.
  row->m_gameInviteView = BuildGameInviteView(*object, int(float(width) * 0.8f), depth + 1);
  return row;
}

Handle<QBChatGrid> BuildChatGrid(GameObject& parent, int width, int height, int depth) {
  // The clip region is given as centre and size, so the panel shows width by height around its own
  // origin.
  Handle<engine::ui::Panel> panel = place(parent, "Messages")->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, float(width), float(height)};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = panel->gameObject().addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Vertical;
  // Keeps the row template outside the clipped panel, where the live rows go.
  Handle<GameObject> templates = place(parent, "MessageTemplates");
  Handle<GameObject> object = place(parent, "MessageGrid");
  object->setActive(false);  // the first fill shows it
  // Added before the row template is built, because the template's width is read from this
  // component's WidthReduction.
  Handle<QBChatGrid> grid = object->addComponent<QBChatGrid>();
  // As wide as the list makes its rows, so that the bubble's parts fit the widths they get.
  Handle<QBPoolableChatMessage> row = BuildChatMessageRow(*templates, width - grid->WidthReduction, depth);
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(panel->gameObject());
  grid->GridItemTemplate = engine::handleOf(row->gameObject());
  grid->minRowHeight = 40;
  grid->Offset = {0, 16, 0};
  return grid;
}

Handle<QBChatInput> BuildChatInput(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "ChatInput");
  Handle<QBChatInput> input = object->addComponent<QBChatInput>();
  // The field gives up 80 for the send button and 30 for gaps. At a width of 700 it is 590 wide,
  // centred at -45, and spans -340 to 250; the button at 300 spans 260 to 340. That leaves 10 at
  // each end and 10 between.
  const int fieldWidth = width - kSendSize - 30;
  Handle<Sprite> box = picture(*object, "Input", "Number", depth, fieldWidth, kInputHeight, -float(kSendSize + 10) / 2);
  box->type = Sprite::Type::Sliced;
  // The collider sits on the box itself, beside the input field component, so the whole box takes
  // the tap and not just the text.
  input->TapArea = box->gameObject().addComponent<engine::BoxCollider>();
  box->autoResizeBoxCollider = true;
  box->setSize(fieldWidth, kInputHeight);
  input->TextInput = box->gameObject().addComponent<engine::ui::InputField>();
  input->TextInput->label = text(box->gameObject(), "Text", depth + 1, fieldWidth - 40, 26);
  input->TextInput->label->alignment = Label::Alignment::Left;
  input->TextInput->setDefaultText(kTypeHere);
  Handle<Sprite> send = picture(*object, "Send", "ChatSend", depth, kSendSize, kSendSize, float(width - kSendSize) / 2 - 10);
  send->gameObject().addComponent<engine::BoxCollider>();
  send->autoResizeBoxCollider = true;
  send->setSize(kSendSize, kSendSize);
  engine::ui::EventListener::get(send->gameObject());
  return input;
}

Handle<home::GamesCoverFlowScroll> BuildGameStrip(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "GameStrip");
  object->setActive(false);  // its references are set before it wakes
  Handle<home::GamesCoverFlowScroll> strip = object->addComponent<home::GamesCoverFlowScroll>();
  Handle<engine::ui::Panel> panel = place(*object, "Games")->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  // 20 higher than an icon, which leaves 10 above and below; the glow reaches 6 beyond the tile
  // and is not cut off there.
  panel->baseClipRegion = {0, 0, float(width), float(kIconSize + 20)};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = panel->gameObject().addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Horizontal;

  Handle<GameObject> icon = place(*object, "GameIcon");
  icon->setActive(false);
  Handle<home::GamesListScrollView> item = icon->addComponent<home::GamesListScrollView>();
  item->ParentWidget = picture(*icon, "Tile", "Card", depth, kIconSize, kIconSize);
  // The tap is taken by the icon itself, where the row listens: a collider on any child
  // would take it first and the icon would never hear it.
  engine::ui::EventListener::get(*icon);
  // Sized by hand, because the icon object has no widget of its own whose size a collider could
  // follow; the tile is a child.
  icon->addComponent<engine::BoxCollider>()->size = {float(kIconSize), float(kIconSize), 1};
  // 120 by 90 and raised by 12, so it covers -33 to 57 and leaves the lower part of the tile to
  // the title at -55.
  item->mGameTextureParentWid = picture(*icon, "Box", "Clear", depth + 1, kIconSize - 30, kIconSize - 60, 0, 12);
  item->mGameTexture = place(item->mGameTextureParentWid->gameObject(), "Picture")->addComponent<widgets::RoundUITexture>();
  item->mGameTexture->setDepth(depth + 2);
  item->mGameName = text(*icon, "Title", depth + 3, kIconSize - 10, 18, 0, -float(kIconSize) / 2 + 20);
  // One layer below the tile and 12 larger, so only a rim of 6 shows around it. The 16 between
  // neighbouring icons has room for the rims of both.
  item->mHightlightGlow = engine::handleOf(picture(*icon, "Glow", "Selected", depth - 1, kIconSize + 12, kIconSize + 12)->gameObject());

  Handle<GameObject> gridObject = place(*object, "Grid");
  gridObject->setActive(false);
  Handle<lists::QBPoolableGrid> grid = gridObject->addComponent<lists::QBPoolableGrid>();
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(panel->gameObject());
  grid->GridItemTemplate = icon;
  grid->movement = lists::Movement::Horizontal;
  // The icons sit side by side at their own size, a gap between them.
  grid->minRowWidth = float(kIconSize + 16);
  grid->minRowHeight = float(kIconSize);
  strip->mGameListPoolableGrid = grid;
  // By now the grid, its template and its scroll view are all connected, which the strip may rely
  // on when it wakes. The grid object itself is still switched off.
  object->setActive(true);
  return strip;
}

Handle<QBLobbyUI> BuildLobbyBar(GameObject& parent, int width, int depth) {
  Handle<GameObject> object = place(parent, "LobbyBar");
  object->setActive(false);  // its references are set before it wakes
  Handle<QBLobbyUI> bar = object->addComponent<QBLobbyUI>();
  bar->m_inviteBanner = BuildInviteBanner(*object, width, true, depth);
  bar->m_inviteBanner->gameObject().setActive(false);
  // The object's origin is the banner's centre, not the bar's. The banner ends at -130, so the
  // buttons' row, 70 high, is centred at -165.
  const float y = -float(kStripHeight + kPictureHeight) / 2 - float(kButtonHeight) / 2;
  Handle<GameObject> buttons = place(*object, "Buttons", 0, y);
  // A third of the width less 20, with centres a third apart, which keeps the buttons about 20
  // from each other.
  const int w = width / 3 - 20;
  bar->m_startButton = button(*buttons, "Start", "Positive", "Start", depth + 4, w, 56, -float(width) / 3);
  bar->m_cancelButton = button(*buttons, "Cancel", "Negative", "Cancel", depth + 4, w, 56, 0);
  bar->m_confirmButton = button(*buttons, "Confirm", "Positive", "Confirm", depth + 4, w, 56, float(width) / 3);
  // Which of the three applies depends on the lobby, so the bar starts with none of them, as it
  // starts without its banner.
  for (const Handle<GameObject>& b : {bar->m_startButton, bar->m_cancelButton, bar->m_confirmButton}) b->setActive(false);
  // 260 for the banner and 70 for the buttons, 330 in all, though both may be hidden.
  bar->Height = float(kStripHeight + kPictureHeight + kButtonHeight);
  object->setActive(true);
  return bar;
}

Handle<QBChatScreen> BuildChatScreen(GameObject& parent, int width, int height, int depth) {
  Handle<GameObject> object = place(parent, "Conversation");
  object->setActive(false);  // the screen manager shows it
  Handle<QBChatScreen> screen = object->addComponent<QBChatScreen>();
  screen->Screen = ScreenType::Conversation;
  picture(*object, "Background", "Background", depth, width, height);
  // Works upwards from the bottom edge. With a height of 1280, top is 500 and bottom -640; the
  // input line is centred at -580, the game strip at -445, and the list runs from -350 to 490, so
  // it is 840 high and centred at 70. The list gets whatever the other parts leave, so a larger
  // constant among them shortens it.
  const float top = float(height) / 2 - kTitleBarHeight;
  const float bottom = -float(height) / 2;
  const float inputY = bottom + float(kInputHeight) / 2 + 20;
  const float stripY = inputY + float(kInputHeight + kIconSize) / 2 + 20;
  const float listTop = top - 10, listBottom = stripY + float(kIconSize) / 2 + 20;
  Handle<GameObject> list = place(*object, "List", 0, (listTop + listBottom) / 2);
  screen->_poolableGrid = BuildChatGrid(*list, width, int(listTop - listBottom), depth + 1);
  screen->m_noChatView = place(*list, "NoChat");
  text(*screen->m_noChatView, "Text", depth + 2, width - 80, 28)->setText(kNoChat);
  // Centred 140 below top, so the banner's upper edge meets the list's, and the bar lies over the
  // newest space of the list instead of shortening it. The rows' layers reach depth + 6, well
  // below the bar's depth + 20.
  screen->m_lobbyUI = BuildLobbyBar(*place(*object, "Lobby", 0, top - float(kStripHeight + kPictureHeight) / 2 - 10),
                                    width - 40, depth + 20);
  screen->mGamesListScroll = BuildGameStrip(*place(*object, "Games", 0, stripY), width, depth + 2);
  screen->ChatInput = BuildChatInput(*place(*object, "Typing", 0, inputY), width - 20, depth + 2);
  // Found by the name that BuildChatInput gives it; the result is used without a test, so the two
  // strings must change together.
  screen->m_SendButton = engine::handleOf(screen->ChatInput->gameObject().transform().find("Send")->gameObject());
  return screen;
}

}  // namespace quenbrook::chat
