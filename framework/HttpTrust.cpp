/*
 * Holds one process-wide PEM text behind a mutex; readers get a copy made under the lock, so a
 * later set cannot disturb it.
 */
#include "framework/HttpTrust.h"

#include <mutex>
#include <utility>

namespace vintor {

namespace {
std::mutex& guard() {
  static std::mutex mutex;
  return mutex;
}
std::string& trusted() {
  static std::string pem;
  return pem;
}
}  // namespace

void SetTrustedCertificates(std::string pem) {
  std::lock_guard lock(guard());
  trusted() = std::move(pem);
}

std::string TrustedCertificates() {
  std::lock_guard lock(guard());
  return trusted();
}

}  // namespace vintor
