#pragma once
// The one instance of an app-wide manager, which a test may replace with its own.
//
// A manager that derives from Replaceable<Self> gets Instance(): the installed one when a
// test installed one (SetInstance), else a built-in default made on first use and kept for
// the run. The manager's operations are virtual where a test needs to see or steer them.
//
//   class QBChatManager : public vintor::Replaceable<QBChatManager> { public: virtual void SetUp(); };
//   QBChatManager::Instance().SetUp();
//   RecordingChat chat;  QBChatManager::SetInstance(&chat);   // the test keeps it alive
//   QBChatManager::SetInstance(nullptr);                      // the default again
//
// Main thread only.
#include "engine/Threads.h"

namespace vintor {

template <class Self>
class Replaceable {
 public:
  static Self& Instance() {
    engine::assertMainThread(__PRETTY_FUNCTION__);
    return installed_ ? *installed_ : builtIn();
  }
  static void SetInstance(Self* instance) { installed_ = instance; }

 protected:
  Replaceable() = default;

 private:
  static Self& builtIn() {
    static Self instance;
    return instance;
  }
  static inline Self* installed_ = nullptr;
};

}  // namespace vintor
