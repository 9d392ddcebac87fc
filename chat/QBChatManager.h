#pragma once
// The chat core, as far as start-up uses it: the one-time set-up after a phone user signs
// in, and the display name and picture the hosted chat service shows. The chat client and
// its conversations come with the chat subsystem; until then the set-up only notes that it
// ran and nothing is connected, so user details are not sent.
//
// Main thread only.
#include <functional>
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

class QBChatManager : public vintor::Replaceable<QBChatManager> {
 public:
  using UpdateDone = std::function<void(bool, const std::string&)>;

  virtual ~QBChatManager() = default;

  // Once only: the chat client, the online-status pollers and the chat events.
  virtual void SetUp() { isSetUp_ = true; }
  bool IsSetUp() const { return isSetUp_; }
  // Sends both to the hosted chat service when connected and both are non-empty; the
  // callback (may be none) hears whether they were sent.
  virtual void UpdateUserInfo(const std::string& /*displayName*/, const std::string& /*pictureUrl*/,
                              UpdateDone callback) {
    if (callback) callback(false, "");
  }

 private:
  bool isSetUp_ = false;
};

}  // namespace quenbrook
