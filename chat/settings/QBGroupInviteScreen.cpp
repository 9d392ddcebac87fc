/*
 * Opens and closes two sections by scale tweens, each driven by its own toggle. A toggle change
 * starts a tween; when that ends, the finish handler compares the section's scale with the
 * toggle's current value, and either plays the tween again or sets up, shows or hides the
 * section's content. A vertical scale of exactly 0 means collapsed, exactly 1 means open, and a
 * value between means the section is still moving. A group that was created or picked goes through
 * MoveToLinkScreen to the next screen.
 */
#include "chat/settings/QBGroupInviteScreen.h"

#include <utility>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
namespace {

using Tracker = GameAnalyticsEventTracker;

constexpr const char* kResetScroll = "ResetScroll";
// Only y is zero, so a section folds vertically at full width. VerticalScale reads the same axis.
const engine::Vector3 kCollapsed{1, 0, 1};

// A missing section counts as collapsed, so switching its toggle off plays nothing.
float VerticalScale(const engine::Handle<engine::GameObject>& section) {
  return section ? section->transform().localScale().y : 0;
}

vintor::JsonObjectPtr Where(const std::string& type) {
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set(Tracker::Via_key, EventParameterMapping::ViaScreen);
  parameters->set("type", type);
  return parameters;
}

}  // namespace

QBGroupInviteScreen::QBGroupInviteScreen() {
  Screen = ScreenType::GroupInviteCreateScreen;
  // The name must match the one ResetSections passes to invoke.
  registerOperation(kResetScroll, &QBGroupInviteScreen::ResetScroll);
}

void QBGroupInviteScreen::OnEnable() {
  // The handlers are added before the toggles are set below, because SelectNewGroup relies on
  // onChange to reach OnNewGroupToggled when the value changes.
  if (m_newGroupToggle) handlers_.Add(m_newGroupToggle->onChange, [this](bool on) { OnNewGroupToggled(on); });
  if (m_existingGroupToggle) handlers_.Add(m_existingGroupToggle->onChange, [this](bool on) { OnExistingGroupToggled(on); });
  if (m_newGroupTween) handlers_.Add(m_newGroupTween->onFinished, [this] { OnNewGroupTweenFinished(); });
  if (m_existingGroupTween) handlers_.Add(m_existingGroupTween->onFinished, [this] { OnExistingGroupTweenFinished(); });
  screens::HUDManager::ShowNavigationBar(HUDTitle::Invite_your_Whatsapp_Group(), [self = engine::handleOf(*this)] {
    if (self) self->OnBack();
  }, nullptr, "", "", false, nullptr, false);
  // Must come before the selection: OnNewGroupToggled opens the section only from scale 0. With a
  // section left open at 1, no tween would play, and the finish handler that sets up the panel
  // would not run.
  ResetSections();
  SelectNewGroup(true);
  if (m_existingGroupToggle) m_existingGroupToggle->setValue(false);
}

void QBGroupInviteScreen::OnDisable() { handlers_.Clear(); }

void QBGroupInviteScreen::ResetSections() {
  for (const auto& section : {m_newGroupSection, m_existingGroupSection}) {
    if (!section) continue;
    section->transform().setLocalScale(kCollapsed);
    section->setActive(false);
  }
  if (m_SectionTable) m_SectionTable->reposition();
  // Drops a reset still pending from an earlier enabling before a new one is scheduled. The
  // delayed call lays the table out a second time, after the scroll position is reset.
  cancelInvoke();
  invoke(kResetScroll, kScrollResetDelay);
}

void QBGroupInviteScreen::ResetScroll() {
  if (m_SectionScroll) m_SectionScroll->resetPosition();
  if (m_SectionTable) m_SectionTable->reposition();
}

// Gets OnNewGroupToggled to run whether or not the toggle changes. If it is off and true is asked
// for, setValue raises onChange; if it is already on there is no change to raise, so the handler
// is called directly. Without the direct call, a screen enabled again with the toggle still on
// would keep its section collapsed.
void QBGroupInviteScreen::SelectNewGroup(bool value) {
  if (!m_newGroupToggle) return;
  if (m_newGroupToggle->value() != value) return m_newGroupToggle->setValue(value);
  OnNewGroupToggled(value);
}

void QBGroupInviteScreen::Play(const engine::Handle<engine::ui::ScaleTween>& tween,
                               const engine::Handle<engine::GameObject>& section, bool forward) {
  if (!tween || !gameObject().activeInHierarchy()) return;
  // The section opens from its collapsed scale; it is shown for as long as it is open.
  if (forward && section) section->setActive(true);
  // Both directions share these ends: forward grows from collapsed to full size, backward shrinks
  // from full size to collapsed.
  tween->from = kCollapsed;
  tween->to = engine::Vector3::one();
  tween->play(forward);
  // From the start of this direction: a section collapsed by a reset left its tween at the end.
  tween->resetToBeginning();
}

// Starts a tween only from a resting scale. At 0.4, say, neither branch plays, and the running
// tween finishes first; Settled then turns the section round if needed. The tap is logged on each
// switch to on, even while the section moves.
void QBGroupInviteScreen::OnNewGroupToggled(bool on) {
  if (on) {
    Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kTypeTapped, Where(kNew));
    if (VerticalScale(m_newGroupSection) == 0) Play(m_newGroupTween, m_newGroupSection, true);
  } else if (VerticalScale(m_newGroupSection) == 1) {
    Play(m_newGroupTween, m_newGroupSection, false);
  }
}

bool QBGroupInviteScreen::Settled(const engine::Handle<engine::ui::ScaleTween>& tween,
                                  const engine::Handle<engine::GameObject>& section, bool on) {
  // A toggle changed while its section was on its way ends the tween at the other end: the
  // section goes on to where the toggle now says.
  const float scale = VerticalScale(section);
  // The comma starts the tween and then returns false, so the caller leaves the content alone
  // until the next finish. Example: switched off at 0.4 while opening, the section reaches 1 and
  // is sent back; the next finish finds 0, hides it and returns true.
  if (on && scale == 0) return Play(tween, section, true), false;
  if (!on && scale == 1) return Play(tween, section, false), false;
  if (!on && section) section->setActive(false);
  return true;
}

void QBGroupInviteScreen::OnNewGroupTweenFinished() {
  const bool on = m_newGroupToggle && m_newGroupToggle->value();
  if (!Settled(m_newGroupTween, m_newGroupSection, on) || !m_createGroupHUD) return;
  // The closed section's panel is set up with no completion.
  if (!on) return m_createGroupHUD->SetUpGroupHUD(std::nullopt, nullptr);
  m_createGroupHUD->SetUpGroupHUD(std::nullopt, [self = engine::handleOf(*this)](bool ok, auto group) {
    if (self) self->OnNewGroupCreated(ok, std::move(group));
  });
}

void QBGroupInviteScreen::OnExistingGroupToggled(bool on) {
  if (on) {
    // Done before the tween plays, so the section opens at the height the current groups call for.
    SetExistingSectionHeight();
    vintor::JsonObjectPtr tapped = Where(QBExistingGroupDisplay::kOption);
    if (m_existingGroupDisplay) tapped->set("num_groups", m_existingGroupDisplay->GetAvailableGroupCount());
    Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kTypeTapped, tapped);
    if (VerticalScale(m_existingGroupSection) == 0) Play(m_existingGroupTween, m_existingGroupSection, true);
  } else {
    // The table goes before the section starts to shrink; the whole picker is hidden by the finish
    // handler once the section is closed.
    if (m_existingGroupDisplay) m_existingGroupDisplay->HideTable();
    if (VerticalScale(m_existingGroupSection) == 1) Play(m_existingGroupTween, m_existingGroupSection, false);
  }
}

void QBGroupInviteScreen::OnExistingGroupTweenFinished() {
  const bool on = m_existingGroupToggle && m_existingGroupToggle->value();
  if (!Settled(m_existingGroupTween, m_existingGroupSection, on) || !m_existingGroupDisplay) return;
  if (!on) return m_existingGroupDisplay->Hide();
  m_existingGroupDisplay->Show([self = engine::handleOf(*this)](auto group, const std::string& option) {
    if (self) self->MoveToLinkScreen(std::move(group), option);
  });
}

// The picker works out the height from the number of groups and a share of the clip region's
// height: a height of 1000 passes 0.6 * 1000 = 600. A null list counts as 0 groups, and a missing
// panel as height 0.
void QBGroupInviteScreen::SetExistingSectionHeight() {
  if (!m_existingGroupDisplay || !m_existingGroupSection) return;
  std::shared_ptr<QBChatManager::ConversationList> groups = QBChatManager::Instance().VisibleChatGroupsToShare();
  const int count = groups ? int(groups->size()) : 0;
  engine::ui::Panel* panel = m_SectionScroll ? m_SectionScroll->panel() : nullptr;
  const float scrollHeight = panel ? static_cast<const engine::Vector4&>(panel->baseClipRegion).w : 0;
  if (engine::Handle<engine::ui::Widget> widget = m_existingGroupSection->getComponent<engine::ui::Widget>())
    widget->setHeight(m_existingGroupDisplay->GetScrollContentHeight(count, kPickerShareOfScroll * scrollHeight));
}

int QBGroupInviteScreen::AvailableGroupCount() const {
  return m_existingGroupDisplay ? m_existingGroupDisplay->GetAvailableGroupCount() : 0;
}

void QBGroupInviteScreen::OnNewGroupCreated(bool ok, std::shared_ptr<QBChatConversation> group) {
  // Done for success and failure alike, before the result is looked at.
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
  // A failure stays here: the panel has shown its error.
  if (ok && group) MoveToLinkScreen(std::move(group), kNew);
}

void QBGroupInviteScreen::MoveToLinkScreen(std::shared_ptr<QBChatConversation> group, const std::string& option) {
  // Copied here because the same pointer is moved into the screen input further down.
  _selectedConversation = group;
  vintor::JsonObjectPtr selected = Where(option);
  selected->set("num_groups", AvailableGroupCount());
  Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kTypeSelected, selected);
  auto input = std::make_shared<ChatInputData>();
  input->optionSelected = option;
  input->Conversation = std::move(group);
  // The event above carries the picker's count for both options, the input only for a picked
  // group. With 3 groups available, "new" logs num_groups 3 but passes 0 on.
  input->numGroups = option != kNew && m_existingGroupDisplay ? AvailableGroupCount() : 0;
  ScreenManager::Instance().ShowScreen(ScreenType::GroupInviteDisplayScreen, input);
}

void QBGroupInviteScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  AbstractGameScreen::Show(value, screenData);
  if (value && screenData && screenData->InvokingScreen != ScreenType::None) _invokingScreen = screenData->InvokingScreen;
}

void QBGroupInviteScreen::OnBack() { ScreenManager::Instance().GoToPreviousScreen(_invokingScreen, false); }

}  // namespace quenbrook::chat
