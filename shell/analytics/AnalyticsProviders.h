#pragma once
// The provider adapters: Amplitude (an analytics service), Facebook (the social network's app
// events), Singular (the attribution service) and Flurry (accepted, sends nothing); Adjust
// exists but the provider table never builds it. Each calls its service's SDK client
// (AnalyticsSDKs, FBManager) and nothing else; keys come from the settings and never reach a
// log.
//
// Main thread.
#include <string>
#include <vector>

#include "framework/WeakReceiver.h"
#include "shell/analytics/IAnalyticsProvider.h"

namespace vintor::analytics::providers {

class AmplitudeProvider : public IAnalyticsProvider {
 public:
  struct CustomMethods {
    static constexpr const char* StartSession = "startsession";
    static constexpr const char* EndSession = "endsession";
  };

  std::string ProviderName() const override { return "Amplitude"; }
  // Fails while the key is the placeholder, or when the SDK refuses it.
  std::string Init() override;
  // The user parameters become the SDK's user properties before the event is sent.
  void LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) override;
  // The name in any case: "startsession" and "endsession", once initialised.
  void LogCustom(const std::string& methodName, const JsonObjectPtr& eventParameters,
                 const JsonObjectPtr& userParameters) override;
  void SetUserId(const std::string& userId) override;
};

// Events that come before the SDK is ready wait for it: their names once each, in order,
// then the purchases of revenue events, all sent when the SDK completes.
class FacebookProvider : public IAnalyticsProvider {
 public:
  std::string ProviderName() const override { return "Facebook"; }
  // Marks the adapter initialised at once and has the login wrapper set the SDK up.
  std::string Init() override;
  void LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) override;
  // A purchase in "USD" with "iap_pkgnm" = the product id.
  void LogRevenue(const std::string& purchaseToken, const std::string& productId, double price,
                  const std::string& transactionId) override;
  void OnInitComplete();

  const std::vector<std::string>& CachedEvents() const { return cachedEvents_; }

 private:
  struct PendingPurchase {
    std::string token, productId;
    double price = 0;
    std::string transactionId;
  };
  std::vector<std::string> cachedEvents_;
  std::vector<PendingPurchase> pendingPurchases_;
  WeakReceiver alive_;
};

// Never initialised itself: the attribution manager is.
class SingularProvider : public IAnalyticsProvider {
 public:
  std::string ProviderName() const override { return "Singular"; }
  std::string Init() override;
  // Event parameters only: user parameters never reach the service.
  void LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) override;
  void LogRevenue(const std::string& purchaseToken, const std::string& productId, double price,
                  const std::string& transactionId) override;
  void SetUserId(const std::string& userId) override;
};

// Sends nothing, and leaves the caller's parameters as they were.
class FlurryProvider : public IAnalyticsProvider {
 public:
  struct CustomMethods {
    static constexpr const char* StartTimedEvent = "ste";
    static constexpr const char* EndTimedEvent = "ete";
  };

  std::string ProviderName() const override { return "Flurry"; }
  // Fails while the key is the placeholder (as the shipped one is).
  std::string Init() override;
  void LogEvent(const std::string&, bool, const std::string&, const JsonObjectPtr&, const JsonObjectPtr&) override {}
  void LogCustom(const std::string&, const JsonObjectPtr&, const JsonObjectPtr&) override {}
  void SetUserId(const std::string&) override {}
};

class AdjustProvider : public IAnalyticsProvider {
 public:
  std::string ProviderName() const override { return "Adjust"; }
  std::string Init() override;
  void LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) override;
  void LogRevenue(const std::string&, const std::string&, double, const std::string&) override {}
  std::string GetEventToken(const std::string& /*evntName*/) const { return ""; }
};

}  // namespace vintor::analytics::providers
