/*
 * Runs a one-time password entry from the wait for the code to the answer of the registration.
 * Init resets the state and starts the countdown, and FetchOTP restarts it when a new code is
 * granted. Typed codes and those of the SMS reader go through OnContinueTap, which validates and
 * locks the input before RegisterOTP sends it; OnRegister unlocks it after a refusal.
 * IsCheckingOTP and _isFetchingOTP hold off a second submit and an automatic resend while an
 * answer is due. Init has to come before a request, since answers are dropped while _parent is
 * empty.
 */
#include "ui/onboarding/OTPEntryBase.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "framework/CompositeFormat.h"
#include "framework/QBDebug.h"
#include "framework/UtilText.h"
#include "framework/UtilTime.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/game/QBGameManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"
#include "ui/onboarding/PhoneEntryErrors.h"

namespace quenbrook {
namespace {

bool Reachable() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }
std::shared_ptr<GameSettingsConfig> Settings() { return GameSettingsManager::Settings(); }

}  // namespace

// The weak pointer watches _generation, whose number is never read: replacing it, or destroying
// the entry, expires the answers still under way. live is tested first, so that _parent of a
// destroyed entry is not touched. The return type is deduced, so this definition has to stand
// above its callers.
template <class Answer>
auto OTPEntryBase::WhileLive(Answer answer) {
  return [this, live = std::weak_ptr<int>(_generation), answer = std::move(answer)](auto&& response) mutable {
    if (live.expired() || !_parent) return;  // cleaned up since the request: dropped
    answer(std::forward<decltype(response)>(response));
  };
}

OTPEntryBase::~OTPEntryBase() {
  if (m_timerJob) m_timerJob->Kill();
  if (m_otpCheckJob) m_otpCheckJob->Kill();
}

void OTPEntryBase::Init(engine::GameObject& parent, std::function<void()> onChangeNumberTap,
                        std::function<void(bool)> onOTPInputSelect, Register onRegister) {
  _generation = std::make_shared<int>(0);
  SetParent(&parent);
  _onChangeNumberTap = std::move(onChangeNumberTap);
  _onOTPSelect = std::move(onOTPInputSelect);
  _onRegister = std::move(onRegister);
  _playerId = style.linksPlayer ? PlayerProfile::Id().value_or("") : std::string();
  _sentAsNewPlayer = false;
  if (style.onboardingExtras) StartOTPHeartBeat();
  // Init can run again for the same widgets, which are wired once. The lambdas read the members
  // when they fire, so they use the callbacks of the latest Init.
  if (!_didAddListeners) {
    _didAddListeners = true;
    if (m_otpInput)
      wiring_.wire(*m_otpInput, [this] { OnOTPSubmit(); }, [this] { OnOTPChange(); },
                   [this](engine::GameObject&, bool selected) { OnInputSelect(selected); });
    if (m_continueButton) m_continueButton->SetButtonCallback([this] { OnContinueTap(); });
    if (m_changeNoBtn) m_changeNoBtn->SetButtonCallback([this] { OnChangeNumberBtnTap(); });
    if (m_resendOtpBtn) m_resendOtpBtn->SetButtonCallback([this] { OnResendOtpBtnTap(); });
  }
  EnableStatus(false);
  // An answer dropped by WhileLive clears neither flag. Left set, IsCheckingOTP would make
  // OnContinueTap ignore submits and _isFetchingOTP would stop the automatic resend.
  IsCheckingOTP = false;
  _isFetchingOTP = false;
  NumOTPRetries = 0;
  if (m_phoneLabel)
    m_phoneLabel->setText(vintor::CompositeFormat(style.numberLine, {QBGameManager::Instance()->PhoneNumberString()}));
  EnableOTPInput(true);
  if (m_otpInput) {
    m_otpInput->characterLimit = QBConstants::OTP_MAX_LEN;
    m_otpInput->setValue("");
  }
  SetOTPTimerDuration(Settings()->OTPStartDuration());
  SetOTPTimerDisplay();
  ShowTimer();
  ShowContinueButton(true);
  EnableContinueButton(false);
  EnableOTPInput(false);  // the card enables it once it has slid in
}

void OTPEntryBase::Cleanup() {
  StopOTPHeartBeat();
  StopTimer();
  _onRegister = nullptr;
  _onChangeNumberTap = nullptr;
  AutoOTPFillHandler::Instance().StopSMSRetrieverAPI();
  if (m_otpInput) m_otpInput->setFocus(false);
  _parent = {};
  _generation = std::make_shared<int>(0);
}

// --- the timer ---

bool OTPEntryBase::IsOTPTimerDone() const { return OTPTimerDuration - vintor::Util::CurrentUTCTimestamp() < 1; }
// With 3 retries allowed, counts 0, 1 and 2 permit a resend; at 3 the next end of the timer leads
// back to the number.
bool OTPEntryBase::CanRestartOTPTimer() const { return NumOTPRetries < Settings()->OTPRetries(); }
std::string OTPEntryBase::OTPTimer() const { return vintor::Util::GetTimerString(OTPTimerDuration); }

// Takes a length and stores an end: 30 seconds asked for at 1000 give 1030. IsOTPTimerDone is
// false at 1029, where 1 is left, and true from 1030 on.
void OTPEntryBase::SetOTPTimerDuration(std::int64_t seconds) {
  OTPTimerDuration = vintor::Util::CurrentUTCTimestamp() + seconds;
}

void OTPEntryBase::ResetOTPTimer() {
  OTPTimerDuration = vintor::Util::CurrentUTCTimestamp();
  NumOTPRetries = 0;
}

// A running timer gets a fresh routine, the old one being killed first so that two never tick
// together. A finished one offers the resend, unless a check is under way; a refusal then calls
// ShowTimer again.
void OTPEntryBase::ShowTimer() {
  if (!IsOTPTimerDone()) {
    StopTimer();
    SetOTPTimerDisplay();
    m_timerJob = vintor::Job::Create(TimerRoutine());
  } else if (!IsCheckingOTP) {
    if (m_timerLabel) m_timerLabel->setText(style.resendLine);
    if (CanRestartOTPTimer()) {
      EnableResendOTP(true);
      EnableOTPInput(true);
      ShowContinueButton(true);
    }
  }
  ShowResendOTPButton(true);
}

void OTPEntryBase::StopTimer() {
  if (m_timerJob) m_timerJob->Kill();
  m_timerJob = nullptr;
}

// The display is refreshed after the wait, so that the last pass sees the timer done: with the end
// at 130 and the clock at 129 the loop waits once more, and at 130 SetOTPTimerDisplay takes its
// ended branch.
engine::Routine OTPEntryBase::TimerRoutine() {
  while (!IsOTPTimerDone()) {
    co_await engine::waitSeconds(1);
    SetOTPTimerDisplay();
  }
}

// More than a display: once the timer is done it can send a request through EnableResendOTP or
// call the owner back to the number.
void OTPEntryBase::SetOTPTimerDisplay() {
  if (IsOTPTimerDone()) {
    if (CanRestartOTPTimer()) {
      EnableResendOTP(true);
    } else {
      EnableResendOTP(false);
      if (_onChangeNumberTap) _onChangeNumberTap();  // the retries are used up: back to the number
    }
    if (m_timerLabel) m_timerLabel->setText(style.endedLine);
    return;
  }
  if (m_timerLabel)
    m_timerLabel->setText(IsCheckingOTP ? std::string(style.checkingLine)
                                        : vintor::CompositeFormat(style.countdownLine, {OTPTimer()}));
  EnableResendOTP(false);
}

// Turning the button on can become a resend by itself. Without the _isFetchingOTP test, a second
// call before the answer would send another request.
void OTPEntryBase::EnableResendOTP(bool enabled) {
  if (enabled && style.onboardingExtras && Settings()->AutoOTPSend() && IsOTPTimerDone() && !IsCheckingOTP && !_isFetchingOTP) {
    OnResendOtpBtnTap();
    return;  // the request decides the button again when it is answered
  }
  if (m_resendOtpBtn) m_resendOtpBtn->EnableButton(enabled);
}

// --- the heartbeat ---

void OTPEntryBase::StartOTPHeartBeat() {
  StopOTPHeartBeat();
  _startCheck = true;
  // _startCheck has to be true by now, since the routine's loop tests it first and would end at
  // once.
  m_otpCheckJob = vintor::Job::Create(CheckForOTPReceived());
}

void OTPEntryBase::StopOTPHeartBeat() {
  _startCheck = false;
  if (m_otpCheckJob) m_otpCheckJob->Kill();
  m_otpCheckJob = nullptr;
}

// The pass that logs does not count, so starting from 0 the step is logged after about 10 seconds
// and then every 11: at 10, 21 and 32.
engine::Routine OTPEntryBase::CheckForOTPReceived() {
  while (_startCheck) {
    if (_timeForOTP >= 10) {
      phone_entry::LogStep(7, "jollivo_waiting_for_otp");
      _timeForOTP = 0;
    } else {
      _timeForOTP += 1;
    }
    co_await engine::waitSeconds(1);
  }
  co_await engine::nextFrame();
}

// --- the input and the buttons ---

bool OTPEntryBase::isOTPInputValid() const {
  const std::string text = m_otpInput ? m_otpInput->value() : std::string();
  return vintor::Util::IsNumberValid(text) && text.size() == static_cast<size_t>(QBConstants::OTP_MAX_LEN);
}

void OTPEntryBase::OnOTPChange() { EnableContinueButton(isOTPInputValid()); }

void OTPEntryBase::OnInputSelect(bool selected) {
  if (_onOTPSelect) _onOTPSelect(selected);
  if (!selected) EnableContinueButton(isOTPInputValid());
}

// The button, the keyboard and the SMS reader all submit through here. A submit during a check or
// with an empty input is ignored without a message; a code of the wrong length gets OTP_INVALID.
void OTPEntryBase::OnContinueTap() {
  if (IsCheckingOTP || !m_otpInput || m_otpInput->value().empty()) return;
  if (style.onboardingExtras && !Reachable()) {
    ShowStatusMsg(ErrorMessages::NO_INTERNET());
    return;
  }
  ShowContinueButton(false);
  EnableStatus(false);
  if (!isOTPInputValid()) {
    if (style.strictSubmit) EnableContinueButton(false);
    ShowContinueButton(true);
    ShowStatusMsg(ErrorMessages::OTP_INVALID());
    return;
  }
  EnableResendOTP(false);
  IsCheckingOTP = true;
  // Reads IsCheckingOTP, so it follows the assignment. It is skipped once the timer is done,
  // because the ended branch would turn Resend back on or leave for the number.
  if (!IsOTPTimerDone()) SetOTPTimerDisplay();  // "Verifying OTP" at once, not at the next tick
  EnableOTPInput(false);
  RegisterOTP();
}

void OTPEntryBase::RegisterOTP() {
  if (_testEnabled) {
    vintor::QBDebug::Log("password entry: developer setting on, a made-up registration success");
    OnRegister(QBRegisterResponse(api::SUCCESS, "", nullptr, "", false, ""));
    return;
  }
  core::QBSDKManager::Instance().RegisterWithPhone(
      true, QBGameManager::Instance()->PhoneNumberString(), m_otpInput ? m_otpInput->value() : std::string(), _playerId,
      "", "", core::models::Gender::Male, true,
      WhileLive([this](const QBRegisterResponse& response) { OnRegister(response); }));
}

// A refusal for an invalid identity clears _playerId and sends the registration again, with
// _sentAsNewPlayer set first so that the next such refusal falls to the last branch. The owner
// hears of a success or a final refusal, not of the one being retried.
void OTPEntryBase::OnRegister(const QBRegisterResponse& response) {
  if (!_parent) return;
  IsCheckingOTP = false;
  if (response.isSuccess) {
    StopOTPHeartBeat();
    if (m_otpInput) m_otpInput->setFocus(false);
  } else if (response.ResponseStatus.code() == api::PLAYER_REGISTERPROFILE_INVALID_IDENTITY && !_sentAsNewPlayer) {
    // Once more as a new registration; a second refusal is told like any other.
    _sentAsNewPlayer = true;
    _playerId.clear();
    IsCheckingOTP = true;
    RegisterOTP();
    return;
  } else {
    ShowContinueButton(true);
    // IsCheckingOTP is already false, so the countdown text returns; if the timer ran out during
    // the check, the resend is offered now.
    ShowTimer();
    EnableOTPInput(true);
    const std::string text = phone_entry::RegisterFailureText(response.ResponseStatus.code(), Reachable());
    if (!text.empty()) ShowStatusMsg(text);
  }
  if (_onRegister) _onRegister(response);
}

void OTPEntryBase::OnChangeNumberBtnTap() {
  if (_onChangeNumberTap) _onChangeNumberTap();
}

void OTPEntryBase::OnResendOtpBtnTap() {
  if (style.onboardingExtras) {
    if (!Reachable()) {
      ShowStatusMsg(ErrorMessages::NO_INTERNET());
      return;
    }
    phone_entry::LogStep(7, "jollivo_neg_repeat_request_for_otp");
  }
  EnableStatus(false);
  FetchOTP(true);
}

// Only a successful answer restarts the timer and uses up a retry. OnResendOtpBtnTap passes true;
// a first request passes false and is not counted.
void OTPEntryBase::FetchOTP(bool shouldIncrOTPTries) {
  _isFetchingOTP = true;
  auto answered = [this, shouldIncrOTPTries](const QBAPIResponse<bool>& response) {
    // Cleared before ShowTimer, which can reach the test of this flag in EnableResendOTP.
    _isFetchingOTP = false;
    if (!response.IsSuccess()) {
      ShowStatusMsg(response.StatusMessage());
      return;
    }
    SetOTPTimerDuration(Settings()->OTPStartDuration());
    if (shouldIncrOTPTries) ++NumOTPRetries;
    ShowTimer();
    ShowContinueButton(true);
  };
  if (_testEnabled) {
    vintor::QBDebug::Log("password entry: developer setting on, a made-up password request success");
    answered(QBAPIResponse<bool>(api::SUCCESS, "", true));
    return;
  }
  ShowContinueButton(false);
  if (style.onboardingExtras) phone_entry::LogStep(7, "jollivo_otp_requested");
  engine::Handle<QBGameManager> game = QBGameManager::Instance();
  core::QBSDKManager::Instance().FetchOTP(game->CurrCountryCode, game->CurrPhoneNumber,
                                          WhileLive([answered](QBAPIResponse<bool> response) { answered(response); }));
}

// A code arriving during a check replaces the text but is not sent, since OnContinueTap applies
// the same tests as to a tap.
void OTPEntryBase::FillInputWithOtpReceived(const std::string& otp) {
  StopOTPHeartBeat();
  if (m_otpInput) m_otpInput->setValue(otp);
  if (style.onboardingExtras) {
    core::QBSDKManager::OTPFetchEndTime = vintor::Util::CurrentUTCTimestamp();
    vintor::JsonObjectPtr timeTaken = vintor::JsonObject::make();
    timeTaken->set("time_taken_for_otp", core::QBSDKManager::TimeTakenForOTP());
    phone_entry::LogStep(8, "jollivo_otp_received", timeTaken);
  }
  OnContinueTap();
}

void OTPEntryBase::FocusOnInput() {
  CacheTransform();
  if (m_otpInput) m_otpInput->setFocus(true);
}

// Taken once and kept through later Inits. FocusOnInput calls this before it sets the focus, so
// that the selection callback finds a position to work with.
void OTPEntryBase::CacheTransform() {
  if (_hasCachedInput || !m_otpInput) return;
  _hasCachedInput = true;
  _cachedInputWorldPos = m_otpInput->transform().position();
}

void OTPEntryBase::ShowResendOTPButton(bool shown) {
  if (m_resendOtpBtn) m_resendOtpBtn->ShowButton(shown);
}

void OTPEntryBase::ShowContinueButton(bool shown) {
  if (m_continueButton) m_continueButton->ShowButton(shown);
}

void OTPEntryBase::EnableContinueButton(bool enabled) {
  if (m_continueButton) m_continueButton->EnableButton(enabled);
}

void OTPEntryBase::EnableOTPInput(bool enabled) {
  if (m_otpInput) m_otpInput->isEnabled = enabled;
}

void OTPEntryBase::EnableStatus(bool shown) {
  if (shown) {
    if (m_statusLabel) m_statusLabel->gameObject().setActive(true);
  } else {
    widgets::HideStatusLine(m_statusLabel);
  }
}

void OTPEntryBase::ShowStatusMsg(const std::string& message) {
  if (style.strictSubmit) {
    widgets::ShowStatusLine(m_statusLabel, message, phone_entry::kErrorColorHex);
  } else if (m_statusLabel) {
    m_statusLabel->setText(message);  // the screen keeps the line's own colour
    m_statusLabel->gameObject().setActive(true);
  }
}

void OTPEntryBase::EnableParent(bool enabled) {
  if (_parent) _parent->setActive(enabled);
}

}  // namespace quenbrook
