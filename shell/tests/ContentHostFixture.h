#pragma once
// The devserver's content host over the content the repository ships, with a throwaway
// authority, for the tests of downloads over TLS.
//
//   StandInContent content;
//   QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
#include <gtest/gtest.h>

#include <string>

#include "devserver/Certificates.h"
#include "devserver/ContentHost.h"

namespace quenbrook::testing {

struct StandInContent {
  StandInContent() { EXPECT_EQ(host.start(), ""); }
  const std::string& CaPem() const { return ca.value.certPem; }

  devserver::CertificateResult ca = devserver::makeCertificateAuthority("content test CA");
  devserver::ContentHost host{{.root = devserver::shippedContentFolder(),
                               .certificate = devserver::makeServerCertificate(ca.value).value}};
};

}  // namespace quenbrook::testing
