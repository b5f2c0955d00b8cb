// From WebView2's PEM text to the fingerprint the failure page shows, checked against what
// `openssl x509 -noout -fingerprint -sha256` says of the same certificate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/certificates/fingerprint.hpp"
#include "core/certificates/pem.hpp"

namespace shell {
namespace {

// A self-signed certificate for ops.example.org (made with `openssl req -x509`).
constexpr std::string_view kBody =
    "MIIBgjCCASmgAwIBAgIUWS9z50OdCDKckai9TLN6HNrWuKUwCgYIKoZIzj0EAwIw\n"
    "GjEYMBYGA1UEAwwPb3BzLmV4YW1wbGUub3JnMB4XDTI2MTIyMDEwMzk1M1oXDTM2\n"
    "MTIxNzEwMzk1M1owGjEYMBYGA1UEAwwPb3BzLmV4YW1wbGUub3JnMFkwEwYHKoZI\n"
    "zj0CAQYIKoZIzj0DAQcDQgAEVqGkUDjin46OYnEYw/duce32SI41c8ApXPBUfrX8\n"
    "OjuXrsKjF1clVk1FFNymPMovhi4rySMtOGiNKLjjrWcXZ6NNMEswHQYDVR0OBBYE\n"
    "FK6zmZ7rqm6e5Cojn+w5wuXTOYOIMB8GA1UdIwQYMBaAFK6zmZ7rqm6e5Cojn+w5\n"
    "wuXTOYOIMAkGA1UdEwQCMAAwCgYIKoZIzj0EAwIDRwAwRAIgV5479Cu/If4DJblj\n"
    "A1C2HsKSsYXvPB6It8UXKwFE7cMCIFY1rBHdc7IjMyLanfe39cTnD9g2h6U4WpIH\n"
    "wEpj50sR\n";
constexpr std::string_view kFingerprint =
    "4D:55:04:B8:CD:40:9F:BA:85:06:51:AD:9F:CF:3A:6A:54:F5:35:40:6A:14:26:1D:65:6E:6A:B1:93:48:"
    "21:2E";

std::string pem(std::string_view body) {
  return "-----BEGIN CERTIFICATE-----\n" + std::string(body) + "-----END CERTIFICATE-----\n";
}

std::string fingerprint_of(const std::string& text) {
  auto der = der_from_pem(text);
  EXPECT_TRUE(der) << (der ? "" : der.error().description);
  return der ? sha256_fingerprint(*der) : std::string();
}

TEST(CertificatePem, TheFingerprintOfACertificateMatchesOpenssl) {
  EXPECT_EQ(fingerprint_of(pem(kBody)), kFingerprint);
  // Windows line ends, text around the block and a second block change nothing.
  std::string crlf;
  for (char c : pem(kBody)) {
    if (c == '\n')
      crlf.push_back('\r');
    crlf.push_back(c);
  }
  EXPECT_EQ(fingerprint_of(crlf), kFingerprint);
  EXPECT_EQ(fingerprint_of("subject=CN = ops.example.org\n" + pem(kBody) + pem("QUJD\n")),
            kFingerprint);
  EXPECT_EQ(sha256_fingerprint({}), "");
}

TEST(CertificatePem, Base64GroupsWithAndWithoutPadding) {
  const struct {
    std::string_view body;
    std::vector<std::uint8_t> der;
  } cases[] = {
      {"QUJD", {'A', 'B', 'C'}},
      {"QUI=", {'A', 'B'}},
      {"QQ==", {'A'}},
      {"QUJD\nRA==", {'A', 'B', 'C', 'D'}},
      {" Q U J D \t", {'A', 'B', 'C'}},
      {"/+/+", {0xff, 0xef, 0xfe}},
  };
  for (const auto& c : cases) {
    auto der = der_from_pem(pem(std::string(c.body) + "\n"));
    ASSERT_TRUE(der) << c.body << ": " << der.error().description;
    EXPECT_EQ(*der, c.der) << c.body;
  }
}

TEST(CertificatePem, WhatIsNotACertificateBlockSaysWhy) {
  const struct {
    std::string text;
    std::string_view description;
  } cases[] = {
      {"", "PEM certificate: no BEGIN CERTIFICATE line"},
      {"QUJD", "PEM certificate: no BEGIN CERTIFICATE line"},
      {"-----BEGIN PRIVATE KEY-----\nQUJD\n-----END PRIVATE KEY-----\n",
       "PEM certificate: no BEGIN CERTIFICATE line"},
      {"-----BEGIN CERTIFICATE-----\nQUJD\n", "PEM certificate: no END CERTIFICATE line"},
      {pem(""), "PEM certificate: the block is empty"},
      {pem("QU*D\n"), "PEM certificate: a character that is not Base64"},
      {pem("QUJ\n"), "PEM certificate: the last group is cut off"},
      {pem("Q===\n"), "PEM certificate: misplaced padding"},
      {pem("=QUJ\n"), "PEM certificate: misplaced padding"},
      {pem("QQ==QUJD\n"), "PEM certificate: data after the padding"},
  };
  for (const auto& c : cases) {
    auto der = der_from_pem(c.text);
    ASSERT_FALSE(der) << c.text;
    EXPECT_EQ(der.error(), (Error{ErrorKind::invalid_input, std::string(c.description)})) << c.text;
  }
}

}  // namespace
}  // namespace shell
