/*
 * Translates the common provider calls into calls on each service's SDK client. A LogEvent that
 * does any work runs between PreLogEvent and PostLogEvent; for Facebook and Singular, a revenue
 * event is also read into a purchase by PurchaseOf and passed to LogRevenue. Facebook alone
 * queues: what arrives before its SDK is ready is held in the adapter and replayed by
 * OnInitComplete. Flurry and Adjust take events and send nothing.
 */
#include "shell/analytics/AnalyticsProviders.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/util/QBConstants.h"
#include "shell/analytics/AdjustManager.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/analytics/SingularManager.h"
#include "shell/social/FBManager.h"

namespace vintor::analytics::providers {

namespace {

// The client is looked up at each use and not kept, so a change of the current SDKs takes effect
// on the next call. The pointer must be set by then, as it is dereferenced directly.
sdk::analytics::AnalyticsService& Amplitude() { return *AnalyticsSDKs::Current().amplitude; }
sdk::attribution::Attribution& Attribution() { return *AnalyticsSDKs::Current().attribution; }
sdk::social::SocialLogin& Social() { return quenbrook::FBManager::SDK(); }

constexpr const char* kCurrency = "USD";

}  // namespace

// --- Amplitude ---

std::string AmplitudeProvider::Init() {
  const std::string& key = quenbrook::QBConstants::Current().AMPLITUDE_API_KEY;
  if (key == kPlaceholderKey) return kUpdateApiKeyError;
  // A repeated Init() reports success without setting the SDK up a second time.
  if (IsInitialized()) return {};
  Amplitude().setAutomaticSessionEvents(true);
  sdk::analytics::InitAnswer answer = Amplitude().init(key);
  // A refusal leaves the adapter uninitialised, so a later Init() tries again and LogCustom stays
  // silent until one succeeds.
  if (!answer.ok()) return answer.error;
  IsInitialized(true);
  return {};
}

// The revenue flag and token are not used: a revenue event goes out as an ordinary event with its
// parameters.
void AmplitudeProvider::LogEvent(const std::string& eventName, bool /*isRevenue*/, const std::string& /*eventToken*/,
                                 const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) {
  PreLogEvent(eventName, eventParameters, userParameters);
  if (userParameters && !userParameters->empty()) Amplitude().setUserProperties(ToSDKProperties(userParameters));
  Amplitude().event(eventName, ToSDKProperties(eventParameters));
  PostLogEvent(eventName, eventParameters, userParameters);
}

void AmplitudeProvider::LogCustom(const std::string& methodName, const JsonObjectPtr&, const JsonObjectPtr&) {
  std::string method = methodName;
  // The unsigned char matters, as tolower is undefined for negative values. "StartSession" becomes
  // "startsession" and matches; a name that matches neither constant does nothing.
  std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!IsInitialized()) return;
  if (method == CustomMethods::StartSession) Amplitude().startSession();
  else if (method == CustomMethods::EndSession) Amplitude().endSession();
}

void AmplitudeProvider::SetUserId(const std::string& userId) { Amplitude().setUserId(userId); }

// --- Facebook ---

std::string FacebookProvider::Init() {
  // This flag does not say that the SDK is ready. LogEvent and LogRevenue ask the SDK itself, and
  // queue until it is.
  IsInitialized(true);
  // The SDK may complete after this adapter is destroyed, so the callback tests the watch before
  // it touches this.
  quenbrook::FBManager::Instance().Init([this, alive = alive_.Watch()] {
    if (!alive.Gone()) OnInitComplete();
  });
  return {};
}

void FacebookProvider::LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) {
  PreLogEvent(eventName, eventParameters, userParameters);
  if (Social().isInitialized()) {
    // Only the name is sent; the event's parameters stay behind. The queue below can therefore
    // hold bare names, and "round_end" logged three times before the SDK is ready is sent once.
    Social().logAppEvent(eventName, {});
  } else if (std::find(cachedEvents_.begin(), cachedEvents_.end(), eventName) == cachedEvents_.end()) {
    cachedEvents_.push_back(eventName);
  }
  // Stands apart from the name's branch, so a revenue event is logged both as an event and as a
  // purchase. Before the SDK is ready each half waits in its own queue, and purchases are queued
  // without a check for repeats.
  if (isRevenue) {
    Purchase purchase = PurchaseOf(eventParameters);
    LogRevenue(eventToken, purchase.productId, purchase.price, purchase.transactionId);
  }
  PostLogEvent(eventName, eventParameters, userParameters);
}

void FacebookProvider::LogRevenue(const std::string& purchaseToken, const std::string& productId, double price,
                                  const std::string& transactionId) {
  // A purchase made before the SDK is ready is money spent: it waits, it is not dropped.
  if (!Social().isInitialized()) {
    pendingPurchases_.push_back({purchaseToken, productId, price, transactionId});
    return;
  }
  // Of the purchase only the price, the currency and the product id are sent; the token and
  // transaction id go no further than the queue.
  Social().logPurchase(price, kCurrency, {{"iap_pkgnm", productId}});
}

void FacebookProvider::OnInitComplete() {
  // If the SDK completed without becoming ready, both queues stay as they are for a later call.
  if (!Social().isInitialized()) return;
  // The exchange empties the member before the loop, so LogEvent can append to it without
  // disturbing the list being walked. Revenue is passed as false because the purchase waits in the
  // other queue and would otherwise be logged twice.
  for (const std::string& name : std::exchange(cachedEvents_, {})) LogEvent(name, false, "", nullptr, nullptr);
  for (const PendingPurchase& purchase : std::exchange(pendingPurchases_, {}))
    LogRevenue(purchase.token, purchase.productId, purchase.price, purchase.transactionId);
}

// --- Singular ---

std::string SingularProvider::Init() {
  quenbrook::core::SingularManager::Init();
  return {};
}

void SingularProvider::LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) {
  PreLogEvent(eventName, eventParameters, userParameters);
  // A revenue event is sent only as revenue: its event name does not reach the service, unlike
  // with Facebook.
  if (isRevenue) {
    Purchase purchase = PurchaseOf(eventParameters);
    LogRevenue(eventToken, purchase.productId, purchase.price, purchase.transactionId);
  } else if (eventParameters && !eventParameters->empty()) {
    // Parameters go along only when there are some; null and empty both take the call with the
    // name alone.
    quenbrook::core::SingularManager::LogEvent(eventName, ToSDKProperties(eventParameters));
  } else {
    quenbrook::core::SingularManager::LogEvent(eventName);
  }
  PostLogEvent(eventName, eventParameters, userParameters);
}

void SingularProvider::LogRevenue(const std::string& /*purchaseToken*/, const std::string& productId, double price,
                                  const std::string& /*transactionId*/) {
  // The quantity is fixed at 1, so the total and the unit price are the same: a price of 4.99
  // fills both amount and productPrice. The product id also serves as the product's name.
  Attribution().revenue({.currency = kCurrency,
                         .amount = price,
                         .productSku = productId,
                         .productName = productId,
                         .productCategory = "",
                         .quantity = 1,
                         .productPrice = price});
}

void SingularProvider::SetUserId(const std::string& userId) { Attribution().setCustomUserId(userId); }

// --- Flurry ---

std::string FlurryProvider::Init() {
  // Only the key is checked; no SDK is started, since this adapter sends nothing.
  if (quenbrook::QBConstants::Current().FLURRY_API_KEY == kPlaceholderKey) return kUpdateApiKeyError;
  IsInitialized(true);
  return {};
}

// --- Adjust ---

std::string AdjustProvider::Init() {
  // With three null handlers this adds no listener; it makes the manager if there is none and
  // marks it initialised.
  quenbrook::core::AdjustManager::Init(nullptr, nullptr, nullptr);
  IsInitialized(true);
  return {};
}

// The shared steps before and after an event still run, with no send between them.
void AdjustProvider::LogEvent(const std::string& eventName, bool, const std::string&,
                              const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) {
  PreLogEvent(eventName, eventParameters, userParameters);
  PostLogEvent(eventName, eventParameters, userParameters);
}

}  // namespace vintor::analytics::providers
