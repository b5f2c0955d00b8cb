// The client's own start-up, except that its local origin serves the test pages of ./pages:
// every other piece (context, grant, shell, web view, request bridge) is the shipped one.
#include "entry.hpp"
#include "permission_probe_pages.hpp"

int main() {
  return qiro::run_client([](shell::AppContext& context) {
    context.local_content = qiro_test::permission_probe_pages();
  });
}
