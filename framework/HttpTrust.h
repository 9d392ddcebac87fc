#pragma once
// The authorities that HTTPS replies are verified against: PEM text, set at start-up from the
// app's CA setting (the stand-in's authority in development), or empty for the system's
// trusted roots. A request reads it when it is sent; certificates are verified either way.
//
//   vintor::SetTrustedCertificates(caPem);
//
// Any thread.
#include <string>

namespace vintor {

void SetTrustedCertificates(std::string pem);
std::string TrustedCertificates();

}  // namespace vintor
