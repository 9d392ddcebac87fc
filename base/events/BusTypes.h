#pragma once
// The types the two event buses carry. The buses only pass values on and touch none of
// their fields, so the types of parts not built yet are only named here; each is defined
// by the subsystem that owns it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBAPIResponse.h"
#include "backend/clients/models/FriendState.h"
#include "backend/clients/models/QBStatusNotices.h"
#include "framework/Json.h"
#include "base/ui/ScreenType.h"

namespace engine {
class Texture;
struct Color;
}  // namespace engine

namespace vintor::api {
class Request;  // a friend or match request of the in-house REST API
}

namespace quenbrook {

class QBRegisterResponse;
class GameItem;            // an entry of the game catalogue
class QBDeeplinkData;      // a deep link's creator record
class QBChatConversation;  // a chat conversation
class QBChatMessage;       // a chat message

namespace core::models {
class QBUser;
class QBFriend;
class QBPlayerProfile;
class QBPlayerGame;
}  // namespace core::models

namespace core {

class JollivoGameBehaviour;  // the hosted-game base
class QBTimer;               // a timer of the timer manager

using models::OnlineStatus;
using QBUserPtr = std::shared_ptr<models::QBUser>;
using QBFriendPtr = std::shared_ptr<models::QBFriend>;
using QBFriendList = std::shared_ptr<std::vector<QBFriendPtr>>;  // none, or the list
using QBProfileReply = QBAPIResponse<std::shared_ptr<models::QBPlayerProfile>>;

enum class QBGameState : int32_t { Splash = 0, Login = 1, Home = 2, Lobby = 3, InGame = 4 };
enum class ChatHeadPosition : int32_t { eTopRight = 0, eTopLeft = 1, eBottomRight = 2, eBottomLeft = 3, eLeft = 4, eRight = 5 };
enum class CurrencyType : int32_t { Coins = 0, JollivoCash = 1 };

}  // namespace core
}  // namespace quenbrook
