/*
 * Passes each text to the delivery, if one is set, then stores it in a capped outbox.
 */
#include "devserver/api/SmsGateway.h"

namespace devserver {

std::string smsLine(const Sms& sms) {
  return "sms to " + std::string(sms.to.starts_with('+') ? "" : "+") + sms.to + ": " + sms.text;
}

SmsGateway::SmsGateway() { outbox_.SetCap(kOutboxTexts); }

void SmsGateway::SetDelivery(Delivery delivery) {
  std::lock_guard lock(mutex_);
  delivery_ = std::move(delivery);
}

void SmsGateway::Send(Sms sms) {
  Delivery delivery;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock so that the callback can run without it, and may itself call
    // SetDelivery.
    delivery = delivery_;
  }
  if (delivery) delivery(sms);
  outbox_.Add(std::move(sms));
}

std::vector<std::string> SmsGateway::TextsTo(const std::string& number) const {
  std::vector<std::string> texts;
  // Entries returns a copy, so moving texts out leaves the outbox intact.
  for (Sms& sms : outbox_.Entries())
    if (sms.to == number) texts.push_back(std::move(sms.text));
  return texts;
}

}  // namespace devserver
