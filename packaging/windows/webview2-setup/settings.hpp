// What the installers' WebView2 step is told on its command line, and what it assumes when it
// is told nothing: Microsoft's evergreen bootstrapper from its public address, signed by
// Microsoft, for the client installed beside this program.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

inline constexpr std::string_view kDefaultDownloadAddress =
    "https://go.microsoft.com/fwlink/p/?LinkId=2124703";
// The common name in the subject of the certificate that signs Microsoft's bootstrapper.
inline constexpr std::string_view kDefaultSigner = "Microsoft Corporation";
// Where a user gets the runtime by hand when this step cannot install it.
inline constexpr std::string_view kDownloadPage =
    "https://developer.microsoft.com/microsoft-edge/webview2/";
// The bootstrapper's own switches for an installation without any window.
inline constexpr std::string_view kBootstrapperArguments = "/silent /install";
inline constexpr std::string_view kClientExecutable = "qiro-ops-desktop.exe";

struct Settings {
  std::string download_address{kDefaultDownloadAddress};
  std::string signer{kDefaultSigner};
  // The installed client, whose name the runtime policies are looked up under; without one, the
  // client's file beside this program.
  std::optional<std::string> client;
  // No dialog at all: the outcome is only printed and given as the exit code.
  bool quiet = false;

  friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr std::string_view kUsage =
    "usage: qiro-ops-webview2-setup [--client PATH] [--download ADDRESS] [--signer NAME] "
    "[--quiet]";

// The arguments after the program's name. Unknown, repeated or empty options are errors.
std::expected<Settings, std::string> parse_arguments(std::span<const std::string> arguments);

}  // namespace qiro::webview2_setup
