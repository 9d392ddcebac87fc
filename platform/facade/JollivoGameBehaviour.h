#pragma once
// The base of every hosted game's host object. Through it a game tells the platform that it
// is running (StartJollivoGame, as it comes up with its scene), is handed the room of an
// invite it joined (JoinInvitedGame), hands the room it created to the invite lobby
// (StartInvitedGame), and reports its end (EndJollivoGame): the facade turns these into lobby
// actions and app-wide events.
//
//   class DicequestHost : public JollivoGameBehaviour {
//     void Start() override { StartJollivoGame(); }
//     void JoinInvitedGame(const std::string& room, const QBUserPtr& me) override { join(room, me); }
//   };
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "base/events/BusTypes.h"

namespace quenbrook {
class GameItem;
enum class ReferralType : int32_t;
}

namespace quenbrook::core {
using GameItemPtr = std::shared_ptr<quenbrook::GameItem>;
}

namespace quenbrook::core {

class JollivoGameBehaviour : public engine::Behaviour {
 public:
  // Taken from the loader's loaded item on the first read, then kept.
  GameItemPtr GameItem();
  std::string GameCode();
  vintor::JsonObjectPtr DeepLinkData() const;
  void ClearDeeplinkData();

  void StartJollivoGame();

  // Referral links from the local player for this game (the social subsystem makes them).
  void SendGameInviteReferralLink(const std::string& roomCode, vintor::JsonObjectPtr deeplinkDictionary,
                                  const std::string& roomDetails, OnceCallback<void(bool)> callback,
                                  const std::string& targetPackageName = {}, const std::string& customSubject = {},
                                  const std::string& customPrefixMessage = {}, const std::string& customImgUrl = {});
  void ShareGameReferralLink(const std::string& referralType, const std::string& subject, const std::string& text,
                             const std::string& shareImgUrl, vintor::JsonObjectPtr deeplinkDictionary,
                             OnceCallback<void(bool)> callback, const std::string& targetPackageName = {});
  // The same, the link's type ("tp") that of the referral type (an async challenge's "async_challenge").
  void ShareGameReferralLink(ReferralType referralType, const std::string& subject, const std::string& text,
                             const std::string& shareImgUrl, vintor::JsonObjectPtr deeplinkDictionary,
                             OnceCallback<void(bool)> callback, const std::string& targetPackageName = {});

  // A game that supports invites joins the room `json` describes, for `user`.
  virtual void JoinInvitedGame(const std::string& /*json*/, const QBUserPtr& /*user*/) {}
  virtual void EndJollivoGame(bool isGameOver, const std::string& gameresult, const std::string& leaveReason);
  virtual void SendGameOver(const std::string& customData);
  virtual void StartInvitedGame(const std::string& json);

 private:
  GameItemPtr _item;
};

}  // namespace quenbrook::core
