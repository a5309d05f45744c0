/*
 * Puts a non-blocking Unix-domain socket into the file system under a name that must be free, and
 * turns accepted connections into LocalSocket children. listen() remembers the device and inode of
 * the file it made, and close() compares them before unlinking, so a file that took the name later
 * stays. The notifier runs onIncoming() from the event loop, which fills m_pending and then emits
 * newConnection(); nextPendingConnection() hands the queue out in order of arrival.
 */
#include "platform/LocalServer.h"

#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/LocalSocket.h"

namespace platform {
namespace {

constexpr int kBacklog = 50;

bool fitsAddress(const QByteArray& path) { return !path.isEmpty() && size_t(path.size()) < sizeof(sockaddr_un::sun_path); }

}  // namespace

LocalServer::LocalServer(QObject* parent) : QObject(parent) {
  m_notifier.setEnabled(false);
  connect(&m_notifier, &QSocketNotifier::activated, this, &LocalServer::onIncoming);
}

LocalServer::~LocalServer() { close(); }

bool LocalServer::listen(const QString& path) {
  if (isListening()) return false;
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  // Bound in a private folder beside the target, made owner-only there and linked into
  // place: nobody else can reach it even for a moment, and a taken name fails the link
  // instead of being replaced.
  QByteArray folder = target + ".XXXXXX";
  // The bound name is 9 bytes longer than the target (.XXXXXX and /s) and needs a closing zero, so
  // with Linux's 108-byte sun_path a target may have at most 98 bytes.
  if (!fitsAddress(folder + "/s") || !::mkdtemp(folder.data())) return false;
  const QByteArray bound = folder + "/s";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  bool ok = fd >= 0;
  if (ok) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, bound.constData(), size_t(bound.size()) + 1);
    ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(fd, kBacklog) == 0 &&
         ::chmod(bound.constData(), S_IRWXU) == 0 && ::link(bound.constData(), target.constData()) == 0;
  }
  ::unlink(bound.constData());
  ::rmdir(folder.constData());
  struct stat st {};
  if (ok) ok = ::stat(target.constData(), &st) == 0;
  if (!ok) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  m_fd = fd;
  m_path = QFile::decodeName(target);
  m_device = st.st_dev;
  m_inode = st.st_ino;
  m_notifier.setSocket(m_fd);
  m_notifier.setEnabled(true);
  return true;
}

void LocalServer::close() {
  if (m_fd < 0) return;
  // Disabled before the descriptor closes, since the system may give the same number to another
  // file.
  m_notifier.setEnabled(false);
  ::close(m_fd);
  m_fd = -1;
  const QByteArray target = QFile::encodeName(m_path);
  struct stat st {};
  if (::lstat(target.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode) ::unlink(target.constData());
  m_path.clear();
}

LocalSocket* LocalServer::nextPendingConnection() {
  while (!m_pending.empty()) {
    // The pointer is null when the connection was deleted while it waited; such entries are
    // skipped.
    QPointer<LocalSocket> next = m_pending.front();
    m_pending.pop_front();
    if (next) return next;
  }
  return nullptr;
}

bool LocalServer::removeServer(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  return ::unlink(native.constData()) == 0 || errno == ENOENT;
}

void LocalServer::onIncoming() {
  bool any = false;
  // Empties the system's queue, so several clients share one newConnection(). m_fd is tested again
  // because close() sets it to -1.
  while (m_fd >= 0) {
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;  // none waiting, or out of descriptors: tried again on the next activation
    }
    auto* socket = new LocalSocket(this);
    socket->adopt(fd);
    m_pending.emplace_back(socket);
    any = true;
  }
  if (any) emit newConnection();
}

}  // namespace platform
