#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/page_requests/permission_catalogue.hpp"
#include "core/page_requests/request_name.hpp"

namespace shell {
namespace {

TEST(PermissionCatalogue, HasTheTenGroupsWithTheirOperationCounts) {
  struct Case {
    std::string_view group;
    std::size_t operations;
  };
  const Case cases[] = {
      {"application", 18}, {"events", 4}, {"images", 5},     {"menus", 22},   {"paths", 9},
      {"resources", 1},    {"tray", 16},  {"web_views", 18}, {"windows", 79}, {"core", 0},
  };
  PermissionCatalogue catalogue = permission_catalogue();
  ASSERT_EQ(catalogue.groups.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].group);
    EXPECT_EQ(catalogue.groups[i].name, cases[i].group);
    EXPECT_EQ(catalogue.groups[i].operations.size(), cases[i].operations);
    EXPECT_FALSE(catalogue.groups[i].description.empty());
  }
}

TEST(PermissionCatalogue, EveryOperationHasOneAllowAndOneDenyPermission) {
  PermissionCatalogue catalogue = permission_catalogue();
  std::set<std::string> ids;
  std::set<std::string> operations;
  for (const PermissionGroup& group : catalogue.groups) {
    SCOPED_TRACE(group.name);
    ASSERT_EQ(group.permissions.size(), 2 * group.operations.size());
    for (std::size_t i = 0; i < group.operations.size(); ++i) {
      const std::string& request = group.operations[i];
      std::string prefix = "shell:" + group.name + ".";
      ASSERT_TRUE(request.starts_with(prefix)) << request;
      std::string operation = request.substr(prefix.size());
      EXPECT_FALSE(operation.empty());
      EXPECT_TRUE(is_group_request(request));
      EXPECT_TRUE(operations.insert(request).second) << "twice: " << request;

      const Permission& allow = group.permissions[2 * i];
      const Permission& deny = group.permissions[2 * i + 1];
      EXPECT_EQ(allow,
                (Permission{group.name + ":allow_" + operation, request, PermissionEffect::allow}));
      EXPECT_EQ(deny,
                (Permission{group.name + ":deny_" + operation, request, PermissionEffect::deny}));
      EXPECT_TRUE(ids.insert(allow.id).second) << allow.id;
      EXPECT_TRUE(ids.insert(deny.id).second) << deny.id;
      EXPECT_EQ(catalogue.find_permission(allow.id), &allow);
      EXPECT_TRUE(catalogue.has_operation(request));
    }
  }
  EXPECT_EQ(operations.size(), 172u);
}

TEST(PermissionCatalogue, DefaultSetsNameOnlyTheirGroupsAllowPermissions) {
  PermissionCatalogue catalogue = permission_catalogue();
  for (const PermissionGroup& group : catalogue.groups) {
    if (group.name == root_permission_group) {
      continue;
    }
    SCOPED_TRACE(group.name);
    EXPECT_EQ(group.default_set.id, group.name + ":default");
    EXPECT_FALSE(group.default_set.members.empty());
    EXPECT_LE(group.default_set.members.size(), group.operations.size());
    std::set<std::string> unique(group.default_set.members.begin(),
                                 group.default_set.members.end());
    EXPECT_EQ(unique.size(), group.default_set.members.size());
    for (const std::string& member : group.default_set.members) {
      auto in_group = std::ranges::find(group.permissions, member, &Permission::id);
      ASSERT_NE(in_group, group.permissions.end()) << member;
      EXPECT_EQ(in_group->effect, PermissionEffect::allow) << member;
    }
  }
}

TEST(PermissionCatalogue, RootDefaultSetBundlesTheNineDefaultSets) {
  PermissionCatalogue catalogue = permission_catalogue();
  const PermissionGroup* root = catalogue.find_group("core");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->operations.empty());
  EXPECT_TRUE(root->permissions.empty());
  EXPECT_EQ(root->default_set,
            (PermissionSet{"core:default",
                           {"application:default", "events:default", "images:default",
                            "menus:default", "paths:default", "resources:default", "tray:default",
                            "web_views:default", "windows:default"}}));
}

TEST(PermissionCatalogue, DefaultSetsReadButDoNotChangeTheDesktop) {
  struct Case {
    std::string_view group;
    std::string_view permission;
    bool in_default;
  };
  const Case cases[] = {
      {"windows", "windows:allow_title", true},
      {"windows", "windows:allow_inner_size", true},
      {"windows", "windows:allow_set_title", false},
      {"windows", "windows:allow_destroy", false},
      {"windows", "windows:deny_title", false},
      {"application", "application:allow_get_version", true},
      {"application", "application:allow_exit", false},
      {"events", "events:allow_listen", true},
      {"paths", "paths:allow_join", true},
      {"paths", "paths:allow_resolve_directory", false},
      {"web_views", "web_views:allow_clear_browsing_data", false},
      {"resources", "resources:allow_close", true},
  };
  PermissionCatalogue catalogue = permission_catalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permission);
    const PermissionGroup* group = catalogue.find_group(c.group);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(catalogue.find_permission(c.permission), nullptr);
    bool member = std::ranges::find(group->default_set.members, c.permission) !=
                  group->default_set.members.end();
    EXPECT_EQ(member, c.in_default);
  }
}

TEST(PermissionCatalogue, LooksUpOnlyWhatIsThere) {
  PermissionCatalogue catalogue = permission_catalogue();
  EXPECT_EQ(catalogue.find_group("window"), nullptr);
  EXPECT_EQ(catalogue.find_group(""), nullptr);
  EXPECT_FALSE(catalogue.has_operation("shell:windows.no_such_operation"));
  EXPECT_FALSE(catalogue.has_operation("windows.set_title"));
  EXPECT_FALSE(catalogue.has_operation(channel_collect_request));
  EXPECT_TRUE(catalogue.has_operation("shell:windows.set_title"));
  EXPECT_TRUE(catalogue.has_operation("shell:events.listen"));
  EXPECT_EQ(catalogue.find_permission("windows:allow_no_such"), nullptr);
  EXPECT_EQ(permission_catalogue(), catalogue);
}

}  // namespace
}  // namespace shell
