/*
 * Builds the chat settings and invite screens of the main scene in code: group invite, invite
 * link, one-to-one settings and group settings. Each addMain function creates a full-screen
 * object, lays out its widgets and stores their handles in the screen's public fields, then hands
 * the finished screen to the ScreenManager and returns it. The screen classes work through those
 * fields, so a widget that is drawn but not assigned is out of their reach. Helpers in the unnamed
 * namespaces make the shared parts; the icon carousel and the text input serve both group creation
 * and the group settings header. Positions are centre-based with y growing upwards, while sections
 * and header parts hang from their top edge, so their contents use negative offsets.
 */
#include "app/MainSceneChatSettings.h"

#include <string>
#include <tuple>

#include "app/MainSceneChatList.h"
#include "app/SceneParts.h"
#include "chat/lists/QBChatGroupRow.h"
#include "chat/settings/ChatGroupParticipantRow.h"
#include "chat/settings/QBChatGroupSettingHeader.h"
#include "chat/settings/QBGroupChatSettingFooter.h"
#include "engine/Collider.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableCells.h"
#include "ui/lists/QBTableView.h"
#include "ui/widgets/RowView.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kDepth = 5;  // under the HUD
constexpr int kWidth = 720, kHeight = 1280;
// kOptionHeight is the slot an option takes in the layout; the row itself is drawn 10 units
// shorter to leave a gap. kIconCell serves both as the height of the carousel's viewport and as
// the width of one icon cell.
constexpr int kOptionHeight = 110, kRowHeight = 140, kIconCell = 200, kNewGroupHeight = 420;
constexpr int kOptionGroup = 47;  // the two options' toggles, a group no other screen uses
constexpr float kOpenSeconds = 0.25f;
const engine::Color kInputInk{0.1f, 0.12f, 0.2f, 1};  // dark on the inputs' light fill

// A one-line input on a light field, its text dark so it reads there.
Handle<engine::ui::InputField> input(GameObject& parent, const std::string& name, const std::string& placeholder,
                                     float y) {
  // The field starts as a scene button, which supplies the sprite that is restyled below. Its text
  // is 580 wide inside a 620 box, leaving 20 units free at each end.
  Handle<GameObject> field = scene::button(parent, name, kDepth + 2, 620, 70, 0, y);
  Handle<engine::ui::Sprite> box = field->getComponent<engine::ui::Sprite>();
  box->setSpriteName("SearchInput");
  box->type = engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::InputField> made = field->addComponent<engine::ui::InputField>();
  made->label = scene::label(*field, "Text", kDepth + 3, "", 580);
  made->label->setColor(kInputInk);
  made->caretColor = kInputInk;
  made->setDefaultText(placeholder);
  return made;
}

// An option row: its caption and the tick that shows while it is chosen.
Handle<engine::ui::Toggle> optionRow(GameObject& parent, const std::string& name, const std::string& caption, float y,
                                     Handle<engine::ui::Label>& label) {
  // The caption's label goes back through the `label` reference, since the return value is taken
  // by the toggle. Callers pass a field of the screen there, so the screen can change the caption
  // later.
  Handle<GameObject> row = scene::button(parent, name, kDepth + 1, kWidth - 40, kOptionHeight - 10, 0, y);
  row->getComponent<engine::ui::Sprite>()->setSpriteName("InviteOption");
  row->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  row->addComponent<engine::ui::EventListener>();
  Handle<engine::ui::Toggle> toggle = row->addComponent<engine::ui::Toggle>();
  // Both option rows get this same number, which ties their toggles into one either/or choice. A
  // different number on one row would let the two be ticked independently.
  toggle->group = kOptionGroup;
  label = scene::label(*row, "Label", kDepth + 2, caption, 520, -40);
  label->alignment = engine::ui::Label::Alignment::Left;
  // The ring is a fixed part of the row, while the smaller tick sits at the same x one depth
  // higher and is the part the toggle switches. The caption spans -300 to 220 and the ring starts
  // at 262, so long text stays clear of it.
  scene::sprite(*row, "InviteOptionRing", kDepth + 2, 56, 56, 290);
  toggle->activeSprite = engine::handleOf(scene::sprite(*row, "circle_tick", kDepth + 3, 48, 48, 290)->gameObject());
  return toggle;
}

// A section under its option: collapsed and inactive until its tween opens it.
Handle<GameObject> section(GameObject& parent, const std::string& name, float top, int height,
                           Handle<engine::ui::ScaleTween>& tween) {
  Handle<GameObject> object = scene::child(parent, name, 0, top);
  // The tap area hangs from the object's origin because of the top pivot. Scaling y about that
  // origin makes the section unroll downwards from its option row; a centred pivot would make the
  // area grow both ways and cover the row.
  Handle<engine::ui::Sprite> area = scene::tapArea(*object);
  area->setSize(kWidth - 40, height);
  area->setPivot(engine::ui::Pivot::Top);
  tween = object->addComponent<engine::ui::ScaleTween>();
  tween->duration = kOpenSeconds;
  // The tween's start matches the scale set on the transform below. Keep the two equal, or the
  // section jumps when the tween is first enabled. The tween is disabled here so that it does not
  // run while the scene is being built.
  tween->from = {1, 0, 1};
  tween->setEnabled(false);
  object->transform().setLocalScale({1, 0, 1});
  // Inactive as well as flat: opening a section takes both activating the object and running its
  // tween.
  object->setActive(false);
  return object;
}

// The icon carousel under `view` at `iconsY`: one icon snapped into the frame at the middle.
std::pair<Handle<quenbrook::lists::QBPoolableGrid>, Handle<engine::ui::CenterOnChild>> iconCarousel(GameObject& view, float iconsY) {
  // The frame is drawn above the icons and stays still at the middle while they scroll under it.
  // At 180 it is slightly smaller than the 200-unit cell, so one icon fills it.
  scene::sprite(view, "IconFrame", kDepth + 5, 180, 180, 0, iconsY);
  Handle<engine::ui::ScrollView> icons =
      scene::clippedScrollView(view, "Icons", kWidth, kIconCell, engine::ui::ScrollView::Movement::Horizontal, 0, iconsY);
  Handle<GameObject> grid = scene::child(view, "IconGrid");
  // The grid's object is switched off before the component is added and stays off here, so its
  // fields are filled while it is inactive. Whoever uses the list has to activate it. The other
  // grids in these layouts follow the same order.
  grid->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> list = grid->addComponent<quenbrook::lists::QBPoolableGrid>();
  list->ScrollView = icons;
  // Cells are parented to the scroll view's own object, which is also where CenterOnChild is added
  // below. The two must stay on one object, because the snap picks among that object's children.
  list->GridItemsParent = engine::handleOf(icons->gameObject());
  list->GridItemTemplate = addGroupIconCell(*scene::child(view, "IconTemplates"));
  list->movement = quenbrook::lists::Movement::Horizontal;
  list->ScaleToScrollViewWidth = false;
  // A horizontal list sets the row's width here, where the vertical ones set minRowHeight. With a
  // 720-wide viewport and 200-wide cells, centring the first icon leaves (720 - 200) / 2 = 260
  // empty units to its left.
  list->minRowWidth = kIconCell;
  // The first and last icons must reach the middle too: the snap, not the panel's edge, holds them.
  icons->restrictWithinPanel = false;
  return {list, icons->gameObject().addComponent<engine::ui::CenterOnChild>()};
}

// Fills the new-group section with the name field, the create button and the icon carousel, and
// wires them into the QBCreateGroupTopHUD it returns. The panel's centre is half of
// kNewGroupHeight below the section's origin, so the parts inside are placed around the middle:
// icons at 90, name at -65, button at -150.
Handle<quenbrook::chat::QBCreateGroupTopHUD> newGroupPanel(GameObject& sectionObject) {
  // The icons over the name and the button, all inside the panel, under the option row.
  Handle<GameObject> panel = scene::child(sectionObject, "Panel", 0, -kNewGroupHeight / 2.0f);
  // The panel is 20 units shorter than the section, which leaves 10 above and below: with a height
  // of 420 it runs from -10 to -410 under the section's top.
  scene::sprite(*panel, "InvitePanel", kDepth + 1, kWidth - 40, kNewGroupHeight - 20)->type = engine::ui::Sprite::Type::Sliced;
  Handle<quenbrook::chat::QBCreateGroupTopHUD> hud = panel->addComponent<quenbrook::chat::QBCreateGroupTopHUD>();
  hud->m_GroupNameInputField = input(*panel, "Name", "Group name", -65);
  // The same limit as the name field in adminNameAndIcon. Change both together, so that a name
  // accepted at creation still fits when it is edited.
  hud->m_GroupNameInputField->characterLimit = 25;
  Handle<GameObject> create = scene::button(*panel, "Create", kDepth + 2, 260, 70, 0, -150);
  create->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  create->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  create->addComponent<engine::ui::EventListener>();
  scene::label(*create, "Label", kDepth + 3, "Create", 240);
  hud->m_CreateGroupBtn = create;
  std::tie(hud->m_GroupIconsScroll, hud->m_GroupIconsCentre) = iconCarousel(*panel, 90);
  return hud;
}

// Builds the cell template for the picker's list of groups and returns its object for
// GridItemTemplate. The texts are left empty, as the row component fills them through the handles
// stored here.
Handle<GameObject> groupRow(GameObject& templates) {
  using quenbrook::chat::QBChatGroupRow;
  Handle<QBChatGroupRow> row = scene::listCell<QBChatGroupRow>(templates, "GroupRow", 0, kWidth - 40, kRowHeight, kDepth + 2);
  GameObject& o = row->gameObject();
  scene::sprite(o, "RowBackground", kDepth + 2, kWidth - 60, kRowHeight - 8)->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(o, "ChatPicture", kDepth + 3, 100, 100, -270);
  // A bare TextureWidget needs its own size and depth. It matches the ChatPicture sprite in place
  // and size and lies one depth above it, so a group's picture covers that sprite.
  row->m_GroupIconTexture = scene::child(o, "Picture", -270)->addComponent<engine::ui::TextureWidget>();
  row->m_GroupIconTexture->setSize(100, 100);
  row->m_GroupIconTexture->setDepth(kDepth + 4);
  row->m_GroupNameLabel = scene::label(o, "Title", kDepth + 4, "", 440, 20, 25);
  row->m_GroupNameLabel->alignment = engine::ui::Label::Alignment::Left;
  row->m_GroupMemberLabel = scene::label(o, "Members", kDepth + 4, "", 440, 20, -25);
  row->m_GroupMemberLabel->alignment = engine::ui::Label::Alignment::Left;
  // Status takes the same spot as Members, so text in both at once would be drawn on top of each
  // other; a row should show one of the two.
  row->m_GroupStatusLabel = scene::label(o, "Status", kDepth + 4, "", 440, 20, -25);
  return engine::handleOf(o);
}

// Builds the search field, the clipped list of groups and the status text for the existing-group
// section. `height` must be the height given to that section, because the list is sized to end
// exactly at its bottom edge.
Handle<quenbrook::chat::QBExistingGroupDisplay> existingGroupPicker(GameObject& sectionObject, int height) {
  Handle<GameObject> object = scene::child(sectionObject, "Picker");
  Handle<quenbrook::chat::QBExistingGroupDisplay> picker = object->addComponent<quenbrook::chat::QBExistingGroupDisplay>();
  picker->m_GroupSearchInput = input(*object, "Search", "Search your groups", -50);
  // The top 100 units are kept for the search field. With a height of 370 the list is 270 high and
  // centred at -100 - 135 = -235, so it runs from -100 down to -370.
  const int listHeight = height - 100;
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*object, "List", kWidth - 40, listHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0,
                                                                -100 - listHeight / 2.0f);
  Handle<GameObject> grid = scene::child(*object, "Grid");
  grid->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> list = grid->addComponent<quenbrook::lists::QBPoolableGrid>();
  list->ScrollView = view;
  list->GridItemsParent = engine::handleOf(view->gameObject());
  list->GridItemTemplate = groupRow(*scene::child(*object, "Templates"));
  list->minRowHeight = kRowHeight;
  picker->m_GroupsGrid = list;
  picker->m_NoResultFoundLabel = scene::label(*object, "Status", kDepth + 3, "", 600, 0, -180);
  // Starts hidden because it lies over the upper part of the list; it is for the picker to show
  // when there is something to report.
  picker->m_NoResultFoundLabel->gameObject().setActive(false);
  return picker;
}

// Makes a wide captioned button with a listener, but leaves the look to the caller: each use in
// these layouts sets the sprite name right afterwards. The type is set to sliced here so that the
// chosen sprite stretches without distorting its borders.
Handle<GameObject> linkButton(GameObject& parent, const std::string& name, const std::string& caption, float x, float y) {
  Handle<GameObject> button = scene::button(parent, name, kDepth + 2, 300, 90, x, y);
  button->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  button->addComponent<engine::ui::EventListener>();
  scene::label(*button, "Label", kDepth + 3, caption, 280);
  return button;
}

}  // namespace

// Builds the screen where a player either creates a group or picks an existing one, and registers
// it as GroupInviteCreateScreen. The two options are stacked with room for each section fully
// open, so opening one does not require moving the other.
Handle<quenbrook::chat::QBGroupInviteScreen> addMainGroupInvite(GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::QBGroupInviteScreen> screen = scene::fullScreen<quenbrook::chat::QBGroupInviteScreen>(
      parent, "GroupInviteCreate", quenbrook::ScreenType::GroupInviteCreateScreen, kDepth, kWidth, kHeight);
  GameObject& object = screen->gameObject();
  constexpr float kTop = 430;
  screen->m_newGroupToggle = optionRow(object, "NewGroup", "Create a new group", kTop, screen->m_NewGroupLabel);
  // The section starts at the lower edge of the option's slot: 430 - 55 = 375, and with a height
  // of 420 it ends at -45. The section has to be built before newGroupPanel, which adds its
  // children to it.
  screen->m_newGroupSection = section(object, "NewGroupSection", kTop - kOptionHeight / 2.0f, kNewGroupHeight, screen->m_newGroupTween);
  screen->m_createGroupHUD = newGroupPanel(*screen->m_newGroupSection);

  // Leaves room for the first slot, its open section and a gap of 10: 430 - 110 - 420 - 10 = -110.
  // The second row's slot then starts at -55, just under the first section's end at -45.
  constexpr float kExistingTop = kTop - kOptionHeight - kNewGroupHeight - 10;
  // One value for both the section's tap area and the picker inside it. The section starts at -110
  // - 55 = -165 and so ends at -535, above the screen's lower edge at -640.
  constexpr int kPickerHeight = 370;
  screen->m_existingGroupToggle = optionRow(object, "ExistingGroup", "Pick one of your groups", kExistingTop,
                                           screen->m_ExistingGroupLabel);
  screen->m_existingGroupSection =
      section(object, "ExistingGroupSection", kExistingTop - kOptionHeight / 2.0f, kPickerHeight, screen->m_existingGroupTween);
  screen->m_existingGroupDisplay = existingGroupPicker(*screen->m_existingGroupSection, kPickerHeight);
  // Registration comes last in each of these builders, after the fields are filled, so the manager
  // does not receive a half-built screen.
  screens.AddScreen(screen);
  return screen;
}

// Builds the screen that shows a group's invite link, registered as GroupInviteDisplayScreen. The
// panel covers -60 to 460 and holds the picture, name and link; the four actions stand below it in
// two rows of two. Name and link text start empty and are reached through the screen's fields.
Handle<quenbrook::chat::QBGroupInviteLinkScreen> addMainGroupInviteLink(GameObject& parent,
                                                                        quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::QBGroupInviteLinkScreen> screen = scene::fullScreen<quenbrook::chat::QBGroupInviteLinkScreen>(
      parent, "GroupInviteLink", quenbrook::ScreenType::GroupInviteDisplayScreen, kDepth, kWidth, kHeight);
  GameObject& object = screen->gameObject();
  screen->m_BG = scene::sprite(object, "InvitePanel", kDepth + 1, kWidth - 60, 520, 0, 200);
  screen->m_BG->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(object, "ChatPicture", kDepth + 2, 180, 180, 0, 350);
  screen->m_GroupTexture = scene::child(object, "Cover", 0, 350)->addComponent<engine::ui::TextureWidget>();
  screen->m_GroupTexture->setSize(180, 180);
  screen->m_GroupTexture->setDepth(kDepth + 3);
  screen->m_GroupNameLabel = scene::label(object, "Name", kDepth + 2, "", 600, 0, 220);
  Handle<GameObject> link = scene::child(object, "Link", 0, 100);
  scene::sprite(*link, "InviteOption", kDepth + 2, kWidth - 100, 90)->type = engine::ui::Sprite::Type::Sliced;
  screen->m_GroupLinkLabel = scene::label(*link, "Text", kDepth + 3, "", 540, -20);
  // This is a plain sprite without a listener of its own; the Copy button below is the one built
  // to take taps. The link text ends at 250 and the icon starts at 255, so widening the text would
  // run it under the icon.
  screen->m_CopyIcon = engine::handleOf(scene::sprite(*link, "link", kDepth + 3, 50, 50, 280)->gameObject());
  // Two 300-wide buttons at -160 and 160 leave a gap of 20 between them. The rows are 120 apart
  // for 90-high buttons, so they stay 30 apart.
  screen->m_WhatsAppButton = linkButton(object, "WhatsApp", "WhatsApp", -160, -140);
  screen->m_WhatsAppButton->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  screen->m_ShareButton = linkButton(object, "Share", "Share", 160, -140);
  screen->m_ShareButton->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screen->m_CopyButton = linkButton(object, "Copy", "Copy", -160, -260);
  screen->m_CopyButton->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screen->m_ResetButton = linkButton(object, "Reset", "Reset", 160, -260);
  screen->m_ResetButton->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screens.AddScreen(screen);
  return screen;
}

}  // namespace app

namespace app {

// Builds the settings of a one-to-one chat: the other player's picture, display name and user name
// on a panel, with the report button beneath. The texts start empty, and the picture lies over a
// ChatPicture sprite of the same size.
Handle<quenbrook::chat::QBOneVOneChatSettingScreen> addMainOneVOneSettings(GameObject& parent,
                                                                           quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::QBOneVOneChatSettingScreen> screen = scene::fullScreen<quenbrook::chat::QBOneVOneChatSettingScreen>(
      parent, "OneVOneChatSetting", quenbrook::ScreenType::OneVOneChatSettingScreen, kDepth, kWidth, kHeight);
  GameObject& object = screen->gameObject();
  scene::sprite(object, "InvitePanel", kDepth + 1, kWidth - 60, 420, 0, 260)->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(object, "ChatPicture", kDepth + 2, 180, 180, 0, 350);
  screen->mPlayerProfileIcon = scene::child(object, "Picture", 0, 350)->addComponent<engine::ui::TextureWidget>();
  screen->mPlayerProfileIcon->setSize(180, 180);
  screen->mPlayerProfileIcon->setDepth(kDepth + 3);
  screen->mPlayerDisplayNameLabel = scene::label(object, "Name", kDepth + 2, "", 600, 0, 210);
  screen->mPlayerUserNameLabel = scene::label(object, "UserName", kDepth + 2, "", 600, 0, 150);
  // The block button stands where the report button is moved; it is never shown.
  screen->mBlockButton = linkButton(object, "Block", "Block", 0, -20);
  screen->mBlockButton->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screen->mBlockButton->setActive(false);
  // Shares its position with the block button above, which is switched off. If both were active
  // they would cover each other.
  screen->mReportBtn = linkButton(object, "Report", "Report", 0, -20);
  screen->mReportBtn->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screens.AddScreen(screen);
  return screen;
}

}  // namespace app

namespace app {
namespace {

using quenbrook::chat::ChatGroupParticipantRow;
using quenbrook::chat::QBChatGroupSettingHeader;
using quenbrook::chat::QBGroupChatSettingFooter;
using quenbrook::lists::QBTableCellType;

// The list runs from 480 down to -520. The header cell alone takes 710 of those 1000 units, so
// before scrolling there is room for two full participant rows of 130 and a strip of 30.
constexpr int kSettingsListHeight = 1000, kSettingsListY = -20;
constexpr int kSettingsRowHeight = 130, kSettingsFooterHeight = 260;
constexpr int kBarHeight = 80, kNameHeight = 80;
// The header's parts from the top: name and icon, Preferences, the invite section, Participants.
constexpr int kNameAndIcon = kIconCell + kNameHeight, kPreferences = 2 * kBarHeight, kInvite = 170, kParticipants = 100;
// The sum comes to 280 + 160 + 170 + 100 = 710. settingsHeaderCell steps down by these same parts,
// so a new part has to be added both here and there, or the last one slides out of the cell.
constexpr int kSettingsHeaderHeight = kNameAndIcon + kPreferences + kInvite + kParticipants;
const engine::Color kSettingsInk{0.1f, 0.16f, 0.1f, 1};  // dark on the light green bars

// A label in the dark ink at a fixed depth of kDepth + 4, which keeps it above the bars drawn
// behind it.
Handle<engine::ui::Label> darkLabel(GameObject& parent, const std::string& name, const std::string& text, int width,
                                    float x, float y) {
  Handle<engine::ui::Label> made = scene::label(parent, name, kDepth + 4, text, width, x, y);
  made->setColor(kSettingsInk);
  return made;
}

// The name and icon as the creator edits them: the icon carousel over the name and its edit mark.
Handle<GameObject> adminNameAndIcon(GameObject& cell, QBChatGroupSettingHeader& header, float top) {
  Handle<GameObject> view = scene::child(cell, "AdminView", 0, top);
  std::tie(header.mGroupIconsScroll, header.mGroupIconsCentre) = iconCarousel(*view, -kIconCell / 2.0f);
  header.mGroupNameInputField = input(*view, "GroupName", "Group name", -kIconCell - kNameHeight / 2.0f);
  header.mGroupNameInputField->characterLimit = 25;
  // One depth above the field because the two overlap: the field reaches x = 310 and the button
  // covers 280 to 340. Both sit at the middle of the 80-unit name strip, -200 - 40 = -240 under
  // the view's top.
  header.mGroupNameEditBtn = scene::button(*view, "EditIcon", kDepth + 3, 60, 60, 310, -kIconCell - kNameHeight / 2.0f);
  header.mGroupNameEditBtn->addComponent<engine::ui::EventListener>();
  return view;
}

// The name and icon as every other member sees them.
Handle<GameObject> memberNameAndIcon(GameObject& cell, QBChatGroupSettingHeader& header, float top) {
  Handle<GameObject> view = scene::child(cell, "MemberView", 0, top);
  scene::sprite(*view, "ChatPicture", kDepth + 3, 160, 160, 0, -kIconCell / 2.0f);
  // The icon item and the texture it draws with live on the same object, so the item's texture
  // handle is filled from its own game object.
  header.mGroupIcon = scene::child(*view, "Cover", 0, -kIconCell / 2.0f)->addComponent<quenbrook::chat::QBGroupIconItem>();
  header.mGroupIcon->mGroupIconTexture = header.mGroupIcon->gameObject().addComponent<engine::ui::TextureWidget>();
  header.mGroupIcon->mGroupIconTexture->setSize(160, 160);
  header.mGroupIcon->mGroupIconTexture->setDepth(kDepth + 4);
  header.mGroupNameLabel = scene::label(*view, "Name", kDepth + 3, "", 600, 0, -kIconCell - kNameHeight / 2.0f);
  return view;
}

// A light bar across the list with its caption on the left.
Handle<quenbrook::lists::QBTableHeader> bar(GameObject& parent, const std::string& name, float y) {
  Handle<GameObject> object = scene::child(parent, name, 0, y);
  Handle<quenbrook::lists::QBTableHeader> header = object->addComponent<quenbrook::lists::QBTableHeader>();
  header->BG = scene::sprite(*object, "HeaderBg", kDepth + 2, kWidth, kBarHeight);
  header->RowLabel = darkLabel(*object, "Label", "", 500, -90, 0);
  header->RowLabel->alignment = engine::ui::Label::Alignment::Left;
  return header;
}

// "Preferences" over its one row.
Handle<GameObject> preferences(GameObject& cell, QBChatGroupSettingHeader& header, float top) {
  Handle<GameObject> holder = scene::child(cell, "Preferences", 0, top);
  header.mPreferencesRowHeader = bar(*holder, "Header", -kBarHeight / 2.0f);
  // The viewport is exactly one row high. The header bar takes the first 80 units and the list is
  // centred at -120, covering -80 to -160, which uses up kPreferences. A second row would need a
  // taller viewport and a larger kPreferences.
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*holder, "List", kWidth, kBarHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0, -kBarHeight * 1.5f);
  Handle<quenbrook::widgets::RowWithToggleSlider> row = scene::listCell<quenbrook::widgets::RowWithToggleSlider>(
      *scene::child(*holder, "Templates"), "PreferenceRow", 0, kWidth, kBarHeight, kDepth + 2);
  GameObject& o = row->gameObject();
  // The row carries two full backgrounds in the same place: this plain one and the LastRow one,
  // which adds a curve across its lower edge. Both are left active here, and the handles let the
  // row choose between them.
  row->mMainRowBg = engine::handleOf(scene::sprite(o, "RowBackground", kDepth + 2, kWidth - 20, kBarHeight - 6)->gameObject());
  row->mMainRowBg->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  row->mCurvedRowBg = scene::child(o, "LastRow");
  scene::sprite(*row->mCurvedRowBg, "RowBackground", kDepth + 2, kWidth - 20, kBarHeight - 6)->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(*row->mCurvedRowBg, "RowCurve", kDepth + 2, kWidth - 20, 24, 0, -kBarHeight / 2.0f);
  row->mRowLabel = scene::label(o, "Label", kDepth + 3, "", 560, -40);
  row->mRowLabel->alignment = engine::ui::Label::Alignment::Left;
  Handle<GameObject> grid = scene::child(*holder, "Grid");
  grid->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> list = grid->addComponent<quenbrook::lists::QBPoolableGrid>();
  list->ScrollView = view;
  list->GridItemsParent = engine::handleOf(view->gameObject());
  list->GridItemTemplate = engine::handleOf(o);
  list->minRowHeight = kBarHeight;
  header.mPreferencesGridView = list;
  return holder;
}

// The invite link with its copy and WhatsApp buttons.
Handle<GameObject> inviteSection(GameObject& cell, QBChatGroupSettingHeader& header, float top) {
  Handle<GameObject> holder = scene::child(cell, "Invite", 0, top);
  scene::sprite(*holder, "InvitePanel", kDepth + 1, kWidth - 40, kInvite - 6, 0, -kInvite / 2.0f)->type =
      engine::ui::Sprite::Type::Sliced;
  header.mHdrText = scene::label(*holder, "Title", kDepth + 3, "", 640, 0, -25);
  header.mDescText = scene::label(*holder, "Description", kDepth + 3, "", 640, 0, -62);
  // The link box is 480 wide around x = -90, so it covers -330 to 150, and the copy button lies
  // inside its right end. Text and button are children of the box and move with it.
  Handle<GameObject> link = scene::child(*holder, "Link", -90, -120);
  scene::sprite(*link, "InviteOption", kDepth + 2, 480, 66)->type = engine::ui::Sprite::Type::Sliced;
  header.mGroupInviteLinkText = scene::label(*link, "Text", kDepth + 3, "", 400, -30);
  header.mCopyGroupInviteBtn = scene::button(*link, "link", kDepth + 3, 54, 54, 200);
  header.mCopyGroupInviteBtn->addComponent<engine::ui::EventListener>();
  header.mWhatsAppGroupInviteBtn = linkButton(*holder, "WhatsApp", "WhatsApp", 250, -120);
  // linkButton makes buttons 300 wide, which at x = 250 would reach from 100 to 400, over the link
  // box and past the screen's edge at 360. At 180 it covers 160 to 340 and stands 10 units clear
  // of the box.
  header.mWhatsAppGroupInviteBtn->getComponent<engine::ui::Sprite>()->setSize(180, 66);
  header.mWhatsAppGroupInviteBtn->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  return holder;
}

// Builds the table's header cell, which carries the whole upper part of the group settings. `top`
// is a running cursor for the upper edge of the next part: it starts at 355, then moves to 75, -85
// and -255. The participants strip of 100 ends at -355, the cell's lower edge.
Handle<GameObject> settingsHeaderCell(GameObject& templates) {
  Handle<quenbrook::lists::QBTableCell> cell = scene::listCell<quenbrook::lists::QBTableCell>(
      templates, "GroupHeader", QBTableCellType::Header, kWidth, kSettingsHeaderHeight, kDepth + 1);
  GameObject& o = cell->gameObject();
  Handle<QBChatGroupSettingHeader> header = o.addComponent<QBChatGroupSettingHeader>();
  float top = kSettingsHeaderHeight / 2.0f;
  // The admin and member views are built in the same space and both left active. They overlap
  // completely, so the header component has to show one and hide the other.
  header->mGroupIconAdminView = adminNameAndIcon(o, *header, top);
  header->mGroupIconNonAdminView = memberNameAndIcon(o, *header, top);
  top -= kNameAndIcon;
  header->mPreferencesHolder = preferences(o, *header, top);
  top -= kPreferences;
  header->mGroupInviteHolder = inviteSection(o, *header, top);
  top -= kInvite;
  Handle<GameObject> participants = scene::child(o, "Participants", 0, top - kParticipants / 2.0f);
  // The search header comes from the chat list's layout, and its ParentWidget is a tap area on the
  // same object. The search bar in addMainGroupSettings is paired up in the same way.
  header->mParticipantsHeader = addSearchHeader(*participants);
  header->mParticipantsHeader->ParentWidget = scene::tapArea(*participants);
  return engine::handleOf(o);
}

// Builds the template for one participant: picture with online badge, two lines of text, the admin
// mark and two buttons. The optional parts are all left active here, so a row filled from this
// template has to hide those that do not apply.
Handle<GameObject> participantRow(GameObject& templates) {
  Handle<ChatGroupParticipantRow> row = scene::listCell<ChatGroupParticipantRow>(
      templates, "ParticipantRow", QBTableCellType::Row, kWidth, kSettingsRowHeight, kDepth + 1);
  GameObject& o = row->gameObject();
  row->BG = scene::sprite(o, "RowBackground", kDepth + 1, kWidth - 20, kSettingsRowHeight - 8);
  row->BG->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(o, "Profile", kDepth + 2, 100, 100, -290);
  row->mProfilePic = scene::child(o, "ProfilePicture", -290)->addComponent<quenbrook::ProfileDisplay>();
  // ProfileDisplay and its texture share one object. The online badge is a child of the row
  // instead, placed at the picture's lower right corner and drawn above it.
  row->mProfilePic->DisplayPic = row->mProfilePic->gameObject().addComponent<engine::ui::TextureWidget>();
  row->mProfilePic->DisplayPic->setSize(100, 100);
  row->mProfilePic->DisplayPic->setDepth(kDepth + 3);
  row->mProfilePic->OnlineBadge = scene::sprite(o, "online_icon", kDepth + 4, 28, 28, -255, -35);
  row->RowLabel = scene::label(o, "Name", kDepth + 3, "", 340, -60, 25);
  row->RowLabel->alignment = engine::ui::Label::Alignment::Left;
  row->DescLabel = scene::label(o, "UserName", kDepth + 3, "", 340, -60, -25);
  row->DescLabel->alignment = engine::ui::Label::Alignment::Left;
  Handle<engine::ui::Sprite> admin = scene::sprite(o, "Positive", kDepth + 3, 110, 50, 160);
  admin->type = engine::ui::Sprite::Type::Sliced;
  scene::label(admin->gameObject(), "Label", kDepth + 4, "Admin", 100);
  // Despite its name this field holds a sprite with a caption, and it gets no listener here,
  // unlike the add and remove buttons below.
  row->mAdminBtn = admin;
  row->mAddAsFriendBtn = scene::button(o, "CallAddPeople", kDepth + 3, 70, 70, 240);
  row->mAddAsFriendBtn->addComponent<engine::ui::EventListener>();
  row->mRemoveParticipantBtn = scene::button(o, "RemoveContact", kDepth + 4, 50, 50, 310);
  row->mRemoveParticipantBtn->addComponent<engine::ui::EventListener>();
  return engine::handleOf(o);
}

// Builds the table's footer: the see-all bar on top, and under it the exit and report buttons.
// QBTableFooter and QBGroupChatSettingFooter sit on the same object, and the second keeps a handle
// to the first so it can reach the bar.
Handle<GameObject> settingsFooterCell(GameObject& templates) {
  Handle<quenbrook::lists::QBTableFooter> footer = scene::listCell<quenbrook::lists::QBTableFooter>(
      templates, "GroupFooter", QBTableCellType::Footer, kWidth, kSettingsFooterHeight, kDepth + 1);
  GameObject& o = footer->gameObject();
  const float top = kSettingsFooterHeight / 2.0f;
  footer->BG = scene::sprite(o, "HeaderBg", kDepth + 1, kWidth, 70, 0, top - 35);
  // The bar's background is itself the button, so it needs a collider to receive taps. The
  // auto-resize flag below keeps that collider matched to the sprite if its size changes.
  footer->mFooterBtn = engine::handleOf(footer->BG->gameObject());
  footer->mFooterBtn->addComponent<engine::BoxCollider>();
  footer->BG->autoResizeBoxCollider = true;
  footer->RowLabel = darkLabel(o, "SeeAll", "", 300, 0, top - 35);
  Handle<QBGroupChatSettingFooter> part = o.addComponent<QBGroupChatSettingFooter>();
  part->mSeeAllFooter = footer;
  // Exit and report share this holder, so they can be shown or hidden together without touching
  // the see-all bar, which lies outside it.
  part->mNegativeOptionsHolder = scene::child(o, "Actions", 0, top - 90);
  part->mExitGroupBtn = linkButton(*part->mNegativeOptionsHolder, "ExitGroup", "Exit Group", -160, -60);
  part->mExitGroupBtn->getComponent<engine::ui::Sprite>()->setSpriteName("Negative");
  part->mReportGroupBtn = linkButton(*part->mNegativeOptionsHolder, "ReportGroup", "Report Group", 160, -60);
  part->mReportGroupBtn->getComponent<engine::ui::Sprite>()->setSpriteName("Negative");
  return engine::handleOf(o);
}

}  // namespace

// Builds the group settings screen around one table: a header cell, participant rows and a footer
// cell, all scrolling together. The search bar and the no-results card are separate children of
// the screen, so they stay in place while the table scrolls.
Handle<quenbrook::chat::QBChatGroupSettingScreen> addMainGroupSettings(GameObject& parent,
                                                                      quenbrook::screens::ScreenManager& screens) {
  using quenbrook::chat::QBChatGroupSettingScreen;
  Handle<QBChatGroupSettingScreen> screen = scene::fullScreen<QBChatGroupSettingScreen>(
      parent, "ChatGroupSetting", quenbrook::ScreenType::ChatGroupSettingScreen, kDepth, kWidth, kHeight);
  GameObject& object = screen->gameObject();
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(object, "List", kWidth, kSettingsListHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0, kSettingsListY);
  Handle<GameObject> templates = scene::child(object, "Templates");
  Handle<quenbrook::lists::QBTableView> table = scene::child(object, "Table")->addComponent<quenbrook::lists::QBTableView>();
  table->ScrollView = view;
  table->GridItemsParent = engine::handleOf(view->gameObject());
  // C++ leaves the order of these three calls open. That does no harm, since each builder adds its
  // own child under Templates and uses nothing from the others; keep it so. The scroll view and
  // the items' parent are set before the templates are handed over.
  table->SetTableViewTemplates(settingsHeaderCell(*templates), participantRow(*templates), settingsFooterCell(*templates));
  screen->mTableView = table;

  // The search-mode bar sits over the list's top, outside the table.
  Handle<GameObject> search = scene::child(object, "Search", 0, kSettingsListY + kSettingsListHeight / 2.0f - kParticipants / 2.0f);
  screen->mSearchBarHeader = addSearchHeader(*search);
  screen->mSearchBarHeader->ParentWidget = scene::tapArea(*search);
  // Starts hidden, as the header cell already has a search header of its own. This one is centred
  // at -20 + 500 - 50 = 430, covering the list's top 100 units.
  search->setActive(false);

  screen->mNoResultFoundBg = scene::child(object, "NoResults", 0, 200);
  scene::sprite(*screen->mNoResultFoundBg, "Card", kDepth + 2, 640, 120);
  screen->mNoResultFoundLabel = scene::label(*screen->mNoResultFoundBg, "Label", kDepth + 3, "", 600);
  // Hidden until a search finds nothing. The card lies within the list's area, so leaving it
  // active would cover the table's content.
  screen->mNoResultFoundBg->setActive(false);
  screens.AddScreen(screen);
  return screen;
}

}  // namespace app
