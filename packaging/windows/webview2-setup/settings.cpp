#include "settings.hpp"

#include <array>
#include <set>
#include <utility>

namespace qiro::webview2_setup {
namespace {

enum class Option { client, download, signer, quiet };

struct OptionName {
  std::string_view name;
  Option option;
  bool takes_value;
};

constexpr std::array<OptionName, 4> kOptions{{{"--client", Option::client, true},
                                              {"--download", Option::download, true},
                                              {"--signer", Option::signer, true},
                                              {"--quiet", Option::quiet, false}}};

const OptionName* find_option(std::string_view name) {
  for (const OptionName& entry : kOptions) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

std::expected<Settings, std::string> parse_arguments(std::span<const std::string> arguments) {
  Settings settings;
  std::set<Option> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const OptionName* entry = find_option(arguments[i]);
    if (entry == nullptr) {
      return std::unexpected("unknown argument \"" + arguments[i] + "\"");
    }
    if (!seen.insert(entry->option).second) {
      return std::unexpected(std::string(entry->name) + " is given twice");
    }
    std::string value;
    if (entry->takes_value) {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        return std::unexpected(std::string(entry->name) + " needs a value");
      }
      value = arguments[++i];
    }
    switch (entry->option) {
      case Option::client:
        settings.client = std::move(value);
        break;
      case Option::download:
        settings.download_address = std::move(value);
        break;
      case Option::signer:
        settings.signer = std::move(value);
        break;
      case Option::quiet:
        settings.quiet = true;
        break;
    }
  }
  return settings;
}

}  // namespace qiro::webview2_setup
