/*
 * Shows a short text through the Java bridge, in two stages. Start looks up the activity and its
 * context once; each toast then posts a runnable to the activity's UI thread. A null activity is
 * the sign that toasts are unavailable, and Java errors are logged instead of passed on.
 */
#include "games/mini/common/ToastMessage.h"

#include "framework/QBDebug.h"
#include "framework/Etcetera.h"

namespace jollivo::common {

using sdk::android::AndroidPlatform;
using sdk::android::asObject;
using sdk::android::JavaRef;
using sdk::android::JavaValue;

void ToastMessage::Start() {
  AndroidPlatform& platform = vintor::Etcetera::Platform();
  if (!platform.isAndroid()) return;
  try {
    JavaRef player = platform.findClass(AndroidPlatform::kPlayerClass);
    activity_ = asObject(player->get(AndroidPlatform::kCurrentActivityField));
    context_ = activity_ ? asObject(activity_->call("getApplicationContext", {})) : nullptr;
  } catch (const sdk::android::JavaError& failure) {
    // Both references are cleared, since the lookup may have failed halfway; later toasts then
    // return early.
    vintor::QBDebug::LogError(std::string("[ToastMessage] no activity: ") + failure.what());
    activity_ = context_ = nullptr;
  }
}

void ToastMessage::showToastOnUiThread(const std::string& toastString) {
  _toastString = toastString;
  if (!activity_) return;
  AndroidPlatform& platform = vintor::Etcetera::Platform();
  const std::string name = gameObject().name();
  try {
    // The runnable holds its own copies of the name, context and text and does not capture this,
    // so a later toast can overwrite _toastString. The platform is held by reference and must
    // outlive the runnable.
    activity_->call("runOnUiThread", {platform.runnable([&platform, name, context = context_, text = _toastString] {
                      vintor::QBDebug::Log(name + ": Running on UI thread");
                      // Needs its own try: the outer one covers only the posting, not work done
                      // later on the UI thread.
                      try {
                        JavaValue message = platform.findClass("java.lang.String")->call("<init>", {text});
                        JavaRef toastClass = platform.findClass("android.widget.Toast");
                        JavaValue length = toastClass->get("LENGTH_SHORT");
                        asObject(toastClass->call("makeText", {context, message, length}))->call("show", {});
                      } catch (const sdk::android::JavaError& failure) {
                        vintor::QBDebug::LogError(std::string("[ToastMessage] ") + failure.what());
                      }
                    })});
  } catch (const sdk::android::JavaError& failure) {
    vintor::QBDebug::LogError(std::string("[ToastMessage] ") + failure.what());
  }
}

}  // namespace jollivo::common
