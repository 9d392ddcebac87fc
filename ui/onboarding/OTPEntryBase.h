#pragma once
// The one-time-password entry inside the password card, a plain object holding the card's
// widgets: the four-digit input, the resend timer with its bounded retries, the waiting
// heartbeat, and the registration of the number with the password as proof. The phone card
// has already asked for the first password. Answers that arrive after Cleanup are dropped.
// Passwords are never logged. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/Job.h"
#include "platform/ui/CustomButton.h"
#include "ui/widgets/InputWiring.h"

namespace quenbrook {

class OTPEntryBase {
 public:
  using Register = std::function<void(const QBRegisterResponse&)>;

  // How the entry reads and what it does beyond the entry itself: the card's by default; the
  // full password screen has its own (ForScreen).
  struct Style {
    const char* numberLine = "OTP sent to: {0}";
    const char* countdownLine = "Resend OTP IN {0}";
    const char* checkingLine = "Verifying OTP";
    const char* endedLine = "Resend OTP";
    const char* resendLine = "RESEND OTP";
    // The waiting heartbeat, the onboarding steps, the reachability checks before a submit or
    // a resend, and the automatic resend of the settings.
    bool onboardingExtras = true;
    // An invalid submit turns Continue off; the status line is coloured.
    bool strictSubmit = true;
    // The registration links the number to the local player when there is one.
    bool linksPlayer = true;
    static Style ForScreen() {
      Style screen;
      screen.numberLine = "OTP sent on: {0}";
      screen.countdownLine = "RESEND OTP IN {0}";
      screen.checkingLine = "CHECKING OTP";
      screen.endedLine = "RESEND OTP";
      screen.onboardingExtras = screen.strictSubmit = screen.linksPlayer = false;
      return screen;
    }
  };

  OTPEntryBase() = default;
  // A copied card gets the scene settings only; its entry starts when it is enabled.
  OTPEntryBase(const OTPEntryBase& other)
      : m_otpInput(other.m_otpInput), m_continueButton(other.m_continueButton), m_changeNoBtn(other.m_changeNoBtn),
        m_resendOtpBtn(other.m_resendOtpBtn), m_phoneLabel(other.m_phoneLabel), m_timerLabel(other.m_timerLabel),
        m_statusLabel(other.m_statusLabel), _testEnabled(other._testEnabled), style(other.style) {}
  OTPEntryBase& operator=(const OTPEntryBase&) = delete;
  ~OTPEntryBase();

  // Scene settings.
  engine::Handle<engine::ui::InputField> m_otpInput;
  engine::Handle<CustomButton> m_continueButton, m_changeNoBtn, m_resendOtpBtn;
  engine::Handle<engine::ui::Label> m_phoneLabel, m_timerLabel, m_statusLabel;
  // For developers only, off unless set by hand: nothing is sent; a password request succeeds
  // at once and a registration with a made-up success, each logged as made up.
  bool _testEnabled = false;
  Style style;

  bool IsCheckingOTP = false;
  // The timer's end, Unix seconds.
  std::int64_t OTPTimerDuration = 0;
  // New passwords asked for in this entry.
  std::int32_t NumOTPRetries = 0;

  void Init(engine::GameObject& parent, std::function<void()> onChangeNumberTap, std::function<void(bool)> onOTPInputSelect,
            Register onRegister);
  void Cleanup();
  void FetchOTP(bool shouldIncrOTPTries);
  void RegisterOTP();
  // The SMS reader's code: filled in and submitted.
  void FillInputWithOtpReceived(const std::string& otp);
  void FocusOnInput();
  void CacheTransform();
  engine::Vector3 GetCachedInputWorldPosition() const { return _cachedInputWorldPos; }

  void StartOTPHeartBeat();
  void StopOTPHeartBeat();

  void ShowTimer();
  void StopTimer();
  void SetOTPTimerDisplay();
  void SetOTPTimerDuration(std::int64_t seconds);
  void ResetOTPTimer();
  bool IsOTPTimerDone() const;
  bool CanRestartOTPTimer() const;
  std::string OTPTimer() const;
  bool isOTPInputValid() const;

  void EnableResendOTP(bool enabled);
  void ShowResendOTPButton(bool shown);
  void ShowContinueButton(bool shown);
  void EnableContinueButton(bool enabled);
  void EnableOTPInput(bool enabled);
  void EnableStatus(bool shown);
  void ShowStatusMsg(const std::string& message);
  void SetParent(engine::GameObject* parent) { _parent = parent ? handleOf(*parent) : engine::Handle<engine::GameObject>(); }
  void EnableParent(bool enabled);

  // The widgets' events.
  void OnOTPSubmit() { OnContinueTap(); }
  void OnOTPChange();
  void OnInputSelect(bool selected);
  void OnContinueTap();
  void OnChangeNumberBtnTap();
  void OnResendOtpBtnTap();
  void OnRegister(const QBRegisterResponse& response);

 private:
  engine::Routine TimerRoutine();
  engine::Routine CheckForOTPReceived();
  // Runs `answer` only while the entry has not been cleaned up since the request.
  template <class Answer>
  auto WhileLive(Answer answer);

  engine::Handle<engine::GameObject> _parent;
  bool _isFetchingOTP = false;
  bool _didAddListeners = false;
  std::function<void(bool)> _onOTPSelect;
  std::function<void()> _onChangeNumberTap;
  Register _onRegister;
  std::shared_ptr<vintor::Job> m_timerJob, m_otpCheckJob;
  bool _startCheck = false;
  float _timeForOTP = 0;
  std::string _playerId;
  // The registration was already sent again without the player id once in this entry.
  bool _sentAsNewPlayer = false;
  bool _hasCachedInput = false;
  engine::Vector3 _cachedInputWorldPos;
  // Each Init and Cleanup starts a new generation: an answer of an older one is dropped.
  std::shared_ptr<int> _generation = std::make_shared<int>(0);
  widgets::InputWiring wiring_;
};

}  // namespace quenbrook
