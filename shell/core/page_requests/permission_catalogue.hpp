// The catalogue of permissions that the shell could grant to pages.
//
// Ten groups: nine operation groups and the root group "core". Each operation of a group has
// two permissions, "<group>:allow_<operation>" and "<group>:deny_<operation>"; each operation
// group has a default set "<group>:default" naming a selection of its allow-permissions (the
// operations that only read state or that a page could not misuse to change the desktop); the
// root group has no operations and its default set "core:default" bundles the nine default
// sets. The catalogue grants nothing by itself: only a grant entry does (core/permission_grant).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

enum class PermissionEffect { allow, deny };

struct Permission {
  std::string id;         // "<group>:allow_<operation>" or "<group>:deny_<operation>"
  std::string operation;  // the request name it governs, "shell:<group>.<operation>"
  PermissionEffect effect = PermissionEffect::allow;

  friend bool operator==(const Permission&, const Permission&) = default;
};

struct PermissionSet {
  std::string id;                    // "<group>:default"
  std::vector<std::string> members;  // ids of permissions or of other sets

  friend bool operator==(const PermissionSet&, const PermissionSet&) = default;
};

struct PermissionGroup {
  std::string name;
  std::string description;              // what its operations would let a page do
  std::vector<std::string> operations;  // request names, in catalogue order
  std::vector<Permission> permissions;  // allow then deny for each operation, in that order
  PermissionSet default_set;

  friend bool operator==(const PermissionGroup&, const PermissionGroup&) = default;
};

struct PermissionCatalogue {
  std::vector<PermissionGroup> groups;  // the nine operation groups, then the root group

  const PermissionGroup* find_group(std::string_view name) const;
  // Whether a request name is an operation of some group.
  bool has_operation(std::string_view request_name) const;
  const Permission* find_permission(std::string_view id) const;

  friend bool operator==(const PermissionCatalogue&, const PermissionCatalogue&) = default;
};

inline constexpr std::string_view root_permission_group = "core";

// Builds the shell's catalogue. Pure: the same catalogue every time.
PermissionCatalogue permission_catalogue();

}  // namespace shell
