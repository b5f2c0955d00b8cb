#include "core/profile/data_folder.hpp"

namespace shell {
namespace {

template <typename Char>
bool is_separator(Char c, PathStyle style) {
  return c == Char('/') || (style == PathStyle::windows && c == Char('\\'));
}

template <typename Char>
std::optional<std::basic_string<Char>> join(std::basic_string_view<Char> base,
                                            std::basic_string_view<Char> identifier,
                                            PathStyle style) {
  if (base.empty()) {
    return std::nullopt;
  }
  std::basic_string<Char> folder(base);
  if (!is_separator(folder.back(), style)) {
    folder.push_back(style == PathStyle::windows ? Char('\\') : Char('/'));
  }
  folder.append(identifier);
  return folder;
}

bool usable_absolute(std::optional<std::string_view> value) {
  return value && !value->empty() && value->front() == '/';
}

}  // namespace

std::optional<std::string> xdg_data_home(std::optional<std::string_view> xdg_data_home_value,
                                         std::optional<std::string_view> home_value) {
  if (usable_absolute(xdg_data_home_value)) {
    return std::string(*xdg_data_home_value);
  }
  if (usable_absolute(home_value)) {
    std::string base(*home_value);
    if (base.back() != '/') {
      base.push_back('/');
    }
    base.append(".local/share");
    return base;
  }
  return std::nullopt;
}

std::optional<std::string> data_folder_path(std::string_view base, std::string_view identifier,
                                            PathStyle style) {
  return join(base, identifier, style);
}

std::optional<std::u16string> data_folder_path(std::u16string_view base,
                                               std::u16string_view identifier) {
  return join(base, identifier, PathStyle::windows);
}

}  // namespace shell
