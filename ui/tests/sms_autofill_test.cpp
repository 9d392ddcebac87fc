// The SMS reader's handle: start and stop through the Java bridge, a code delivered on the
// main thread while it listens, and a failing plug-in call that lets the caller go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/tests/ui_support.h"
#include "framework/Etcetera.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "ui/onboarding/AutoOTPFillHandler.h"

namespace quenbrook {
namespace {

// Puts a scripted Android device behind Etcetera for each test and the desktop platform back
// afterwards, since that choice outlives the fixture. AutoOTPFillHandler makes the calls, the
// device records whether its reader listens, and codes collects what otpReceived delivers.
// Delivery needs engine frames, so a test must run some before it reads codes.
class SmsAutofill : public engine::ui::testing::UiTest {
 protected:
  SmsAutofill() {
    vintor::Etcetera::UsePlatform(device);
    device->otpReceived.add([this](const std::string& otp) { codes.push_back(otp); });
  }
  ~SmsAutofill() override { vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>()); }

  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  std::vector<std::string> codes;
};

TEST_F(SmsAutofill, BetweenStartAndStopTheReadersCodeArrivesInALaterFrame) {
  ASSERT_TRUE(AutoOTPFillHandler::Instance().StartSMSRetrieverAPI());
  EXPECT_TRUE(device->isSmsReaderListening());
  // Zero even while the reader listens: the start call keeps no Java reference behind.
  EXPECT_EQ(device->liveReferences(), 0);
  device->receiveSms("Your Jollivo code is 4821");
  // The code is queued and not delivered inside receiveSms; the two frames below bring it.
  EXPECT_TRUE(codes.empty());
  engine.runFrames(2, 0.02);
  EXPECT_EQ(codes, std::vector<std::string>{"4821"});

  ASSERT_TRUE(AutoOTPFillHandler::Instance().StopSMSRetrieverAPI());
  EXPECT_FALSE(device->isSmsReaderListening());
  device->receiveSms("Your Jollivo code is 9999");
  // Frames run here too, otherwise a code still waiting in the queue would go unnoticed.
  engine.runFrames(2, 0.02);
  EXPECT_EQ(codes, std::vector<std::string>{"4821"});
  EXPECT_TRUE(AutoOTPFillHandler::Instance().StartSMSRetrieverAPI());  // again after a stop
  EXPECT_TRUE(device->isSmsReaderListening());
}

TEST_F(SmsAutofill, AFailingPluginCallIsReportedAndReleasesTheClass) {
  // The throwing method must be in place before the start call that looks it up. The Java error
  // then comes back as false, with the references released on that path as well.
  device->defineClass(sdk::android::AndroidPlatform::kSmsReaderClass)->methods["StartSMSRetriever"] =
      [](const std::vector<sdk::android::JavaValue>&) -> sdk::android::JavaValue {
    throw sdk::android::JavaError("SecurityException");
  };
  EXPECT_FALSE(AutoOTPFillHandler::Instance().StartSMSRetrieverAPI());
  EXPECT_FALSE(device->isSmsReaderListening());
  EXPECT_EQ(device->liveReferences(), 0);
}

}  // namespace
}  // namespace quenbrook
