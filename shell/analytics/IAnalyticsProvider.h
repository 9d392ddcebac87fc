#pragma once
// The base of every analytics provider adapter: it turns the analytics runtime's calls
// (initialise, log an event, custom session calls, revenue, user id) into calls of one
// outside service's SDK. Parameters are JSON objects of text to value; either may be none.
//
//   std::string error = provider.Init();          // empty: initialised (or already)
//   provider.LogEvent("round_end", false, "", eventParameters, userParameters);
//
// Main thread.
#include <map>
#include <optional>
#include <string>

#include "framework/Json.h"
#include "sdk/recording/Recorder.h"

namespace vintor::analytics::providers {

// The error an adapter's Init reports while its key is the placeholder.
inline constexpr const char* kPlaceholderKey = "ADD_YOUR_KEY";
inline constexpr const char* kUpdateApiKeyError = "You need to update the API_KEY for your game";

class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;

  virtual std::string ProviderName() const = 0;
  virtual bool IsInitialized() const { return isInitialized_; }
  virtual void IsInitialized(bool value) { isInitialized_ = value; }
  // Empty on success, else why the adapter stays uninitialised.
  [[nodiscard]] virtual std::string Init() {
    if (!isInitialized_) isInitialized_ = true;
    return {};
  }
  virtual void InitializeSubscribers() {}
  virtual void PreLogEvent(const std::string& /*eventName*/, const JsonObjectPtr& /*eventParameters*/,
                           const JsonObjectPtr& /*userParameters*/) {}
  virtual void PostLogEvent(const std::string& /*eventName*/, const JsonObjectPtr& /*eventParameters*/,
                            const JsonObjectPtr& /*userParameters*/) {}
  virtual void LogEvent(const std::string& eventName, bool isRevenue, const std::string& eventToken,
                        const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) = 0;
  virtual void LogCustom(const std::string& /*methodName*/, const JsonObjectPtr& /*eventParameters*/,
                         const JsonObjectPtr& /*userParameters*/) {}
  virtual void LogRevenue(const std::string& /*purchaseToken*/, const std::string& /*productId*/, double /*price*/,
                          const std::string& /*transactionId*/) {}
  virtual void SetUserId(const std::string& /*userId*/) {}

  // "[IAnalyticsProvider: ProviderName={0}, IsInitialized={1}]".
  virtual std::string ToString() const;

  // Each value's text, a null one as ""; none for none.
  static std::optional<std::map<std::string, std::string>> ConvertToStringDictionary(const JsonObjectPtr& parameters);
  // A new object with the same entries.
  static JsonObjectPtr ConvertToObjectDictionary(const std::map<std::string, std::string>& parameters);
  // The entries as an SDK call carries them: scalars as they are, nested nodes as their JSON
  // text; empty for none.
  static sdk::recording::Properties ToSDKProperties(const JsonObjectPtr& parameters);

 protected:
  // What a revenue event carries: "transactionId" and "prodId" ("NA" when absent) and "price"
  // (0 when absent).
  struct Purchase {
    std::string transactionId, productId;
    double price = 0;
  };
  static Purchase PurchaseOf(const JsonObjectPtr& eventParameters);

 private:
  bool isInitialized_ = false;
};

}  // namespace vintor::analytics::providers
