#pragma once
// Helpers the platform's popups share. The support request opens the device's e-mail
// composer (a mailto address) with the diagnostic text support asks for.
//
//   QBUtility::SendSupportRequest("Banned device");
//
// Main thread only.
#include <string>

namespace quenbrook {

struct QBUtility {
  static void SendSupportRequest(const std::string& header);
  // The composer's address: the support address, the subject naming `header`, the body.
  static std::string SupportRequestUrl(const std::string& header);
};

}  // namespace quenbrook
