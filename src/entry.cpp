#include "entry.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "context_assembly.hpp"
#include "identity.hpp"
#include "shell/shell.hpp"
#include "startup_step.hpp"

namespace qiro {
namespace {

int fail(const std::string& text) {
  // Started from the desktop there may be no standard error; the exit code still tells.
  std::fputs((text + "\n").c_str(), stderr);
  std::fflush(stderr);
  return shell::fatal_exit_code;
}

}  // namespace

int run_client(const std::function<void(shell::AppContext&)>& prepare) {
  shell::Builder builder;
  builder.setup(open_main_window);

  auto context = assemble_app_context_on_worker();
  if (!context)
    return fail(context.error());
  if (prepare)
    prepare(*context);

  auto ending = shell::run(std::move(builder), std::move(*context));
  if (!ending)
    return fail(shell::run_failure_text(identity::description, ending.error()));
  if (const auto* fatal = std::get_if<shell::Fatal>(&*ending))
    return fail(fatal->text);
  return std::get<shell::Exited>(*ending).code;
}

}  // namespace qiro
