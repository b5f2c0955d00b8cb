// The WebView2 step's decisions: its command line, the addresses it may download from and
// follow, which certificate chains and signers it accepts, and what it tells the user.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "download_address.hpp"
#include "outcome.hpp"
#include "settings.hpp"
#include "signature_rules.hpp"

namespace qiro::webview2_setup {
namespace {

TEST(Arguments, DefaultsAreMicrosoftsBootstrapperAndSigner) {
  const auto settings = parse_arguments({});
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->download_address, "https://go.microsoft.com/fwlink/p/?LinkId=2124703");
  EXPECT_EQ(settings->signer, "Microsoft Corporation");
  EXPECT_EQ(settings->client, std::nullopt);
  EXPECT_FALSE(settings->quiet);
}

TEST(Arguments, EachOptionSetsItsSetting) {
  const std::vector<std::string> args{
      "--quiet", "--download", "http://127.0.0.1:1/b.exe",   "--signer",
      "Test",    "--client",   "C:\\x\\qiro-ops-desktop.exe"};
  const auto settings = parse_arguments(args);
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings,
            (Settings{"http://127.0.0.1:1/b.exe", "Test", "C:\\x\\qiro-ops-desktop.exe", true}));
}

TEST(Arguments, MistakesAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"/silent"}, "unknown argument \"/silent\""},
      {{"--signer"}, "--signer needs a value"},
      {{"--signer", ""}, "--signer needs a value"},
      {{"--download", "a", "--download", "b"}, "--download is given twice"},
      {{"--quiet", "--quiet"}, "--quiet is given twice"},
  };
  for (const auto& c : cases) {
    const auto settings = parse_arguments(c.args);
    ASSERT_FALSE(settings) << c.error;
    EXPECT_EQ(settings.error(), c.error);
  }
}

TEST(DownloadAddress, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
  const struct {
    std::string address;
    DownloadTarget target;
  } allowed[] = {
      {"https://go.microsoft.com/fwlink/p/?LinkId=2124703",
       {true, "go.microsoft.com", 443, "/fwlink/p/?LinkId=2124703"}},
      {"HTTPS://Example.COM:8443", {true, "example.com", 8443, "/"}},
      {"http://127.0.0.1:8080/b.exe#part", {false, "127.0.0.1", 8080, "/b.exe"}},
      {"http://127.1.2.3/x", {false, "127.1.2.3", 80, "/x"}},
      {"http://localhost/x?a=1", {false, "localhost", 80, "/x?a=1"}},
      {"http://[::1]:9/x", {false, "::1", 9, "/x"}},
  };
  for (const auto& c : allowed) {
    const auto target = download_target(c.address);
    ASSERT_TRUE(target) << c.address << ": " << target.error();
    EXPECT_EQ(*target, c.target) << c.address;
  }
  const struct {
    std::string address;
    std::string error;
  } refused[] = {
      {"http://go.microsoft.com/x",
       "plain http is only allowed to this machine, not to go.microsoft.com"},
      {"http://10.0.0.1/x", "plain http is only allowed to this machine, not to 10.0.0.1"},
      {"http://localhost.example/x",
       "plain http is only allowed to this machine, not to localhost.example"},
      {"ftp://127.0.0.1/x", "only https addresses can be downloaded from, not ftp:"},
      {"file:///C:/setup.exe", "only https addresses can be downloaded from, not file:"},
      {"https://user:secret@example.com/x", "the address must not carry a user name or password"},
      {"https://exa mple.com/", "the address does not parse: invalid domain character"},
      {"setup.exe", "the address does not parse: relative URL without a base"},
  };
  for (const auto& c : refused) {
    const auto target = download_target(c.address);
    ASSERT_FALSE(target) << c.address;
    EXPECT_EQ(target.error(), c.error);
  }
}

TEST(DownloadAddress, RedirectsAreReadAgainstTheCurrentAddressAndNeverLeaveHttps) {
  EXPECT_EQ(follow_redirect("https://go.microsoft.com/fwlink/p/?LinkId=1", "/dl/setup.exe"),
            "https://go.microsoft.com/dl/setup.exe");
  EXPECT_EQ(follow_redirect("http://127.0.0.1:5/a/b", "c"), "http://127.0.0.1:5/a/c");
  EXPECT_EQ(follow_redirect("https://a.example/", "https://b.example/x"), "https://b.example/x");
  EXPECT_EQ(follow_redirect("https://a.example/", "http://127.0.0.1/x").error(),
            "the server redirected from https to http:");
  EXPECT_EQ(follow_redirect("https://a.example/", "https://[bad/").error(),
            "the server redirected to an address that does not parse: invalid IPv6 address");
}

TEST(DownloadAddress, RedirectsAreFollowedAndOnlyA200OfBootstrapperSizeIsSaved) {
  const struct {
    std::optional<std::uint32_t> status;
    std::optional<std::uint64_t> length;
    std::optional<AnswerUse> use;
    std::string error;
  } cases[] = {
      {301, std::nullopt, AnswerUse::follow, ""},
      {302, 1, AnswerUse::follow, ""},
      {303, std::nullopt, AnswerUse::follow, ""},
      {307, std::nullopt, AnswerUse::follow, ""},
      {308, kMaxDownloadBytes + 1, AnswerUse::follow, ""},
      {200, std::nullopt, AnswerUse::save, ""},
      {200, 2'000'000, AnswerUse::save, ""},
      {200, kMaxDownloadBytes, AnswerUse::save, ""},
      {200, kMaxDownloadBytes + 1, std::nullopt, "the download is larger than any bootstrapper"},
      {304, std::nullopt, std::nullopt, "the server answered with status 304"},
      {300, std::nullopt, std::nullopt, "the server answered with status 300"},
      {204, std::nullopt, std::nullopt, "the server answered with status 204"},
      {404, 10, std::nullopt, "the server answered with status 404"},
      {std::nullopt, 10, std::nullopt, "the server answered with status unknown"},
  };
  for (const auto& c : cases) {
    const auto use = judge_answer(c.status, c.length);
    if (c.use) {
      ASSERT_TRUE(use) << c.status.value_or(0) << ": " << use.error();
      EXPECT_EQ(*use, *c.use) << c.status.value_or(0);
    } else {
      ASSERT_FALSE(use) << c.status.value_or(0);
      EXPECT_EQ(use.error(), c.error);
    }
  }
  EXPECT_TRUE(judge_size(0));
  EXPECT_TRUE(judge_size(kMaxDownloadBytes));
  EXPECT_EQ(judge_size(kMaxDownloadBytes + 1).error(),
            "the download is larger than any bootstrapper");
}

TEST(SignatureRules, RefusedSignaturesAreToldInWordsOfTheirOwn) {
  const struct {
    std::uint32_t result;
    std::optional<std::string> refusal;
  } cases[] = {
      {0x800B0100, "it is not signed"},
      {0x80096010, "it was changed after it was signed"},
      {0x800B0109, "its certificate chain does not end in a root that this computer trusts"},
      {0x800B010A, "its certificate chain does not end in a root that this computer trusts"},
      {0x800B0111, "its signer is explicitly distrusted"},
      {0x800B010C, "its signing certificate is revoked"},
      {0x800B0101, "its signing certificate has expired"},
      {0x80004005, std::nullopt},  // E_FAIL: the system's text of it
      {0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(verdict_refusal(c.result), c.refusal) << std::hex << c.result;
  }
}

TEST(SignatureRules, OnlyAFaultFreeChainIsTrusted) {
  EXPECT_EQ(chain_refusal(0), std::nullopt);
  // Left to WinVerifyTrust: validity judged at the time stamp, revocation that could not be
  // checked (0x40, 0x1000000), and bits that only describe the chain.
  EXPECT_EQ(chain_refusal(0x1 | 0x40 | 0x1000000), std::nullopt);
  const struct {
    std::uint32_t status;
    std::string refusal;
  } cases[] = {
      {kUntrustedRoot, "its certificate chain ends in a root that this computer does not trust"},
      {kPartialChain, "its certificate chain does not reach a root that this computer trusts"},
      {kRevoked | kPartialChain,
       "its certificate chain does not reach a root that this computer trusts"},
      {kRevoked, "a certificate of its chain is revoked"},
      {kExplicitDistrust, "a certificate of its chain is explicitly distrusted"},
      {kSignatureNotValid, "a certificate of its chain has an invalid signature"},
      {kNotValidForUsage, "its certificate chain is not valid for code signing"},
      {kCyclic, "its certificate chain is cyclic"},
      {kInvalidBasicConstraints, "a certificate of its chain has invalid basic constraints"},
      {kNotSupportedCriticalExtension,
       "a certificate of its chain has a critical extension that is not supported"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chain_refusal(c.status), c.refusal) << std::hex << c.status;
  }
}

TEST(SignatureRules, TheSignerMustBeExactlyTheExpectedName) {
  EXPECT_TRUE(is_expected_signer("Microsoft Corporation", "Microsoft Corporation"));
  EXPECT_FALSE(is_expected_signer("microsoft corporation", "Microsoft Corporation"));
  EXPECT_FALSE(is_expected_signer("Microsoft Corporation Ltd", "Microsoft Corporation"));
  EXPECT_FALSE(is_expected_signer("Microsoft", "Microsoft Corporation"));
  EXPECT_FALSE(is_expected_signer("", ""));
}

TEST(Outcome, GoodEndingsSayWhichRuntimeAndFailuresWhereToGetIt) {
  EXPECT_EQ(message({Ending::present, "120.0.2210.91"}),
            "The Microsoft Edge WebView2 Runtime 120.0.2210.91 is installed.");
  EXPECT_EQ(message({Ending::installed, "120.0.2210.91"}),
            "The Microsoft Edge WebView2 Runtime 120.0.2210.91 was installed.");
  const struct {
    Ending ending;
    int code;
    std::string reason;
  } failures[] = {
      {Ending::download_failed, 10, "Its setup could not be downloaded: no network."},
      {Ending::not_trusted, 11,
       "Its downloaded setup was not run because its signature cannot be trusted: no network."},
      {Ending::wrong_signer, 12,
       "Its downloaded setup was not run because it is not signed by Microsoft: no network."},
      {Ending::setup_failed, 13, "Its setup failed: no network."},
      {Ending::still_missing, 14, "Its setup finished, but the runtime is still not found."},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(exit_code(f.ending), f.code);
    EXPECT_TRUE(needs_attention(f.ending));
    EXPECT_EQ(message({f.ending, "no network"}),
              "QIRO ops needs the Microsoft Edge WebView2 Runtime, which is not installed. " +
                  f.reason +
                  " Please download and install the runtime from "
                  "https://developer.microsoft.com/microsoft-edge/webview2/ before you start "
                  "QIRO ops.");
  }
  EXPECT_EQ(exit_code(Ending::present), 0);
  EXPECT_EQ(exit_code(Ending::installed), 0);
  EXPECT_EQ(exit_code(Ending::bad_arguments), 2);
  EXPECT_FALSE(needs_attention(Ending::installed));
}

}  // namespace
}  // namespace qiro::webview2_setup
