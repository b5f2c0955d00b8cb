#include "linux.storage_probe.hpp"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace shell::gtk {
namespace {

// One page: a file system that cannot hold a page more cannot hold the engine's next write.
constexpr std::size_t probe_size = 4096;

// The folder is this process's claimed profile folder, so no other instance uses the name.
constexpr char probe_name[] = "/.write-probe";

std::string failure_text(int code) {
  return std::strerror(code);
}

// Empty when the file was written, synced and removed, else the system's text.
std::string write_and_remove(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return failure_text(errno);
  const std::array<char, probe_size> zeros{};
  std::size_t done = 0;
  int code = 0;
  while (done < zeros.size() && code == 0) {
    const ssize_t wrote = ::write(fd, zeros.data() + done, zeros.size() - done);
    if (wrote > 0)
      done += static_cast<std::size_t>(wrote);
    else if (wrote < 0 && errno != EINTR)
      code = errno;
    else if (wrote == 0)
      code = ENOSPC;
  }
  // A file system may accept the write and refuse it only when the data goes to the disk.
  if (code == 0 && ::fsync(fd) != 0)
    code = errno;
  if (::close(fd) != 0 && code == 0)
    code = errno;
  if (::unlink(path.c_str()) != 0 && code == 0)
    code = errno;
  return code == 0 ? std::string() : failure_text(code);
}

}  // namespace

StorageProbe probe_storage(const std::string& folder) {
  StorageProbe probe;
  probe.failure = write_and_remove(folder + probe_name);
  probe.written = probe.failure.empty();
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0)
    probe.free_bytes = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  return probe;
}

}  // namespace shell::gtk
