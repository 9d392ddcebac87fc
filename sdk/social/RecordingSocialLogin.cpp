/*
 * Records each SDK call first, then hands its callback, where it takes one, to later(). The init
 * answer sets the state login() checks, and a successful login answer sets what isLoggedIn()
 * reports. Scripted logins are used up one by one, while the link and share answers stay for the
 * next call.
 */
#include "sdk/social/RecordingSocialLogin.h"

namespace sdk::social {

using recording::Value;

RecordingSocialLogin::RecordingSocialLogin() : Recorder("social-login") {}

RecordingSocialLogin::~RecordingSocialLogin() {
  // A client gone before its init ended answers none of the callers still waiting.
  for (InitDone& told : waiting_) std::move(told).Abandon();
}

void RecordingSocialLogin::init(const std::string& appId, InitDone done) {
  record("init", {recording::secret(appId)});
  if (initialized_) {
    if (done) later(std::move(done));
    return;
  }
  waiting_.push_back(std::move(done));
  // One pending answer serves everyone: of three init() calls in one frame, the first schedules it
  // and the others only join the list.
  if (initializing_) return;
  initializing_ = true;
  later([this] {
    // Set before the callbacks run, so one of them can call login() at once.
    initialized_ = true;
    initializing_ = false;
    std::vector<InitDone> waiting = std::move(waiting_);
    waiting_.clear();
    for (InitDone& told : waiting) std::move(told).Run();
  });
}

void RecordingSocialLogin::activateApp() { record("activateApp"); }

void RecordingSocialLogin::login(const std::vector<std::string>& permissions, LoginDone done) {
  record("login", {std::vector<Value>(permissions.begin(), permissions.end())});
  LoginResult answer;
  // Decided at the call, not when the answer runs: a login in the same frame as the first init()
  // still gets the error, and uses up no scripted answer.
  if (!initialized_) {
    answer = {LoginResult::Outcome::Error, {}, {}, "the SDK is not initialised", {}};
  } else if (!loginAnswers.empty()) {
    answer = std::move(loginAnswers.front());
    loginAnswers.pop_front();
  }
  later([this, answer = std::move(answer), done = std::move(done)]() mutable {
    // Changes before the callback, which so sees the new state; a cancelled or failed login leaves
    // an earlier one standing.
    if (answer.outcome == LoginResult::Outcome::LoggedIn) loggedIn_ = true;
    std::move(done).Run(answer);
  });
}

void RecordingSocialLogin::logout() {
  record("logout");
  loggedIn_ = false;
}

void RecordingSocialLogin::fetchDeferredAppLink(AppLinkDone done) {
  record("fetchDeferredAppLink");
  // The link is copied now, so changing deferredAppLink afterwards affects later calls only.
  later([link = deferredAppLink, done = std::move(done)]() mutable { std::move(done).Run(link); });
}

void RecordingSocialLogin::logAppEvent(const std::string& name, const Properties& parameters) {
  record("logAppEvent", {Value(name), parameters});
}

void RecordingSocialLogin::logPurchase(double amount, const std::string& currency, const Properties& parameters) {
  record("logPurchase", {Value(amount), Value(currency), parameters});
}

void RecordingSocialLogin::shareLink(const ShareContent& content, ShareResultDone done) {
  record("shareLink",
         {Value(content.title), Value(content.link), Value(content.pictureUrl), Value(content.description)});
  later([answer = shareAnswer, done = std::move(done)]() mutable { std::move(done).Run(answer); });
}

}  // namespace sdk::social
