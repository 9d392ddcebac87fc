#pragma once
// The main scene's chat screens as the scene lays them out (720 x 1280 UI units under the
// title bar and above the tab bar). The conversation list ("ConversationList"): its
// background, the clipped list ("ConversationList/List") its table fills, the search bar
// above it ("Search"), the empty-state and no-result views, and the cell templates
// ("ConversationList/Templates": the searchable header, the empty header shown while the bar
// is open, the conversation row with its picture, time, unread badge and separator).
// Registered with the scene's screen manager as ConversationList.
//
// The friend picker ("FriendSelect"): the create-group header, the searchable header, the
// clipped list of friends ("FriendSelect/Friends/List") with the friend row template, and
// the empty state. Registered as FriendSelect.
//
// Group creation: the participant picker ("GroupParticipantSelection": the searchable
// header, the strip of ticked players, the friend list, the next and add buttons, the empty
// state), registered as GroupParticipantSelectionScreen; the naming screen
// ("NewGroupCreate": the icon carousel, the name field with its create button, the
// participants under their header), registered as NewGroupCreateScreen.
//
//   app::addMainConversationList(*mainSceneRoot, *screenManager);
//
// Main thread only.
#include "chat/lists/FriendsSelectScreen.h"
#include "chat/lists/QBChatGroupFriendSelectScreen.h"
#include "chat/lists/QBNewChatGroupCreateScreen.h"
#include "chat/lists/QBConversationWindow.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/screens/ScreenManager.h"

namespace app {

engine::Handle<quenbrook::chat::QBConversationWindow> addMainConversationList(engine::GameObject& parent,
                                                                             quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::chat::FriendsSelectScreen> addMainFriendSelect(engine::GameObject& parent,
                                                                        quenbrook::screens::ScreenManager& screens);
engine::Handle<quenbrook::chat::QBChatGroupFriendSelectScreen> addMainGroupParticipantSelect(
    engine::GameObject& parent, quenbrook::screens::ScreenManager& screens);
// The searchable header of these screens on `object`, and the group icon carousel's cell
// template under `templates`, for the other chat screens' layouts.
engine::Handle<quenbrook::lists::QBHeaderWithSearchOption> addSearchHeader(engine::GameObject& object);
engine::Handle<engine::GameObject> addGroupIconCell(engine::GameObject& templates);
engine::Handle<quenbrook::chat::QBNewChatGroupCreateScreen> addMainNewGroupCreate(engine::GameObject& parent,
                                                                                quenbrook::screens::ScreenManager& screens);

}  // namespace app
