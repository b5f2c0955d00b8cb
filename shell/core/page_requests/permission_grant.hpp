// The grant: which page requests the shell admits, for which callers.
//
// A request is admitted only by an entry in the allowed map under its exact name whose origin
// rule, window-label patterns and web-view-label patterns all match the caller, and only when
// no entry in the denied map matches it too (a denial always wins). An allowing entry that
// refers to a scope that the grant does not hold allows nothing; a denying one still denies:
// a broken grant fails closed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/page_requests/permission_catalogue.hpp"
#include "core/page_requests/request_caller.hpp"

namespace shell {

// Which callers an entry names: the local class alone, or remote pages whose URL matches one of
// the URL patterns (core/glob_pattern).
struct OriginRule {
  OriginClass origin_class = OriginClass::remote;
  std::vector<std::string> url_patterns;  // remote only

  friend bool operator==(const OriginRule&, const OriginRule&) = default;
};

struct GrantEntry {
  OriginRule origin;
  std::vector<std::string> window_patterns;
  std::vector<std::string> web_view_patterns;
  std::optional<std::string> scope;  // name of an entry of Grant::scopes

  friend bool operator==(const GrantEntry&, const GrantEntry&) = default;
};

// Data that narrows what an operation may touch, such as the paths it may read.
struct Scope {
  std::vector<std::string> allow;
  std::vector<std::string> deny;

  friend bool operator==(const Scope&, const Scope&) = default;
};

struct Grant {
  // Operation name (a request name) to the entries that allow or deny it.
  std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed;
  std::map<std::string, std::vector<GrantEntry>, std::less<>> denied;
  std::map<std::string, Scope, std::less<>> scopes;        // referenced by entries
  std::map<std::string, Scope, std::less<>> group_scopes;  // group name to its scope
  // Whether requests for the program's own operations from local pages are looked up too.
  // Remote pages are always looked up.
  bool own_operations_under_control = false;

  friend bool operator==(const Grant&, const Grant&) = default;
};

// What an application context carries about permissions.
struct PermissionData {
  PermissionCatalogue catalogue;
  Grant grant;

  friend bool operator==(const PermissionData&, const PermissionData&) = default;
};

enum class GrantLookup { no_entry, allowed, denied };

GrantLookup look_up_grant(const Grant& grant, std::string_view operation,
                          const RequestCaller& caller);

}  // namespace shell
