#include "core/page_requests/permission_grant.hpp"

#include <algorithm>

#include "core/page_requests/glob_pattern.hpp"

namespace shell {
namespace {

bool origin_matches(const OriginRule& rule, const RequestOrigin& origin) {
  if (rule.origin_class != origin.origin_class) {
    return false;
  }
  return origin.origin_class == OriginClass::local ||
         any_glob_matches(rule.url_patterns, origin.url);
}

bool caller_matches(const GrantEntry& entry, const RequestCaller& caller) {
  return origin_matches(entry.origin, caller.origin) &&
         any_glob_matches(entry.window_patterns, caller.window_label) &&
         any_glob_matches(entry.web_view_patterns, caller.web_view_label);
}

const std::vector<GrantEntry>* entries_for(
    const std::map<std::string, std::vector<GrantEntry>, std::less<>>& entries,
    std::string_view operation) {
  auto found = entries.find(operation);
  return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

bool entry_allows(const Grant& grant, const GrantEntry& entry, const RequestCaller& caller) {
  if (entry.scope && !grant.scopes.contains(*entry.scope)) {
    return false;
  }
  return caller_matches(entry, caller);
}

// A denial's scope only narrows what is denied; a denial whose scope is missing still denies,
// so that a broken grant never turns a denial into nothing.
bool entry_denies(const GrantEntry& entry, const RequestCaller& caller) {
  return caller_matches(entry, caller);
}

GrantLookup look_up_grant(const Grant& grant, std::string_view operation,
                          const RequestCaller& caller) {
  if (const auto* denials = entries_for(grant.denied, operation);
      denials && std::ranges::any_of(*denials, [&](const GrantEntry& entry) {
        return entry_denies(entry, caller);
      })) {
    return GrantLookup::denied;
  }
  if (const auto* allowances = entries_for(grant.allowed, operation);
      allowances && std::ranges::any_of(*allowances, [&](const GrantEntry& entry) {
        return entry_allows(grant, entry, caller);
      })) {
    return GrantLookup::allowed;
  }
  return GrantLookup::no_entry;
}

}  // namespace shell
