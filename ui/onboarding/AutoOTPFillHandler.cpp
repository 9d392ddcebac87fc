#include "ui/onboarding/AutoOTPFillHandler.h"

#include <exception>
#include <string>

#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "sdk/android/AndroidPlatform.h"

namespace quenbrook {
namespace {

using sdk::android::AndroidPlatform;

// The reader class's handle lives in the call's locals, so it is released on every way out.
template <class Call>
bool CallReader(const char* method, Call call) {
  AndroidPlatform& platform = vintor::Etcetera::Platform();
  if (!platform.isAndroid()) return false;
  try {
    call(platform, platform.findClass(AndroidPlatform::kSmsReaderClass));
    return true;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("SMS reader: ") + method + " failed: " + error.what());
    return false;
  }
}

}  // namespace

bool AutoOTPFillHandler::StartSMSRetrieverAPI() {
  return CallReader("StartSMSRetriever", [](AndroidPlatform& platform, const sdk::android::JavaRef& reader) {
    sdk::android::JavaValue activity =
        platform.findClass(AndroidPlatform::kPlayerClass)->get(AndroidPlatform::kCurrentActivityField);
    reader->call("StartSMSRetriever", {activity});
  });
}

bool AutoOTPFillHandler::StopSMSRetrieverAPI() {
  return CallReader("UnRegisterSMSListener", [](AndroidPlatform&, const sdk::android::JavaRef& reader) {
    reader->call("UnRegisterSMSListener", {});
  });
}

}  // namespace quenbrook
