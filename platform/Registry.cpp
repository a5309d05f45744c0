#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

namespace platform {

namespace {

// ---- the tree ----------------------------------------------------------------------------

struct Node {
  QString name;
  QList<QPair<QString, QString>> values;
  std::vector<std::unique_ptr<Node>> children;

  Node* child(const QString& n) const {
    for (const auto& c : children)
      if (c->name.compare(n, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
  }
  Node* addChild(const QString& n) {
    if (Node* c = child(n)) return c;
    children.push_back(std::make_unique<Node>());
    children.back()->name = n;
    return children.back().get();
  }
  qsizetype valueIndex(const QString& n) const {
    for (qsizetype i = 0; i < values.size(); ++i)
      if (values[i].first.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
};

// True when s[i] is half of a surrogate pair without its other half. Such a text cannot
// be written as UTF-8; the file keeps it as a \u escape instead.
bool isLoneSurrogate(const QString& s, qsizetype i) {
  const QChar c = s[i];
  if (c.isHighSurrogate()) return i + 1 >= s.size() || !s[i + 1].isLowSurrogate();
  if (c.isLowSurrogate()) return i == 0 || !s[i - 1].isHighSurrogate();
  return false;
}

// Splits a key path into its parts; one trailing "\" is dropped. An empty path is the
// hive itself. nullopt for a malformed path (an empty part).
std::optional<QStringList> splitKey(const QString& key) {
  QString k = key;
  if (k.endsWith(QLatin1Char('\\'))) k.chop(1);
  if (k.isEmpty()) return QStringList();
  const QStringList parts = k.split(QLatin1Char('\\'));
  for (const QString& p : parts) {
    if (p.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < p.size(); ++i) {
      // Key names are written unquoted: no line breaks or other controls, and no half
      // characters that the file could not hold.
      if (p[i].unicode() < 0x20 || isLoneSurrogate(p, i)) return std::nullopt;
    }
  }
  return parts;
}

Node* findNode(Node* root, const QStringList& parts) {
  Node* n = root;
  for (const QString& p : parts) {
    n = n->child(p);
    if (!n) return nullptr;
  }
  return n;
}

Node* makeNode(Node* root, const QStringList& parts) {
  Node* n = root;
  for (const QString& p : parts) n = n->addChild(p);
  return n;
}

// ---- the text file -----------------------------------------------------------------------
// [Software\Calyra\Orbelin]
// "Left"="1200"
// @="default value"

QString quote(const QString& s) {
  QString out = QStringLiteral("\"");
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '"': out += QLatin1String("\\\""); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || isLoneSurrogate(s, i))
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool unquote(const QString& line, qsizetype& pos, QString& out) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    const QChar c = line[pos++];
    if (c == QLatin1Char('"')) return true;
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    const QChar e = line[pos++];
    switch (e.unicode()) {
      case 'n': out += QLatin1Char('\n'); break;
      case 'r': out += QLatin1Char('\r'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'u': {
        bool ok = false;
        const ushort code = line.mid(pos, 4).toUShort(&ok, 16);
        if (!ok) return false;
        out += QChar(code);
        pos += 4;
        break;
      }
      default: out += e;
    }
  }
  return false;
}

void parseInto(Node* root, const QByteArray& bytes) {
  Node* current = nullptr;
  // Each line is read as UTF-8, or as ANSI when it is not: a line added by an ANSI editor,
  // or a file cut inside a character, leaves the other lines' texts as they are.
  const QList<QByteArray> lines = bytes.split('\n');
  for (const QByteArray& raw : lines) {
    QString line = decodeTextFile(raw);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;
    if (t.startsWith(QLatin1Char('['))) {
      // A damaged key line opens no key: its values must not land in the key above it.
      const auto parts = t.endsWith(QLatin1Char(']')) ? splitKey(t.mid(1, t.size() - 2)) : std::nullopt;
      current = parts ? makeNode(root, *parts) : nullptr;
      continue;
    }
    if (!current) continue;
    qsizetype pos = 0;
    QString name;
    if (t.startsWith(QLatin1Char('@'))) pos = 1;
    else if (!unquote(t, pos, name)) continue;
    // Blanks around "=" are allowed: a hand-edited line keeps its value.
    const auto skipBlanks = [&t, &pos] {
      while (pos < t.size() && (t[pos] == QLatin1Char(' ') || t[pos] == QLatin1Char('\t'))) ++pos;
    };
    skipBlanks();
    if (pos >= t.size() || t[pos] != QLatin1Char('=')) continue;
    ++pos;
    skipBlanks();
    QString data;
    if (!unquote(t, pos, data)) continue;
    const qsizetype i = current->valueIndex(name);
    if (i >= 0) current->values[i].second = data;
    else current->values.append({name, data});
  }
}

void writeNode(const Node* n, const QString& path, QString& out) {
  if (!path.isEmpty() || !n->values.isEmpty()) {
    out += QLatin1Char('[') + path + QLatin1String("]\n");
    for (const auto& v : n->values)
      out += (v.first.isEmpty() ? QStringLiteral("@") : quote(v.first)) + QLatin1Char('=') + quote(v.second) +
             QLatin1Char('\n');
    out += QLatin1Char('\n');
  }
  for (const auto& c : n->children)
    writeNode(c.get(), path.isEmpty() ? c->name : path + QLatin1Char('\\') + c->name, out);
}

QByteArray serialise(const Node* root) {
  QString out = QStringLiteral("; Calyra Orbelin - Einstellungen des Benutzers\n\n");
  writeNode(root, QString(), out);
  return out.toUtf8();
}

// What identifies one version of a file on disk: an atomic replace gives a new inode.
struct Stamp {
  bool exists = false;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 mtimeNs = 0;
  bool operator==(const Stamp& o) const {
    return exists == o.exists && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs;
  }
};

Stamp stampOf(const QString& path) {
  Stamp s;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
    s.exists = true;
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  }
  return s;
}

// An exclusive lock on a file beside the registry file, held for one read-change-write.
class WriteLock {
 public:
  explicit WriteLock(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~WriteLock() {
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_UN);
      ::close(fd_);
    }
  }
  bool ok() const { return fd_ >= 0; }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_ = -1;
};

// ---- autostart -----------------------------------------------------------------------------
// The Windows "Run" value of this program is kept as an XDG autostart entry.

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Calyra Orbelin");
const QString kStoredValueKey = QStringLiteral("X-Calyra-Orbelin-Command");

bool isRunKey(const QStringList& parts) {
  const auto run = splitKey(kRunKey);
  if (parts.size() != run->size()) return false;
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (parts[i].compare(run->at(i), Qt::CaseInsensitive) != 0) return false;
  return true;
}

// True when parts names the Run key or one of its ancestors.
bool containsRunKey(const QStringList& parts) {
  const auto run = splitKey(kRunKey);
  if (parts.size() > run->size()) return false;
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (parts[i].compare(run->at(i), Qt::CaseInsensitive) != 0) return false;
  return true;
}

QString autostartFile() {
  QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) dir = QDir::homePath() + QStringLiteral("/.config");
  return dir + QStringLiteral("/autostart/orbelin.desktop");
}

// A command line split into its arguments at blanks outside double quotes. In an Exec=
// line a backslash inside quotes escapes the next character; in a Windows command line
// ("\"C:\\x\\prog.exe\" -f") it is a plain path separator.
QStringList splitArguments(const QString& cmd, bool backslashEscapes) {
  QStringList args;
  QString cur;
  bool inQuote = false;
  bool have = false;
  for (qsizetype i = 0; i < cmd.size(); ++i) {
    const QChar c = cmd[i];
    if (backslashEscapes && inQuote && c == QLatin1Char('\\') && i + 1 < cmd.size()) {
      cur += cmd[++i];
    } else if (c == QLatin1Char('"')) {
      inQuote = !inQuote;
      have = true;
    } else if (c.isSpace() && !inQuote) {
      if (have) args << cur;
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have) args << cur;
  return args;
}

QStringList splitCommandLine(const QString& cmd) { return splitArguments(cmd, false); }

// A string value of a desktop entry.
QString desktopString(const QString& s) {
  QString out;
  for (QChar c : s) {
    if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
    else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
    else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
    else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
    else out += c;
  }
  return out;
}

// Escaping of the Desktop Entry format: each argument quoted, "`$\ escaped inside the
// quotes, "%" doubled; then the string value escapes its backslashes once more.
QString desktopExec(const QString& cmd) {
  QStringList quoted;
  for (const QString& a : splitCommandLine(cmd)) {
    QString q;
    for (QChar c : a) {
      if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
        q += QLatin1Char('\\');
      q += c;
    }
    quoted << QLatin1Char('"') + q + QLatin1Char('"');
  }
  QString exec = quoted.join(QLatin1Char(' '));
  exec.replace(QLatin1Char('%'), QLatin1String("%%"));
  return desktopString(exec);
}

QString desktopUnstring(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
      const QChar e = s[++i];
      if (e == QLatin1Char('s')) out += QLatin1Char(' ');
      else if (e == QLatin1Char('n')) out += QLatin1Char('\n');
      else if (e == QLatin1Char('t')) out += QLatin1Char('\t');
      else if (e == QLatin1Char('r')) out += QLatin1Char('\r');
      else out += e;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Exec= back into a command line with the program path in double quotes.
QString commandFromExec(const QString& exec) {
  QString e = exec;
  e.replace(QLatin1String("%%"), QLatin1String("%"));
  QStringList args = splitArguments(e, true);
  if (args.isEmpty()) return QString();
  QString out = QLatin1Char('"') + args.takeFirst() + QLatin1Char('"');
  for (const QString& a : args) out += QLatin1Char(' ') + (a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
  return out;
}

std::optional<QString> readAutostart() {
  QFile f(autostartFile());
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  QString exec;
  bool inEntry = false;
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString val = line.mid(eq + 1);
    if (key == kStoredValueKey) return desktopUnstring(val);
    if (key == QLatin1String("Exec")) exec = desktopUnstring(val);
  }
  return commandFromExec(exec);
}

bool writeAutostart(const QString& command) {
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Calyra Orbelin\n");
  text += QStringLiteral("Exec=") + desktopExec(command) + QLatin1Char('\n');
  text += QStringLiteral("Icon=" ORBELIN_APP_ID "\n");
  text += QStringLiteral("Terminal=false\nX-GNOME-Autostart-enabled=true\n");
  text += kStoredValueKey + QLatin1Char('=') + desktopString(command) + QLatin1Char('\n');
  return writeFileAtomic(autostartFile(), text.toUtf8());
}

bool removeAutostart() {
  QFile f(autostartFile());
  return !f.exists() || f.remove();
}

// ---- the store -----------------------------------------------------------------------------

struct HiveData {
  Node root;
  QString path;              // current user: the file
  QList<Stamp> stamps;       // per source file
  QStringList sources;
  bool loaded = false;
};

QMutex& storeMutex() {
  static QMutex m;
  return m;
}

HiveData& userHive() {
  static HiveData h;
  return h;
}
HiveData& machineHive() {
  static HiveData h;
  return h;
}

QString userFile() { return userConfigFolder() + QStringLiteral("registry.reg"); }

QStringList machineFiles() {
  // The program folder holds the shipped defaults; the system-wide file overrides them.
  return {programFolder() + QStringLiteral("registry.reg"), QStringLiteral("/etc/xdg/calyra/orbelin/registry.reg")};
}

// False when a file that is there could not be read.
bool loadFiles(HiveData& h, const QStringList& files) {
  h.root = Node();
  h.sources = files;
  h.stamps.clear();
  bool allRead = true;
  for (const QString& f : files) {
    h.stamps << stampOf(f);
    QByteArray bytes;
    if (readFile(f, bytes)) parseInto(&h.root, bytes);
    else if (h.stamps.back().exists) allRead = false;
  }
  h.loaded = true;
  return allRead;
}

// Brings a hive up to date with its files.
HiveData& fresh(Hive hive) {
  HiveData& h = hive == Hive::CurrentUser ? userHive() : machineHive();
  const QStringList files = hive == Hive::CurrentUser ? QStringList{userFile()} : machineFiles();
  bool stale = !h.loaded || files != h.sources;
  for (qsizetype i = 0; !stale && i < files.size(); ++i)
    if (!(stampOf(files[i]) == h.stamps[i])) stale = true;
  if (stale) loadFiles(h, files);
  return h;
}

bool validHive(Hive hive) { return hive == Hive::CurrentUser || hive == Hive::LocalMachine; }

// Removes what interrupted writes left beside the file. The atomic write names its
// temporary file after the file plus "." and six letters or digits (where the file system
// cannot hold an unnamed one); every write runs under the write lock, so while the lock
// is held such a file belongs to a write that never finished.
void removeStaleTemporaries(const QString& file) {
  const QFileInfo info(file);
  const QString prefix = info.fileName() + QLatin1Char('.');
  const QDir dir = info.absoluteDir();
  // Compared by hand rather than by a name filter (a wildcard costs a pattern compiler).
  const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : candidates) {
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) continue;
    const QStringView suffix = QStringView(name).mid(prefix.size());
    const bool generated = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
      return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    if (generated) QFile::remove(dir.filePath(name));
  }
}

// Runs one change of the user's hive under the write lock on freshly read contents and
// stores the result. The change returns false when there is nothing to do or it failed.
template <typename Change>
bool changeUserHive(Change change) {
  const QString file = userFile();
  WriteLock lock(file + QStringLiteral(".lock"));
  if (!lock.ok()) return false;
  HiveData& h = userHive();
  // Writing what could not be read would replace the user's values with nothing.
  if (!loadFiles(h, {file})) return false;
  if (!change(&h.root)) return false;
  removeStaleTemporaries(file);
  if (!writeFileAtomic(file, serialise(&h.root))) {
    h.loaded = false;  // read the file again next time: memory may differ from disk
    return false;
  }
  h.stamps = {stampOf(file)};
  return true;
}

}  // namespace

Registry& Registry::instance() {
  static Registry r;
  return r;
}

bool Registry::keyExists(Hive hive, const QString& key) {
  const auto parts = splitKey(key);
  if (!parts || !validHive(hive)) return false;
  QMutexLocker lock(&storeMutex());
  if (hive == Hive::CurrentUser && isRunKey(*parts) && readAutostart()) return true;
  return findNode(&fresh(hive).root, *parts) != nullptr;
}

std::optional<QString> Registry::value(Hive hive, const QString& key, const QString& name) {
  const auto parts = splitKey(key);
  if (!parts || !validHive(hive)) return std::nullopt;
  QMutexLocker lock(&storeMutex());
  if (hive == Hive::CurrentUser && isRunKey(*parts) && name.compare(kRunValue, Qt::CaseInsensitive) == 0)
    return readAutostart();
  const Node* n = findNode(&fresh(hive).root, *parts);
  if (!n) return std::nullopt;
  const qsizetype i = n->valueIndex(name);
  if (i < 0) return std::nullopt;
  return n->values[i].second;
}

bool Registry::setValue(Hive hive, const QString& key, const QString& name, const QString& data) {
  const auto parts = splitKey(key);
  if (!parts || hive != Hive::CurrentUser) return false;
  QMutexLocker lock(&storeMutex());
  if (isRunKey(*parts) && name.compare(kRunValue, Qt::CaseInsensitive) == 0) {
    if (!writeAutostart(data)) return false;
    // The key itself exists from now on, like the Windows key that holds the value.
    return changeUserHive([&](Node* root) {
      if (findNode(root, *parts)) return true;
      makeNode(root, *parts);
      return true;
    });
  }
  return changeUserHive([&](Node* root) {
    Node* n = makeNode(root, *parts);
    const qsizetype i = n->valueIndex(name);
    if (i >= 0) n->values[i].second = data;  // the stored name keeps its first spelling
    else n->values.append({name, data});
    return true;
  });
}

bool Registry::deleteValue(Hive hive, const QString& key, const QString& name) {
  const auto parts = splitKey(key);
  if (!parts || hive != Hive::CurrentUser) return false;
  QMutexLocker lock(&storeMutex());
  if (isRunKey(*parts) && name.compare(kRunValue, Qt::CaseInsensitive) == 0) {
    if (!readAutostart()) return false;
    return removeAutostart();
  }
  return changeUserHive([&](Node* root) {
    Node* n = findNode(root, *parts);
    if (!n) return false;
    const qsizetype i = n->valueIndex(name);
    if (i < 0) return false;
    n->values.removeAt(i);
    return true;
  });
}

bool Registry::deleteKey(Hive hive, const QString& key) {
  const auto parts = splitKey(key);
  if (!parts || parts->isEmpty() || hive != Hive::CurrentUser) return false;
  QMutexLocker lock(&storeMutex());
  bool removedAutostart = false;
  if (containsRunKey(*parts) && readAutostart()) removedAutostart = removeAutostart();
  const bool removed = changeUserHive([&](Node* root) {
    QStringList parentParts = *parts;
    const QString leaf = parentParts.takeLast();
    Node* parent = findNode(root, parentParts);
    if (!parent) return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
      if ((*it)->name.compare(leaf, Qt::CaseInsensitive) == 0) {
        parent->children.erase(it);
        return true;
      }
    }
    return false;
  });
  return removed || removedAutostart;
}

QStringList Registry::subKeys(Hive hive, const QString& key) {
  QStringList out;
  const auto parts = splitKey(key);
  if (!parts || !validHive(hive)) return out;
  QMutexLocker lock(&storeMutex());
  if (const Node* n = findNode(&fresh(hive).root, *parts))
    for (const auto& c : n->children) out << c->name;
  return out;
}

QList<QPair<QString, QString>> Registry::values(Hive hive, const QString& key) {
  QList<QPair<QString, QString>> out;
  const auto parts = splitKey(key);
  if (!parts || !validHive(hive)) return out;
  QMutexLocker lock(&storeMutex());
  if (const Node* n = findNode(&fresh(hive).root, *parts)) out = n->values;
  if (hive == Hive::CurrentUser && isRunKey(*parts))
    if (const auto run = readAutostart()) out.append({kRunValue, *run});
  return out;
}

void Registry::reload() {
  QMutexLocker lock(&storeMutex());
  userHive().loaded = false;
  machineHive().loaded = false;
}

}  // namespace platform
