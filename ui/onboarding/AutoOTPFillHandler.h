#pragma once
// The app's handle on the Android SMS one-time-password reader: phone entry starts it right
// before the password card, the password entry stops it. The reader hands a code it finds to
// the platform's otpReceived event on the main thread. Nothing happens off Android. Main
// thread.
#include "framework/Replaceable.h"

namespace quenbrook {

class AutoOTPFillHandler : public vintor::Replaceable<AutoOTPFillHandler> {
 public:

  // False when the plug-in call failed (logged): the caller goes on without the reader.
  bool StartSMSRetrieverAPI();
  bool StopSMSRetrieverAPI();
};

}  // namespace quenbrook
