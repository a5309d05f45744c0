#pragma once
// Makes the flush to disk (fsync, fdatasync) of every file whose path contains a given
// text fail with EIO while a FailingFlush lives, as a failing disk does; every other flush
// goes to the C library. A new file that has no name yet (an atomic write's temporary
// file) is known by its folder only: give a folder then. The test program's own definitions of the two calls come before
// the C library's for the program and the libraries it loads, so the program's code runs
// unchanged. Include this header in one source file of a test program only.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace failingflush {

inline std::mutex& lock() {
  static std::mutex m;
  return m;
}
inline std::string& pattern() {
  static std::string text;
  return text;
}

inline bool failsFor(int fd) {
  std::lock_guard<std::mutex> guard(lock());
  if (pattern().empty()) return false;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link, target, sizeof target);
  return n > 0 && std::string_view(target, size_t(n)).find(pattern()) != std::string_view::npos;
}

using SyncCall = int (*)(int);
inline int passOn(const char* name, int fd) {
  const auto real = reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name));
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  return real(fd);
}

}  // namespace failingflush

extern "C" int fsync(int fd) {
  if (failingflush::failsFor(fd)) {
    errno = EIO;
    return -1;
  }
  return failingflush::passOn("fsync", fd);
}

extern "C" int fdatasync(int fd) {
  if (failingflush::failsFor(fd)) {
    errno = EIO;
    return -1;
  }
  return failingflush::passOn("fdatasync", fd);
}

// While it lives, flushes of files whose path contains `text` fail.
class FailingFlush {
 public:
  explicit FailingFlush(std::string text) {
    std::lock_guard<std::mutex> guard(failingflush::lock());
    failingflush::pattern() = std::move(text);
  }
  ~FailingFlush() {
    std::lock_guard<std::mutex> guard(failingflush::lock());
    failingflush::pattern().clear();
  }
  FailingFlush(const FailingFlush&) = delete;
  FailingFlush& operator=(const FailingFlush&) = delete;
};
