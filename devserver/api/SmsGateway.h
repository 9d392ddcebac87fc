#pragma once
// The stand-in's SMS gateway: the texts the backend sends to phone numbers (the one-time
// passwords it issues). Each text goes to the delivery, when one is set (jollivo-devserver
// prints it on its standard error, as "sms to +<number>: <text>"), and into an outbox that
// tests read. The outbox keeps the last kOutboxTexts texts and only texts that were sent: a
// number gets one only by asking for a password. No service answers a text to a client.
//
//   api.sms->SetDelivery([](const Sms& sms) { std::cerr << smsLine(sms) << "\n"; });
//   api.sms->TextsTo("+15550100").back();   // "Your Jollivo code is 4821"
//
// Any thread: every member locks; the delivery runs outside the lock, on the sender's thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/api/RecentLog.h"

namespace devserver {

struct Sms {
  std::string to;  // the number as the app sent it
  std::string text;
};

// The console's line for a text: "sms to +<number>: <text>".
std::string smsLine(const Sms& sms);

class SmsGateway {
 public:
  static constexpr size_t kOutboxTexts = 1000;
  using Delivery = std::function<void(const Sms&)>;

  SmsGateway();
  void SetDelivery(Delivery delivery);
  void Send(Sms sms);

  // Oldest first.
  std::vector<Sms> Outbox() const { return outbox_.Entries(); }
  std::vector<std::string> TextsTo(const std::string& number) const;

 private:
  mutable std::mutex mutex_;
  Delivery delivery_;
  RecentLog<Sms> outbox_;
};

}  // namespace devserver
