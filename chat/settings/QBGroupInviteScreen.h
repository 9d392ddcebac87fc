#pragma once
// The group invite screen (GroupInviteCreateScreen, "Invite your WhatsApp Group"): the player
// creates a new group with the new-group panel, or picks one they created with the
// existing-group picker, then moves on to the link screen.
//
// Guarantees:
// - Each enabling collapses both sections and selects the new-group option (logged as
//   "WA_Group_Type_Tapped" with "new"); the panel gets its completion once its section opened.
// - The link screen is opened with the option ("new" or "existing") and, for "existing", the
//   picker's group count (0 for "new").
// - The invoking screen named by Show's input is kept across openings (Home until one is);
//   back returns to it.
// Main thread only.
//
//   screen->m_createGroupHUD = panel; screen->m_existingGroupDisplay = picker; screens.AddScreen(screen);
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "chat/settings/QBCreateGroupTopHUD.h"
#include "chat/settings/QBExistingGroupDisplay.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tweener.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class QBGroupInviteScreen : public screens::AbstractGameScreen {
 public:
  static constexpr const char* kTypeTapped = "WA_Group_Type_Tapped";
  static constexpr const char* kTypeSelected = "WA_Group_Type_Selected";
  static constexpr const char* kNew = "new";
  static constexpr float kScrollResetDelay = 0.1f;
  static constexpr float kPickerShareOfScroll = 0.6f;

  engine::Handle<engine::ui::ScrollView> m_SectionScroll;
  engine::Handle<engine::ui::Table> m_SectionTable;
  engine::Handle<engine::ui::Toggle> m_newGroupToggle, m_existingGroupToggle;
  engine::Handle<engine::GameObject> m_newGroupSection, m_existingGroupSection;
  engine::Handle<QBCreateGroupTopHUD> m_createGroupHUD;
  engine::Handle<QBExistingGroupDisplay> m_existingGroupDisplay;
  engine::Handle<engine::ui::ScaleTween> m_newGroupTween, m_existingGroupTween;
  engine::Handle<engine::ui::Label> m_NewGroupLabel, m_ExistingGroupLabel;

  QBGroupInviteScreen();

  using AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;
  void OnBack();

  void OnNewGroupToggled(bool on);
  void OnExistingGroupToggled(bool on);
  void OnNewGroupCreated(bool ok, std::shared_ptr<QBChatConversation> group);
  void MoveToLinkScreen(std::shared_ptr<QBChatConversation> group, const std::string& option);

  ScreenType InvokingScreen() const { return _invokingScreen; }
  const std::shared_ptr<QBChatConversation>& SelectedConversation() const { return _selectedConversation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ResetSections();
  void ResetScroll();
  void SelectNewGroup(bool value);
  void OnNewGroupTweenFinished();
  void OnExistingGroupTweenFinished();
  void Play(const engine::Handle<engine::ui::ScaleTween>& tween, const engine::Handle<engine::GameObject>& section,
            bool forward);
  // Whether the section rests where its toggle says (hidden when off); else it is sent there.
  bool Settled(const engine::Handle<engine::ui::ScaleTween>& tween, const engine::Handle<engine::GameObject>& section,
               bool on);
  void SetExistingSectionHeight();
  int AvailableGroupCount() const;

  std::shared_ptr<QBChatConversation> _selectedConversation;
  ScreenType _invokingScreen = ScreenType::Home;
  EventSubscriptions handlers_;
};

}  // namespace quenbrook::chat
