/*
 * Fills the pop-up from the joined group and the link's data, then builds the member strip.
 * Populate settles who the creator is before any label or picture is set, because the sentences,
 * the strip's order and the picture download all depend on it. The flag _creatorFromLink carries
 * that decision on: it keeps the link's picture out of the creator's user object and starts a
 * separate download for the strip's first cell.
 */
#include "chat/QBJoinedGroupPopup.h"

#include <utility>
#include <vector>

#include "backend/clients/models/QBPlayerProfile.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Markup.h"
#include "framework/BehaviourExtensions.h"
#include "framework/CompositeFormat.h"
#include "framework/UtilHash.h"
#include "framework/UtilTime.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/social/AvatarRenderer.h"
#include "sdk/links/LinkParameters.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "social/ProfileDisplay.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;

// A link value: "" when missing, and nothing (also "") when it is not text.
std::string LinkText(const vintor::JsonObjectPtr& data, const char* key) {
  // Missing data, a missing key and a value of another type all end as "", so callers test for
  // emptiness alone.
  const vintor::JsonValue* value = data ? data->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) engine::ui::SetPlainText(*label, text);
}

}  // namespace

void QBJoinedGroupPopup::OnEnable() {
  const auto connect = [this](const engine::Handle<engine::GameObject>& button, void (QBJoinedGroupPopup::*tap)()) {
    // Each tap handler is registered through buttons_, so OnDisable can drop them together and a
    // pop-up shown again does not answer one tap twice.
    if (button) buttons_.Add(engine::ui::EventListener::get(*button).onClick, [this, tap](engine::GameObject&) { (this->*tap)(); });
  };
  connect(m_GroupButton, &QBJoinedGroupPopup::OnGroupButtonTap);
  connect(m_CloseButton, &QBJoinedGroupPopup::OnCloseButtonTap);
}

void QBJoinedGroupPopup::OnDisable() {
  buttons_.Clear();
  if (m_MemberDisplay) m_MemberDisplay->Hide();
}

void QBJoinedGroupPopup::Populate(std::shared_ptr<QBChatConversation> group, vintor::JsonObjectPtr deepLinkData) {
  // Every creator field is reset before the sources are read, so a second Populate cannot show the
  // previous group's creator.
  _groupChat = std::move(group);
  _signInTime = vintor::Util::CurrentUTCTimestamp();
  _onlineStatus = OnlineStatus::Offline;
  _groupName = _groupChat ? _groupChat->Title() : std::string();
  _creatorId.clear();
  _creatorName.clear();
  _creatorUrl.clear();
  _creatorFromLink = false;
  if (deepLinkData) {
    _creatorId = LinkText(deepLinkData, "creatorid");
    _creatorUrl = LinkText(deepLinkData, "creatorurl");
    _creatorName = LinkText(deepLinkData, "creatorName");
    _creatorFromLink = true;
  }
  // A creator member overrides all the link gave, field by field, and clears the flag. With a link
  // naming "Ann" and a creator member shown as "Annie", the header reads "You've joined Annie's
  // group" and no link picture is fetched.
  if (std::shared_ptr<QBUser> creator = _groupChat ? _groupChat->Creator() : nullptr) {
    _creatorId = _groupChat->CreatorId();
    _creatorName = creator->displayName();
    _creatorUrl = creator->picUrl();
    _signInTime = creator->LastSignInTime();
    _onlineStatus = creator->CurrOnlineStatus();
    _creatorFromLink = false;
  }
  gameObject().setActive(true);
  SetText(m_HeaderLabel, vintor::CompositeFormat(kHeaderFormat, {_creatorName}));
  SetText(m_GroupNameLabel, _groupName);
  SetText(m_DescLabel, vintor::CompositeFormat(kDescFormat, {_creatorName}));
  PopulateMembers();
}

void QBJoinedGroupPopup::PopulateMembers() {
  if (!m_MemberDisplay) return;
  const std::string me = PlayerProfile::Id().value_or("");
  // Both id and name are needed. Without them no creator cell is made, and the check further down
  // keeps the link's picture off another member's cell.
  const bool hasCreator = !_creatorId.empty() && !_creatorName.empty();
  std::vector<std::shared_ptr<QBUser>> members;
  if (hasCreator)
    // The link's picture goes on by its own name (ShowLinkPicture), never under the player's.
    members.push_back(QBUser::GetUser(_creatorId, _creatorName, _creatorFromLink ? "" : _creatorUrl, _signInTime,
                                      _onlineStatus));
  // When the local player is the creator, the creator entry already stands for them. With no
  // signed-in id and no creator id both sides are "", so no profile is added.
  if (_creatorId != me) {
    const auto& signedIn = playerProfileEnvironment().CurrentPlayer;
    if (std::shared_ptr<QBUser> mine = signedIn ? signedIn() : nullptr) members.push_back(std::move(mine));
  }
  // The creator and the local player are left out here because they were dealt with above. For
  // creator A, local player B and a group of C, A, B, D the list becomes A, B, C, D.
  if (_groupChat && _groupChat->MemberCount() > 0)
    if (auto list = _groupChat->MemberList())
      for (const std::shared_ptr<QBUser>& member : *list)
        if (member && member->playerId() != _creatorId && member->playerId() != me) members.push_back(member);
  m_MemberDisplay->Populate(m_MaxProfileToDisplay, std::move(members));
  if (hasCreator && _creatorFromLink) ShowLinkPicture();
}

void QBJoinedGroupPopup::ShowLinkPicture() {
  // Only a web address is fetched: anything else would name a file of this device.
  if (!sdk::links::isOpenableTarget(_creatorUrl) || !m_MemberDisplay->m_MemberTable) return;
  // The creator was pushed first, so the first child is taken as the creator's cell; this has to
  // run after the strip is populated.
  engine::Transform* first = m_MemberDisplay->m_MemberTable->transform().child(0);
  engine::Handle<ProfileDisplay> cell = first ? first->gameObject().getComponent<ProfileDisplay>() : nullptr;
  if (!cell) return;
  // The callback is tied to this pop-up through VerifyCallback, and the id asked for is copied,
  // since _creatorId may change with a later Populate.
  auto show = vintor::BehaviourExtensions::VerifyCallback<std::shared_ptr<engine::Texture>>(
      *this, [cell, asked = _creatorId](std::shared_ptr<engine::Texture> texture) {
        // The strip may show someone else by the time the picture comes.
        if (cell && cell->PlayerId() == asked) cell->SetDisplayTexture(std::move(texture));
      });
  // The same address gives the same file name each time, and the name ends in .png whatever the
  // address ends in.
  FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(_creatorUrl) + ".png", _creatorUrl, FileType::Image,
      FileDownloader::Callback([show](bool ok, const std::string&, const FileObject& file) {
        // A download can succeed with another kind of file object, so the texture is checked for
        // as well as the result.
        auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (ok && texture && *texture) show(*texture);
      }),
      0, "", AvatarRenderer::ProfilePicRootPath());
}

void QBJoinedGroupPopup::OnGroupButtonTap() {
  // With a group its conversation travels in the input data; without one the list is shown
  // instead. The pop-up hides in both cases.
  if (_groupChat) {
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = _groupChat;
    ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
  } else {
    ScreenManager::Instance().ShowScreen(ScreenType::ConversationList, false, {}, true, false);
  }
  Hide();
}

void QBJoinedGroupPopup::AdjustScreenForOrientation(engine::ScreenOrientation orientation) {
  if (!m_BGBase) return;
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  const float a = popups ? popups->pixelSizeAdjustment() : 1.0f;
  const float width = float(engine::Application::screenWidth()), height = float(engine::Application::screenHeight());
  // Landscape-right is not matched here and takes the second branch. For a 1080 by 1920 portrait
  // screen with a = 1, the width is 1080 * 0.86 = 928.8, cut to 928, and the height is 960.
  if (orientation == engine::ScreenOrientation::LandscapeLeft)
    m_BGBase->setSize(int(a * width * 0.54f), int(a * height * 0.9f));
  else
    m_BGBase->setSize(int(a * width * 0.86f), int(a * height * 0.5f));
}

}  // namespace quenbrook
