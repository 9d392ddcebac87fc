#pragma once
// The main scene's group invite screens as the scene lays them out (720 x 1280 UI units under
// the title bar and above the tab bar).
//
// The group invite screen ("GroupInviteCreate"): two options, each a toggle row over its
// section: "NewGroup" opens the new-group panel (the name input "NewGroupSection/Panel/Name"
// and the create button "NewGroupSection/Panel/Create"), "ExistingGroup" the picker of the
// player's own groups (its search input and clipped list). Registered as
// GroupInviteCreateScreen.
//
// The link screen ("GroupInviteLink"): the group's cover and name on a card, the link with
// its copy mark, and the WhatsApp, Share, Copy and Reset buttons. Registered as
// GroupInviteDisplayScreen.
//
// The one-to-one chat settings ("OneVOneChatSetting"): the other player's picture, display
// and user names, and the Report button. Registered as OneVOneChatSettingScreen.
//
// The group settings ("ChatGroupSetting"): the clipped list ("ChatGroupSetting/List") its table
// fills from the templates ("ChatGroupSetting/Templates": the group header with the name and
// icon views, Preferences, the invite section and the participants header; the member row
// with its admin badge, add-friend and remove buttons; the footer with "See All", Exit Group
// and Report Group), the search bar over the list ("Search") and the no-result note.
// Registered as ChatGroupSettingScreen.
//
//   app::addMainGroupInvite(*mainSceneRoot, *screenManager);
//
// Main thread only.
#include "chat/settings/QBChatGroupSettingScreen.h"
#include "chat/settings/QBGroupInviteLinkScreen.h"
#include "chat/settings/QBGroupInviteScreen.h"
#include "chat/settings/QBOneVOneChatSettingScreen.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/screens/ScreenManager.h"

namespace app {

engine::Handle<quenbrook::chat::QBGroupInviteScreen> addMainGroupInvite(engine::GameObject& parent,
                                                                        quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::chat::QBGroupInviteLinkScreen> addMainGroupInviteLink(engine::GameObject& parent,
                                                                                quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::chat::QBOneVOneChatSettingScreen> addMainOneVOneSettings(engine::GameObject& parent,
                                                                                   quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::chat::QBChatGroupSettingScreen> addMainGroupSettings(engine::GameObject& parent,
                                                                              quenbrook::screens::ScreenManager& screens);

}  // namespace app
