// Preloaded into a writer process (LD_PRELOAD) to kill it at a chosen file operation:
// every rename, link, unlink and flush to disk counts one step, and the step numbered
// ORBELIN_KILL_AT is never made: the process dies with SIGKILL just before it. With
// ORBELIN_OPS_FILE set, the number of steps made is written there when the process ends.
// The flushes are counted but not passed on: what a killed process wrote stays with the
// system all the same (only a power cut needs them), and they would make the runs slow.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_steps{0};

long killAt() {
  static const long value = [] {
    const char* text = std::getenv("ORBELIN_KILL_AT");
    return text ? std::atol(text) : 0L;
  }();
  return value;
}

void step() {
  const long n = ++g_steps;
  if (n == killAt()) ::kill(::getpid(), SIGKILL);
}

template <typename Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* path = std::getenv("ORBELIN_OPS_FILE");
    if (!path) return;
    char text[32];
    const int size = std::snprintf(text, sizeof text, "%ld\n", g_steps.load());
    using OpenFn = int (*)(const char*, int, ...);
    const int fd = real<OpenFn>("open")(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::write(fd, text, size_t(size)) < 0) {
    }
    ::close(fd);
  }
} g_report;

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  step();
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  step();
  return real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  step();
  return real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to) {
  step();
  return real<int (*)(const char*, const char*)>("link")(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  step();
  return real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
  step();
  return real<int (*)(const char*)>("unlink")(path);
}
int unlinkat(int dir, const char* path, int flags) {
  step();
  return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}
int fsync(int) {
  step();
  return 0;
}
int fdatasync(int) {
  step();
  return 0;
}

}  // extern "C"
