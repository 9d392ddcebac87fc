#include "app/MainSceneChatSettings.h"

#include <string>

#include "app/SceneParts.h"
#include "chat/lists/QBChatGroupRow.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "ui/lists/QBPoolableGrid.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kDepth = 5;  // under the HUD
constexpr int kWidth = 720, kHeight = 1280;
constexpr int kOptionHeight = 110, kRowHeight = 140;
constexpr int kOptionGroup = 47;  // the two options' toggles, a group no other screen uses
constexpr float kOpenSeconds = 0.25f;
const engine::Color kInputInk{0.1f, 0.12f, 0.2f, 1};  // dark on the inputs' light fill

// A one-line input on a light field, its text dark so it reads there.
Handle<engine::ui::InputField> input(GameObject& parent, const std::string& name, const std::string& placeholder,
                                     float y) {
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
  Handle<GameObject> row = scene::button(parent, name, kDepth + 1, kWidth - 40, kOptionHeight - 10, 0, y);
  row->getComponent<engine::ui::Sprite>()->setSpriteName("InviteOption");
  row->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  row->addComponent<engine::ui::EventListener>();
  Handle<engine::ui::Toggle> toggle = row->addComponent<engine::ui::Toggle>();
  toggle->group = kOptionGroup;
  label = scene::label(*row, "Label", kDepth + 2, caption, 520, -40);
  label->alignment = engine::ui::Label::Alignment::Left;
  scene::sprite(*row, "InviteOptionRing", kDepth + 2, 56, 56, 290);
  toggle->activeSprite = engine::handleOf(scene::sprite(*row, "circle_tick", kDepth + 3, 48, 48, 290)->gameObject());
  return toggle;
}

// A section under its option: collapsed and inactive until its tween opens it.
Handle<GameObject> section(GameObject& parent, const std::string& name, float top, int height,
                           Handle<engine::ui::ScaleTween>& tween) {
  Handle<GameObject> object = scene::child(parent, name, 0, top);
  Handle<engine::ui::Sprite> area = scene::tapArea(*object);
  area->setSize(kWidth - 40, height);
  area->setPivot(engine::ui::Pivot::Top);
  tween = object->addComponent<engine::ui::ScaleTween>();
  tween->duration = kOpenSeconds;
  tween->from = {1, 0, 1};
  tween->setEnabled(false);
  object->transform().setLocalScale({1, 0, 1});
  object->setActive(false);
  return object;
}

Handle<quenbrook::chat::QBCreateGroupTopHUD> newGroupPanel(GameObject& sectionObject) {
  Handle<GameObject> panel = scene::child(sectionObject, "Panel", 0, -110);
  scene::sprite(*panel, "InvitePanel", kDepth + 1, kWidth - 40, 200)->type = engine::ui::Sprite::Type::Sliced;
  Handle<quenbrook::chat::QBCreateGroupTopHUD> hud = panel->addComponent<quenbrook::chat::QBCreateGroupTopHUD>();
  hud->m_GroupNameInputField = input(*panel, "Name", "Group name", 40);
  hud->m_GroupNameInputField->characterLimit = 25;
  Handle<GameObject> create = scene::button(*panel, "Create", kDepth + 2, 260, 70, 0, -50);
  create->getComponent<engine::ui::Sprite>()->setSpriteName("CallWhatsApp");
  create->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  create->addComponent<engine::ui::EventListener>();
  scene::label(*create, "Label", kDepth + 3, "Create", 240);
  hud->m_CreateGroupBtn = create;
  return hud;
}

Handle<GameObject> groupRow(GameObject& templates) {
  using quenbrook::chat::QBChatGroupRow;
  Handle<QBChatGroupRow> row = scene::listCell<QBChatGroupRow>(templates, "GroupRow", 0, kWidth - 40, kRowHeight, kDepth + 2);
  GameObject& o = row->gameObject();
  scene::sprite(o, "RowBackground", kDepth + 2, kWidth - 60, kRowHeight - 8)->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(o, "ChatPicture", kDepth + 3, 100, 100, -270);
  row->m_GroupIconTexture = scene::child(o, "Picture", -270)->addComponent<engine::ui::TextureWidget>();
  row->m_GroupIconTexture->setSize(100, 100);
  row->m_GroupIconTexture->setDepth(kDepth + 4);
  row->m_GroupNameLabel = scene::label(o, "Title", kDepth + 4, "", 440, 20, 25);
  row->m_GroupNameLabel->alignment = engine::ui::Label::Alignment::Left;
  row->m_GroupMemberLabel = scene::label(o, "Members", kDepth + 4, "", 440, 20, -25);
  row->m_GroupMemberLabel->alignment = engine::ui::Label::Alignment::Left;
  row->m_GroupStatusLabel = scene::label(o, "Status", kDepth + 4, "", 440, 20, -25);
  return engine::handleOf(o);
}

Handle<quenbrook::chat::QBExistingGroupDisplay> existingGroupPicker(GameObject& sectionObject, int height) {
  Handle<GameObject> object = scene::child(sectionObject, "Picker");
  Handle<quenbrook::chat::QBExistingGroupDisplay> picker = object->addComponent<quenbrook::chat::QBExistingGroupDisplay>();
  picker->m_GroupSearchInput = input(*object, "Search", "Search your groups", -50);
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
  picker->m_NoResultFoundLabel->gameObject().setActive(false);
  return picker;
}

Handle<GameObject> linkButton(GameObject& parent, const std::string& name, const std::string& caption, float x, float y) {
  Handle<GameObject> button = scene::button(parent, name, kDepth + 2, 300, 90, x, y);
  button->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  button->addComponent<engine::ui::EventListener>();
  scene::label(*button, "Label", kDepth + 3, caption, 280);
  return button;
}

}  // namespace

Handle<quenbrook::chat::QBGroupInviteScreen> addMainGroupInvite(GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::QBGroupInviteScreen> screen = scene::fullScreen<quenbrook::chat::QBGroupInviteScreen>(
      parent, "GroupInviteCreate", quenbrook::ScreenType::GroupInviteCreateScreen, kDepth, kWidth, kHeight);
  GameObject& object = screen->gameObject();
  constexpr float kTop = 430;
  screen->m_newGroupToggle = optionRow(object, "NewGroup", "Create a new group", kTop, screen->m_NewGroupLabel);
  screen->m_newGroupSection = section(object, "NewGroupSection", kTop - kOptionHeight / 2.0f, 220, screen->m_newGroupTween);
  screen->m_createGroupHUD = newGroupPanel(*screen->m_newGroupSection);

  constexpr float kExistingTop = kTop - kOptionHeight - 230;
  constexpr int kPickerHeight = 560;
  screen->m_existingGroupToggle = optionRow(object, "ExistingGroup", "Pick one of your groups", kExistingTop,
                                           screen->m_ExistingGroupLabel);
  screen->m_existingGroupSection =
      section(object, "ExistingGroupSection", kExistingTop - kOptionHeight / 2.0f, kPickerHeight, screen->m_existingGroupTween);
  screen->m_existingGroupDisplay = existingGroupPicker(*screen->m_existingGroupSection, kPickerHeight);
  screens.AddScreen(screen);
  return screen;
}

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
  screen->m_CopyIcon = engine::handleOf(scene::sprite(*link, "link", kDepth + 3, 50, 50, 280)->gameObject());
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
  screen->mReportBtn = linkButton(object, "Report", "Report", 0, -20);
  screen->mReportBtn->getComponent<engine::ui::Sprite>()->setSpriteName("CallShare");
  screens.AddScreen(screen);
  return screen;
}

}  // namespace app
