#include "devserver/Certificates.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace devserver {
namespace {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using BigNumPtr = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

// OpenSSL keeps its reasons on a per-thread queue; take them so the next call starts clean.
std::string failure(const std::string& what) {
  std::string text = what;
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    text += " (" + std::string(reason) + ")";
  }
  ERR_clear_error();
  return text;
}

CertificateResult failed(const std::string& what) { return {{}, failure(what)}; }

bool isIpAddress(const std::string& name) {
  unsigned char address[16];
  return inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
}

std::string bioText(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(size));
}

std::string pemOf(X509* cert) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return {};
  return bioText(bio.get());
}

std::string pemOf(EVP_PKEY* key) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
  return bioText(bio.get());
}

CertPtr readCert(const std::string& pem) {
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  return CertPtr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

KeyPtr readKey(const std::string& pem) {
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  return KeyPtr(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// `issuer` is null for a self-signed certificate, whose extensions then refer to itself.
bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A version 3 certificate for `key` with a random serial and the given validity, not yet signed.
CertPtr newCertificate(EVP_PKEY* key, const std::string& commonName, int days) {
  CertPtr cert(X509_new());
  BigNumPtr serial(BN_new());
  if (!cert || !serial) return nullptr;
  X509_NAME* subject = X509_get_subject_name(cert.get());
  auto text = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); };
  bool ok = X509_set_version(cert.get(), X509_VERSION_3) == 1 &&
            BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
            BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())) != nullptr &&
            X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr &&
            X509_time_adj_ex(X509_getm_notAfter(cert.get()), days, 0, nullptr) != nullptr &&
            X509_set_pubkey(cert.get(), key) == 1 &&
            X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, text("Jollivo devserver"), -1, -1, 0) == 1 &&
            X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, text(commonName), -1, -1, 0) == 1;
  return ok ? std::move(cert) : nullptr;
}

CertificateResult finish(X509* cert, EVP_PKEY* key) {
  CertifiedKey pair{pemOf(cert), pemOf(key)};
  if (pair.certPem.empty() || pair.keyPem.empty()) return failed("could not write the certificate as PEM");
  return {std::move(pair), {}};
}

}  // namespace

CertificateResult makeCertificateAuthority(const std::string& commonName, int days) {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) return failed("could not make a key for the certificate authority");
  CertPtr cert = newCertificate(key.get(), commonName, days);
  if (!cert) return failed("could not fill in the certificate authority");
  bool ok = X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1 &&
            addExtension(cert.get(), nullptr, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
            addExtension(cert.get(), nullptr, NID_key_usage, "critical,keyCertSign,cRLSign") &&
            addExtension(cert.get(), nullptr, NID_subject_key_identifier, "hash");
  if (!ok) return failed("could not add the certificate authority's extensions");
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return failed("could not sign the certificate authority");
  return finish(cert.get(), key.get());
}

CertificateResult makeServerCertificate(const CertifiedKey& ca, const std::vector<std::string>& names, int days) {
  if (names.empty()) return {{}, "a server certificate needs at least one name"};
  CertPtr caCert = readCert(ca.certPem);
  KeyPtr caKey = readKey(ca.keyPem);
  if (!caCert || !caKey) return failed("the certificate authority does not parse");
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) return failed("could not make a key for the server");
  CertPtr cert = newCertificate(key.get(), names.front(), days);
  if (!cert) return failed("could not fill in the server certificate");

  std::string altNames;
  for (const std::string& name : names) {
    altNames += (altNames.empty() ? "" : ",") + std::string(isIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  bool ok = X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get())) == 1 &&
            addExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE") &&
            addExtension(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
            addExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth") &&
            addExtension(cert.get(), caCert.get(), NID_subject_key_identifier, "hash") &&
            addExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always") &&
            addExtension(cert.get(), caCert.get(), NID_subject_alt_name, altNames);
  if (!ok) return failed("could not add the server certificate's extensions (names: " + altNames + ")");
  if (X509_sign(cert.get(), caKey.get(), EVP_sha256()) == 0) return failed("could not sign the server certificate");
  return finish(cert.get(), key.get());
}

std::string checkServerCertificate(const std::string& caPem, const CertifiedKey& server) {
  CertPtr caCert = readCert(caPem);
  CertPtr cert = readCert(server.certPem);
  KeyPtr key = readKey(server.keyPem);
  if (!caCert) return failure("the CA certificate does not parse");
  if (!cert) return failure("the server certificate does not parse");
  if (!key) return failure("the server key does not parse");
  if (X509_check_private_key(cert.get(), key.get()) != 1) return failure("the server key does not match its certificate");
  EVP_PKEY* caPublicKey = X509_get0_pubkey(caCert.get());
  if (!caPublicKey || X509_verify(cert.get(), caPublicKey) != 1) return failure("the CA did not sign the server certificate");
  if (X509_cmp_current_time(X509_get0_notAfter(cert.get())) <= 0) return "the server certificate has expired";
  ERR_clear_error();
  return {};
}

}  // namespace devserver
