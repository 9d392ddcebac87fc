/*
 * Turns server replies into banner texts and runs the banner's slide. A reply goes from the
 * connector's listener to onActionHandling, through TextOf, and on to ShowToast if there is a
 * text. The end of the slide in calls DisableAfterDone, which sends the same tween back after a
 * pause.
 */
#include "games/cards/shell/Toast.h"

#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

namespace room = Constant::GameCommands;
namespace why = Constant::GameCommands::DISCONNECTION_REASONS;

void Toast::Start() {
  if (engine::Handle<Connector> connector = Connector::Instance()) {
    // The listener holds a handle, not a bare pointer, and tests it on each reply, so a reply
    // arriving after the toast is destroyed does nothing.
    engine::Handle<Toast> self(this);
    connector->AddReplyListener(kNamespace, [self](int32_t action, const vintor::JsonObject& reply) {
      if (self) self->onActionHandling(action, reply);
    });
  }
}

std::string Toast::TextOf(int32_t action, const vintor::JsonObject& response) {
  constexpr const char* kEnded = "Game has ended";
  switch (action) {
    case int32_t(room::HANDLE::ON_GAME_ENDED_NOTICE):
      // A reply with no readable reason is treated as 0; a reason without a case of its own gives
      // the bare "Game has ended".
      switch (ReplyInt(response, "reason").value_or(0)) {
        case why::SESSION_PROFILE_NOT_READY:
          return std::string(kEnded) + "\n Player profile not ready to join the game.";
        case why::ON_PLAYER_REMOVED:
          return std::string(kEnded) + "\n No more players in the game";
        case why::ON_GAME_ALREADY_STARTED:
          return "This game has already started.";
        case why::ON_HOST_LEFT:
          return std::string(kEnded) + "\nHost has left the game";
        default:
          return kEnded;
      }
    case int32_t(room::HANDLE::ON_GAME_NOTIFICATION):
      return ReplyText(response, "message");
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
      if (const vintor::JsonObject* profile = ReplyObject(response, "profile"))
        return ReplyText(*profile, "username") + " has dropped off";
      return {};
    default:
      return {};
  }
}

void Toast::onActionHandling(int32_t action, const vintor::JsonObject& response) {
  if (std::string text = TextOf(action, response); !text.empty()) ShowToast(text);
}

void Toast::ShowToast(const std::string& message) {
  UIHandler::PlainText(notif_text, message);
  if (!toast_tween) return;
  // DisableAfterDone leaves kShownFor in the delay, so without this reset a second notice would
  // wait 3 s before sliding in.
  toast_tween->delay = 0;
  toast_tween->resetToBeginning();
  toast_tween->setOnFinished([self = engine::Handle<Toast>(this)] {
    if (self) self->DisableAfterDone();
  });
  toast_tween->playForward();
}

void Toast::DisableAfterDone() {
  // Only the slide in turns back: the slide out ends where the banner waits for the next.
  if (!toast_tween || !toast_tween->playingForward()) return;
  // The time on screen is simply the delay before the reverse slide, so no separate timer is kept.
  toast_tween->delay = kShownFor;
  toast_tween->playReverse();
  // A tweener counts its delay from its start only: the stay is counted again for the way out.
  toast_tween->resetToBeginning();
}

}  // namespace jollivo::cards
