/*
 * Builds a mailto address for a support message and hands it to the system to open. The address is
 * put together from app, device and player values read at the time of the call, with the subject
 * and the body percent-encoded separately so that the separators between them stay intact. Nothing
 * is kept between calls.
 */
#include "shell/util/QBUtility.h"

#include <chrono>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/Application.h"
#include "shell/profile/PlayerProfile.h"
#include "shell/util/QBConstants.h"

namespace quenbrook {

namespace {

// Percent-encoding of everything but the unreserved characters, so names and line breaks
// survive in the address.
std::string Encode(const std::string& text) {
  std::string out;
  // The bytes are taken as unsigned because std::isalnum is undefined for negative values. UTF-8
  // text goes byte by byte, so é becomes %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating zero: a line break, byte 10,
      // gives %0A.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

}  // namespace

std::string QBUtility::SupportRequestUrl(const std::string& header) {
  using engine::Application;
  const std::string version = Application::version();
  // A missing user name leaves its field blank, while a missing player id reads NA.
  const std::string body = "\n\nThe following is some diagnostic information for us to better assist you.\nUser Name: " +
                           PlayerProfile::UserName().value_or("") + "\nUTC TIME : " + UtcNow() +
                           "\nGame : Pellmarsh\nDevice Model : " + Application::deviceModel() +
                           "\nDid : " + Application::deviceUniqueIdentifier() +
                           "\nGraphics Memory Size : " + std::to_string(Application::graphicsMemorySize()) +
                           "\nOperating System : " + Application::operatingSystem() +
                           "\nSystem Memory Size : " + std::to_string(Application::systemMemorySize()) +
                           "\nApp version : " + version + "(" + version + ")\nPID : " +
                           PlayerProfile::Id().value_or("NA") + "\n)";
  const std::string subject = "[Android] Quenbrook Support - " + header + " ";
  return "mailto:" + QBConstants::Current().SUPPORT_EMAIL + "?subject=" + Encode(subject) + "&body=" + Encode(body);
}

void QBUtility::SendSupportRequest(const std::string& header) { engine::Application::openURL(SupportRequestUrl(header)); }

}  // namespace quenbrook
