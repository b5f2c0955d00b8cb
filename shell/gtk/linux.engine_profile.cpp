#include "linux.engine_profile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/profile/data_folder.hpp"
#include "core/profile/data_folder_creation.hpp"
#include "core/profile/instance_profile.hpp"

namespace shell::gtk {
namespace {

std::optional<std::string_view> environment_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string_view(value);
}

Error os_error(int code) {
  return Error{ErrorKind::io, std::strerror(code)};
}

// Locks `folder` for this process unless another process holds it. The descriptor is never
// closed: the lock must last as long as the engine may write into the folder, which is until
// the process ends; the kernel drops it then, even after a crash.
std::expected<ClaimResult, Error> lock_folder(const std::string& folder, int instance) {
  if (instance > 1 && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(os_error(errno));
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return std::unexpected(os_error(errno));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) {
      return ClaimResult::busy;
    }
    return std::unexpected(os_error(code));
  }
  return ClaimResult::claimed;
}

}  // namespace

std::expected<std::optional<std::string>, Error> prepare_data_folder(std::string_view identifier) {
  const auto base = xdg_data_home(environment_value("XDG_DATA_HOME"), environment_value("HOME"));
  if (!base) {
    return std::optional<std::string>{};
  }
  auto folder = data_folder_path(*base, identifier, PathStyle::posix);
  if (!folder) {
    return std::optional<std::string>{};
  }
  if (auto created = create_data_folder(*folder); !created) {
    return std::unexpected(created.error());
  }
  return folder;
}

std::expected<EngineProfile, Error> claim_engine_profile(const std::string& data_folder) {
  auto profile = claim_instance_profile(data_folder, PathStyle::posix, lock_folder);
  if (!profile) {
    return std::unexpected(profile.error());
  }
  return EngineProfile{std::move(profile->folder), profile->n};
}

}  // namespace shell::gtk
