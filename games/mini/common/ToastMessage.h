#pragma once
// A short Android toast from a game scene. When the scene starts on Android the component
// takes the current activity and its application context through the Java bridge; a toast
// then runs on the activity's UI thread (makeText with LENGTH_SHORT, then show). On any
// other platform, or before the scene has started, a toast shows nothing. One pending text.
//
//   toast->showToastOnUiThread("Best played with sound");
//
// Main thread; the runnable runs on the Android UI thread and reads only what was stored
// before it was posted.
#include <string>

#include "engine/Behaviour.h"
#include "sdk/android/AndroidPlatform.h"

namespace jollivo::common {

class ToastMessage : public engine::Behaviour {
 public:
  void showToastOnUiThread(const std::string& toastString);

 protected:
  void Start() override;

 private:
  std::string _toastString;
  sdk::android::JavaRef activity_, context_;
};

}  // namespace jollivo::common
