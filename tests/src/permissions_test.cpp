// The permission data in the client's application context: the shell's whole catalogue and a
// grant that admits nothing.
#include <gtest/gtest.h>

#include "context_assembly.hpp"
#include "core/page_requests/request_refusal.hpp"
#include "permissions.hpp"

namespace qiro {
namespace {

TEST(Permissions, TheContextCarriesTheCatalogueAndTheEmptyGrant) {
  auto context = assemble_app_context();
  ASSERT_TRUE(context) << context.error();
  const shell::PermissionData& permissions = context->permissions;
  EXPECT_EQ(permissions.catalogue, shell::permission_catalogue());
  EXPECT_EQ(permissions.catalogue.groups.size(), 10u);
  const shell::Grant& grant = permissions.grant;
  EXPECT_TRUE(grant.allowed.empty());
  EXPECT_TRUE(grant.denied.empty());
  EXPECT_TRUE(grant.scopes.empty());
  EXPECT_TRUE(grant.group_scopes.empty());
  EXPECT_FALSE(grant.own_operations_under_control);
  EXPECT_EQ(grant, client_grant());
  // Nothing in the configuration names a permission set either.
  EXPECT_TRUE(context->config.app.security.permission_sets.empty());
}

TEST(Permissions, NoPageMayRunAnyOperation) {
  auto context = assemble_app_context();
  ASSERT_TRUE(context) << context.error();
  const shell::RequestCaller callers[] = {
      {shell::RequestOrigin::local(), "main", "main"},
      {shell::RequestOrigin::remote("https://ops.example.org/"), "main", "main"},
  };
  for (const shell::PermissionGroup& group : context->permissions.catalogue.groups) {
    for (const std::string& operation : group.operations) {
      for (const shell::RequestCaller& caller : callers) {
        EXPECT_EQ(shell::judge_request(context->permissions.grant, operation, caller).text,
                  "Command " + operation + " not allowed by ACL");
      }
    }
  }
}

}  // namespace
}  // namespace qiro
