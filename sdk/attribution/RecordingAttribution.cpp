/*
 * Records the calls made to an attribution service and plays its answers from the links it is fed.
 * start keeps the handlers that resolveLink and deferLink pass links to, so it has to come before
 * them. The three event forms share one record name and differ in their arguments.
 */
#include "sdk/attribution/RecordingAttribution.h"

namespace sdk::attribution {

RecordingAttribution::RecordingAttribution() : Recorder("attribution") {}

void RecordingAttribution::start(StartOptions options) {
  // Recorded before the options are moved away below. Of each handler only its presence is kept.
  record("start", {recording::secret(options.socialAppId), Value(bool(options.onResolvedLink)),
                   Value(bool(options.onDeferredLink))});
  started_ = true;
  options_ = std::move(options);
}

void RecordingAttribution::setPushToken(const std::string& token) {
  record("setPushToken", {recording::secret(token)});
}

void RecordingAttribution::event(const std::string& name) { record("event", {Value(name)}); }

void RecordingAttribution::event(const std::string& name, const std::vector<Value>& values) {
  record("event", {Value(name), values});
}

void RecordingAttribution::event(const std::string& name, const Properties& attributes) {
  record("event", {Value(name), attributes});
}

void RecordingAttribution::revenue(const Revenue& revenue) {
  record("revenue", {Value(revenue.currency), Value(revenue.amount), Value(revenue.productSku),
                     Value(revenue.productName), Value(revenue.productCategory),
                     Value(std::int64_t(revenue.quantity)), Value(revenue.productPrice)});
}

void RecordingAttribution::setCustomUserId(const std::string& userId) {
  record("setCustomUserId", {Value(userId)});
}

void RecordingAttribution::resolveLink(ResolvedLink link) {
  if (!started_ || !options_.onResolvedLink) return;
  // The handler is copied when the link is fed, so calling start again before delivery does not
  // redirect this link.
  later([handler = options_.onResolvedLink, link = std::move(link)] { handler(link); });
}

void RecordingAttribution::deferLink(std::string deepLink) {
  if (!started_ || !options_.onDeferredLink) return;
  later([handler = options_.onDeferredLink, deepLink = std::move(deepLink)] { handler(deepLink); });
}

}  // namespace sdk::attribution
