/*
 * Builds the call panel's pieces in code: small helpers make a child object with a sprite, label
 * or tappable box, and the larger builders combine these into rows, tables, cards and control
 * groups. Each larger builder puts the view component on the piece's root, stores the parts in its
 * fields and returns its handle, so the caller gets a wired piece and the view does the rest.
 * Layers are steps up from kDepth: backgrounds and texts lowest, then icons and pictures, then
 * badges, thumbs and overlays.
 */
#include "calls/screens/CallPanelParts.h"

#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextureWidget.h"
#include "platform/ui/QBColorUtility.h"
#include "ui/widgets/QBSlider.h"
#include "ui/widgets/QBToggleSwitch.h"

namespace quenbrook::callparts {

using engine::GameObject;
using engine::Handle;

// The position is relative to the parent, and z stays 0 because the builders layer their widgets
// by depth.
Handle<GameObject> Child(GameObject& parent, const std::string& name, float x, float y) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition({x, y, 0});
  return object;
}

Handle<engine::ui::Sprite> Picture(GameObject& parent, const std::string& name, const std::string& picture, int depth,
                                   int w, int h, float x, float y) {
  Handle<engine::ui::Sprite> sprite = Child(parent, name, x, y)->addComponent<engine::ui::Sprite>();
  sprite->setSpriteName(picture);
  // The sheet's cards and buttons are nine-sliced; a picture without borders draws alike.
  sprite->type = engine::ui::Sprite::Type::Sliced;
  sprite->setDepth(depth);
  sprite->setSize(w, h);
  return sprite;
}

// Takes an object with or without a widget; without one the collider is not sized here and the
// caller has to see to it. An existing collider is kept, but the scroll drag component is added on
// each call, so pass an object through once.
void MakeDraggableTappable(GameObject& object) {
  if (!object.getComponent<engine::BoxCollider>()) object.addComponent<engine::BoxCollider>();
  if (Handle<engine::ui::Widget> widget = object.getComponent<engine::ui::Widget>()) {
    widget->autoResizeBoxCollider = true;
    // The size is unchanged; it is set again after the flag so that the collider is fitted to it.
    widget->setSize(widget->width(), widget->height());
  }
  object.addComponent<engine::ui::DragScrollView>();
  engine::ui::EventListener::get(object);
}

Handle<GameObject> Button(GameObject& parent, const std::string& name, const std::string& picture, int depth, int w,
                          int h, float x, float y) {
  Handle<engine::ui::Sprite> sprite = Picture(parent, name, picture, depth, w, h, x, y);
  sprite->gameObject().addComponent<engine::BoxCollider>();
  sprite->autoResizeBoxCollider = true;
  // Picture set this size before there was a collider to fit, so it is set once more now that the
  // collider and the flag are in place.
  sprite->setSize(w, h);
  engine::ui::EventListener::get(sprite->gameObject());
  return engine::handleOf(sprite->gameObject());
}

// The caption is the button's only child, drawn one depth above the picture and 20 narrower, which
// leaves 10 free at each side: a button 140 wide has a caption 120 wide. MemberRowTemplate finds
// the label by that child position.
Handle<GameObject> CaptionButton(GameObject& parent, const std::string& name, const std::string& picture,
                                 const std::string& caption, int depth, int w, int h, float x, float y) {
  Handle<GameObject> button = Button(parent, name, picture, depth, w, h, x, y);
  button->addComponent<engine::ui::Button>();
  Text(*button, "Label", caption, depth + 1, w - 20, 30);
  return button;
}

// The label is one line high with 8 to spare, so size 30 gives a height of 38. It starts in the
// kInk colour, which a caller on a light background replaces afterwards, and templates pass an
// empty text for their view to fill.
Handle<engine::ui::Label> Text(GameObject& parent, const std::string& name, const std::string& text, int depth,
                               int width, int fontSize, float x, float y) {
  Handle<engine::ui::Label> label = Child(parent, name, x, y)->addComponent<engine::ui::Label>();
  // Markup in the text is read as markup rather than shown, which the coloured member names depend
  // on.
  label->setSupportEncoding(true);
  label->setWidth(width);
  label->setHeight(fontSize + 8);
  label->setFontSize(fontSize);
  label->setDepth(depth);
  label->setColor(QBColorUtility::GetColor(kInk));
  label->setText(text);
  return label;
}

// Lays the row out from its two edges, with the texts taking what is left. For w = 600 the picture
// runs from -280 to -208, the texts from -190 to 110 and the button from 140 to 280. The texts'
// width, w - 300, must change along with the picture or the button, or they overlap.
Handle<QBAudioCallUserRowView> MemberRowTemplate(GameObject& templates, int w) {
  Handle<QBAudioCallUserRowView> row =
      CellTemplate<QBAudioCallUserRowView>(templates, "MemberRow", "CallRow", w, 96, lists::QBTableCellType::Row);
  GameObject& object = row->gameObject();
  const float left = -w / 2.0f;
  // Same place and size as the picture but one depth lower, so it shows until a picture covers it.
  Picture(object, "Placeholder", "Profile", kDepth + 2, 72, 72, left + 56);
  Handle<engine::ui::TextureWidget> picture =
      Child(object, "Picture", left + 56)->addComponent<engine::ui::TextureWidget>();
  picture->setSize(72, 72);
  picture->setDepth(kDepth + 3);
  row->m_DisplayTexture = picture;
  row->RowLabel = Text(object, "Name", "", kDepth + 2, w - 300, 30, left + 110, 12);
  row->RowLabel->setPivot(engine::ui::Pivot::Left);
  row->m_StatusLabel = Text(object, "Status", "", kDepth + 2, w - 300, 24, left + 110, -22);
  row->m_StatusLabel->setPivot(engine::ui::Pivot::Left);
  // The rows are light: the names carry their own dark markup, the status reads in slate.
  row->m_StatusLabel->setColor(QBColorUtility::GetColor(kRowInk));
  row->m_Button = CaptionButton(object, "Retry", "CallRetry", "Ring", kDepth + 3, 140, 64, w / 2.0f - 90);
  // Child 0 is the caption because CaptionButton adds nothing else; a child put before it would
  // leave the row with the wrong label or none.
  row->m_ButtonLabel = row->m_Button->transform().child(0)->gameObject().getComponent<engine::ui::Label>();
  // Hidden in the template, so a row offers the button only once its view turns it on.
  row->m_Button->setActive(false);
  return row;
}

Handle<lists::QBTableHeader> HeaderTemplate(GameObject& templates, int w) {
  Handle<lists::QBTableHeader> header =
      CellTemplate<lists::QBTableHeader>(templates, "Header", "Clear", w, 64, lists::QBTableCellType::Header);
  header->RowLabel = Text(header->gameObject(), "Title", "", kDepth + 2, w, 30, 0, 10);
  header->DescLabel = Text(header->gameObject(), "Description", "", kDepth + 2, w, 22, 0, -20);
  return header;
}

// The object has two children: the clipped, scrolling list and, beside it, the templates, which
// therefore are not among the scrolled items. The table component sits on their parent and is
// given both.
Handle<lists::QBTableView> MemberTable(GameObject& parent, int w, int h, float y) {
  Handle<GameObject> object = Child(parent, "MemberTable", 0, y);
  Handle<engine::ui::Panel> panel = Child(*object, "List")->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, float(w), float(h)};
  // No softness, so rows are cut off sharply at the edge of the region instead of fading.
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = panel->gameObject().addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Vertical;
  Handle<GameObject> templates = Child(*object, "Templates");
  Handle<lists::QBTableHeader> header = HeaderTemplate(*templates, w);
  Handle<QBAudioCallUserRowView> row = MemberRowTemplate(*templates, w);
  Handle<lists::QBTableCell> footer =
      CellTemplate<lists::QBTableCell>(*templates, "Footer", "Clear", w, 16, lists::QBTableCellType::Footer);
  Handle<lists::QBTableView> table = object->addComponent<lists::QBTableView>();
  table->ScrollView = view;
  // The cells go under the object that carries both the panel and the scroll view, so they are
  // clipped and scrolled together.
  table->GridItemsParent = engine::handleOf(panel->gameObject());
  table->SetTableViewTemplates(engine::handleOf(header->gameObject()), engine::handleOf(row->gameObject()),
                               engine::handleOf(footer->gameObject()));
  return table;
}

// Around the card's centre the avatar reaches from -40 to 120 and the name, 42 high at -80, from
// -101 to -59, so 19 stays free between them.
Handle<QBAudioCallOneonOneProfile> OneOnOneCard(GameObject& parent, float y) {
  Handle<GameObject> object = Child(parent, "OneOnOneCard", 0, y);
  Handle<QBAudioCallOneonOneProfile> card = object->addComponent<QBAudioCallOneonOneProfile>();
  Handle<ProfileDisplay> avatar = Child(*object, "Avatar", 0, 40)->addComponent<ProfileDisplay>();
  Picture(avatar->gameObject(), "Placeholder", "Profile", kDepth + 2, 160, 160);
  Handle<engine::ui::TextureWidget> picture = Child(avatar->gameObject(), "Picture")->addComponent<engine::ui::TextureWidget>();
  picture->setSize(160, 160);
  picture->setDepth(kDepth + 3);
  avatar->DisplayPic = picture;
  // At 60, -60 the badge, 36 across, covers 42 to 78 of the picture's half width of 80 and so
  // stays just inside its lower right corner.
  avatar->OnlineBadge = Picture(avatar->gameObject(), "Badge", "CallBadge", kDepth + 4, 36, 36, 60, -60);
  card->mProfileAvatar = avatar;
  card->mPlayerName = Text(*object, "Name", "", kDepth + 2, 500, 34, 0, -80);
  return card;
}

namespace {

// The root is both the tap target and the background that the switch recolours. The icon lies
// above it, and the muted picture, as large as the background, above both.
Handle<widgets::QBToggleSwitch> Switch(GameObject& parent, const std::string& name, const std::string& icon, float x) {
  Handle<GameObject> object = Button(parent, name, "CallSwitch", kDepth + 2, 96, 96, x);
  Handle<widgets::QBToggleSwitch> toggle = object->addComponent<widgets::QBToggleSwitch>();
  toggle->m_BG = object->getComponent<engine::ui::Sprite>();
  toggle->m_Icon = Picture(*object, "Icon", icon, kDepth + 3, 56, 56);
  toggle->m_defaultColor = QBColorUtility::GetColor("26336B");
  toggle->m_disabledColor = QBColorUtility::GetColor("4B587A");
  // The switch reads "muted" while on: the icon stays and the background lights up.
  toggle->ShowIconOnHighlight = false;
  toggle->activeSprite = engine::handleOf(Picture(*object, "Muted", "CallMuted", kDepth + 4, 96, 96)->gameObject());
  return toggle;
}

// The engine's slider and the QBSlider that drives it share one object, whose sprite is the track;
// the fill and the thumb are its children.
Handle<widgets::QBSlider> VolumeSlider(GameObject& parent, float x) {
  Handle<GameObject> object = Button(parent, "Volume", "CallSliderBack", kDepth + 2, 160, 24, x);
  Handle<engine::ui::Slider> slider = object->addComponent<engine::ui::Slider>();
  Handle<engine::ui::Sprite> fill = Picture(*object, "Fill", "CallSliderFill", kDepth + 3, 160, 24);
  // Picture makes sliced sprites, which would draw the fill at full width whatever the value; as a
  // filled one, half volume covers 80 of the 160.
  fill->type = engine::ui::Sprite::Type::Filled;
  fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  slider->foreground = engine::handleOf(fill->gameObject());
  slider->thumb = engine::handleOf(Picture(*object, "Thumb", "CallSliderThumb", kDepth + 4, 40, 40)->gameObject());
  Handle<widgets::QBSlider> volume = object->addComponent<widgets::QBSlider>();
  volume->m_slider = slider;
  volume->m_BG = object->getComponent<engine::ui::Sprite>();
  volume->m_disabledColor = QBColorUtility::GetColor("4B587A");
  return volume;
}

}  // namespace

// The switch spans -108 to -12 and the slider 0 to 160, which leaves 12 between them.
Handle<AudioParticipantSetting> PlayerVoiceControl(GameObject& parent) {
  Handle<GameObject> object = Child(parent, "PlayerVoice");
  Handle<AudioParticipantSetting> setting = object->addComponent<AudioParticipantSetting>();
  setting->m_muteSwitch = Switch(*object, "Mute", "speaker_icon3", -60);
  setting->m_volumeSlider = VolumeSlider(*object, 80);
  // The icon's speaking frames; off until the player speaks.
  Handle<engine::ui::FrameAnimation> speaking =
      setting->m_muteSwitch->m_Icon->gameObject().addComponent<engine::ui::FrameAnimation>();
  // The animation sits on the icon's own sprite and swaps its picture in place. The prefix also
  // matches speaker_icon3, the picture the switch rests on, and at 4 frames a second each one
  // stays for a quarter of a second.
  speaking->setNamePrefix("speaker_icon");
  speaking->framesPerSecond = 4;
  speaking->setEnabled(false);
  setting->_muteIconAnimation = speaking;
  return setting;
}

// Mic, speaker and slider span -198 to -102, -88 to 8 and 20 to 180. The setting is added before
// the switches because they take their icon names from its fields.
Handle<AudioGroupParticipantSetting> GroupVoiceControls(GameObject& parent) {
  Handle<GameObject> object = Child(parent, "VoiceControls");
  Handle<AudioGroupParticipantSetting> setting = object->addComponent<AudioGroupParticipantSetting>();
  setting->m_micMuteSwitch = Switch(*object, "Mic", setting->m_MicIconSpriteName, -150);
  setting->m_speakerMuteSwitch = Switch(*object, "Speaker", setting->m_SpeakerIconSpriteName, -40);
  Handle<widgets::QBSlider> volume = VolumeSlider(*object, 100);
  setting->m_micVolumeSlider = volume;
  return setting;
}

// Two children share the grid, the add button and the voice controls, each in a cell 300 wide, so
// their centres stand 300 apart.
Handle<QBCallControlButtons> ControlStrip(GameObject& parent, float y) {
  Handle<GameObject> object = Child(parent, "ControlStrip", 0, y);
  Handle<QBCallControlButtons> strip = object->addComponent<QBCallControlButtons>();
  Handle<GameObject> grid = Child(*object, "Buttons");
  Handle<engine::ui::Grid> layout = grid->addComponent<engine::ui::Grid>();
  layout->arrangement = engine::ui::Grid::Arrangement::Horizontal;
  layout->cellWidth = 300;
  layout->cellHeight = 100;
  layout->pivot = engine::ui::Pivot::Center;
  // An inactive child takes no cell, so with the add button hidden the voice controls are laid out
  // in the middle instead of beside a gap.
  layout->hideInactive = true;
  strip->m_ButtonGrid = layout;
  strip->m_AddFriendButton = Button(*grid, "AddPeople", "CallAddPeople", kDepth + 2, 96, 96);
  strip->m_AudioSetting = GroupVoiceControls(*grid);
  return strip;
}

Handle<QBInviteFriendButtonView> InviteSection(GameObject& parent, float y) {
  // Wired while inactive: the section takes its buttons' taps when it is enabled.
  Handle<GameObject> object = Child(parent, "InviteSection", 0, y);
  object->setActive(false);
  Handle<QBInviteFriendButtonView> invite = object->addComponent<QBInviteFriendButtonView>();
  invite->mInviteFriendsBtn =
      CaptionButton(*object, "InviteFriends", "CallInvite", "Invite friends", kDepth + 2, 400, 72, 0, 0);
  // The two buttons in here span -250 to -10 and 10 to 250, over the place of the single invite
  // button, so the two sets are alternatives. Their common parent lets the view switch the pair
  // with one object.
  Handle<GameObject> inGame = Child(*object, "InGame");
  invite->m_InGameModeUI = inGame;
  invite->mWhatsAppShareBtn = CaptionButton(*inGame, "WhatsApp", "CallWhatsApp", "WhatsApp", kDepth + 2, 240, 72, -130);
  invite->mShareGameLinkBtn = CaptionButton(*inGame, "ShareLink", "CallShare", "Share link", kDepth + 2, 240, 72, 130);
  object->setActive(true);
  return invite;
}

}  // namespace quenbrook::callparts
