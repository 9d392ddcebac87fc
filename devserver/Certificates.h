#pragma once
// Throwaway certificates for TLS on loopback, made with OpenSSL in memory.
//
// A certificate authority signs a server certificate; clients trust the authority's
// certificate and nothing else. Keys are EC P-256, signatures SHA-256, and validity
// starts an hour back so a slightly slow clock on the other side still accepts them.
// Nothing here throws: a failure comes back as a sentence in `error`.
//
//   auto ca = devserver::makeCertificateAuthority("test CA");
//   auto server = devserver::makeServerCertificate(ca.value);  // covers localhost and 127.0.0.1
//
// Safe to call from any thread.

#include <string>
#include <vector>

namespace devserver {

// A certificate and its private key, both PEM text.
struct CertifiedKey {
  std::string certPem;
  std::string keyPem;
};

struct CertificateResult {
  CertifiedKey value;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// A self-signed authority that may sign server certificates.
[[nodiscard]] CertificateResult makeCertificateAuthority(const std::string& commonName, int days = 30);

// A server certificate signed by `ca`. Each entry of `names` becomes an IP address in the
// certificate's subject alternative names if it reads as one, a DNS name otherwise.
[[nodiscard]] CertificateResult makeServerCertificate(
    const CertifiedKey& ca, const std::vector<std::string>& names = {"localhost", "127.0.0.1"},
    int days = 30);

// Why `server` would not work as a server certificate under `caPem` (its key does not match,
// the authority did not sign it, it has expired or does not parse), or empty when it would.
[[nodiscard]] std::string checkServerCertificate(const std::string& caPem, const CertifiedKey& server);

}  // namespace devserver
