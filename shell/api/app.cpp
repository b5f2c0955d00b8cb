#include "shell/app.hpp"

#include "api/running_app.hpp"

namespace shell {

const AppContext& App::context() const {
  return running_->context();
}

const std::vector<std::string>& App::window_labels() const {
  return running_->window_labels();
}

}  // namespace shell
