// GIO's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "engine/outside/DesktopApps.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/LibraryFunction.h"
#include "platform/Trace.h"

namespace engine {

namespace {

// GIO, opened when desktop entries are first needed so that a start does not load it and
// what it pulls in. GLib's own functions are taken from the same library handle. All
// functions are found or none is used: without GIO no entry is found and nothing starts.
// GIO's type macros call type functions themselves, so the casts here are plain ones.
struct Gio {
  decltype(&g_free) free = nullptr;
  decltype(&g_strfreev) strfreev = nullptr;
  decltype(&g_list_append) listAppend = nullptr;
  decltype(&g_list_free) listFree = nullptr;
  decltype(&g_list_free_full) listFreeFull = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  decltype(&g_object_ref) objectRef = nullptr;
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_type_check_instance_is_a) instanceIsA = nullptr;
  decltype(&g_desktop_app_info_get_type) desktopAppInfoType = nullptr;
  decltype(&g_desktop_app_info_new_from_filename) newFromFilename = nullptr;
  decltype(&g_desktop_app_info_get_filename) getFilename = nullptr;
  decltype(&g_desktop_app_info_get_locale_string) getLocaleString = nullptr;
  decltype(&g_desktop_app_info_get_string) getString = nullptr;
  decltype(&g_desktop_app_info_get_string_list) getStringList = nullptr;
  decltype(&g_desktop_app_info_get_keywords) getKeywords = nullptr;
  decltype(&g_app_info_get_all) getAll = nullptr;
  decltype(&g_app_info_get_default_for_type) getDefaultForType = nullptr;
  decltype(&g_app_info_should_show) shouldShow = nullptr;
  decltype(&g_app_info_get_id) getId = nullptr;
  decltype(&g_app_info_get_name) getName = nullptr;
  decltype(&g_app_info_get_executable) getExecutable = nullptr;
  decltype(&g_app_info_get_icon) getIcon = nullptr;
  decltype(&g_app_info_launch_uris) launchUris = nullptr;
  decltype(&g_icon_to_string) iconToString = nullptr;
  bool available = false;
};

const Gio& gio() {
  static const Gio lib = [] {
    Gio g;
    QLibrary so(QStringLiteral("gio-2.0"), 0);
    if (!so.load()) return g;
    bool all = true;
    const auto find = [&so, &all](auto& function, const char* name) {
      all = platform::resolveFunction(so, name, function) && all;
    };
    find(g.free, "g_free");
    find(g.strfreev, "g_strfreev");
    find(g.listAppend, "g_list_append");
    find(g.listFree, "g_list_free");
    find(g.listFreeFull, "g_list_free_full");
    find(g.errorFree, "g_error_free");
    find(g.objectRef, "g_object_ref");
    find(g.objectUnref, "g_object_unref");
    find(g.instanceIsA, "g_type_check_instance_is_a");
    find(g.desktopAppInfoType, "g_desktop_app_info_get_type");
    find(g.newFromFilename, "g_desktop_app_info_new_from_filename");
    find(g.getFilename, "g_desktop_app_info_get_filename");
    find(g.getLocaleString, "g_desktop_app_info_get_locale_string");
    find(g.getString, "g_desktop_app_info_get_string");
    find(g.getStringList, "g_desktop_app_info_get_string_list");
    find(g.getKeywords, "g_desktop_app_info_get_keywords");
    find(g.getAll, "g_app_info_get_all");
    find(g.getDefaultForType, "g_app_info_get_default_for_type");
    find(g.shouldShow, "g_app_info_should_show");
    find(g.getId, "g_app_info_get_id");
    find(g.getName, "g_app_info_get_name");
    find(g.getExecutable, "g_app_info_get_executable");
    find(g.getIcon, "g_app_info_get_icon");
    find(g.launchUris, "g_app_info_launch_uris");
    find(g.iconToString, "g_icon_to_string");
    g.available = all;
    // The library stays loaded for the rest of the run: QLibrary does not unload it.
    return g;
  }();
  return lib;
}

struct GObjectDeleter {
  void operator()(gpointer p) const {
    if (p) gio().objectUnref(p);
  }
};
using AppInfoPtr = std::unique_ptr<GDesktopAppInfo, GObjectDeleter>;

GAppInfo* asAppInfo(GDesktopAppInfo* info) { return reinterpret_cast<GAppInfo*>(info); }

// The desktop entry behind an application, null when it is none.
GDesktopAppInfo* asDesktopAppInfo(GAppInfo* app) {
  const Gio& g = gio();
  if (!app || !g.instanceIsA(reinterpret_cast<GTypeInstance*>(app), g.desktopAppInfoType())) return nullptr;
  return reinterpret_cast<GDesktopAppInfo*>(app);
}

// A desktop entry file read, null when it is none or GIO is missing.
AppInfoPtr entryOfFile(const QString& file) {
  if (!gio().available) return nullptr;
  return AppInfoPtr(gio().newFromFilename(QFile::encodeName(file).constData()));
}

QString fromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString takeString(char* s) {
  QString out = fromUtf8(s);
  gio().free(s);
  return out;
}

QStringList takeList(char** list) {
  QStringList out;
  for (char** p = list; p && *p; ++p) out << QString::fromUtf8(*p);
  gio().strfreev(list);
  return out;
}

QStringList constList(const char* const* list) {
  QStringList out;
  for (const char* const* p = list; p && *p; ++p) out << QString::fromUtf8(*p);
  return out;
}

QString normalized(const QString& s) { return s.trimmed().toCaseFolded(); }

// The texts of a key: as localized for the user, plain, and German.
QStringList keyTexts(GDesktopAppInfo* info, const char* key) {
  const Gio& g = gio();
  QStringList out;
  out << takeString(g.getLocaleString(info, key));
  for (const char* suffix : {"", "[de]", "[de_DE]"}) {
    const QByteArray k = QByteArray(key) + suffix;
    out << takeString(g.getString(info, k.constData()));
  }
  return out;
}

QStringList keywordTexts(GDesktopAppInfo* info) {
  QStringList out = constList(gio().getKeywords(info));
  for (const char* key : {"Keywords", "Keywords[de]", "Keywords[de_DE]"})
    out << takeList(gio().getStringList(info, key, nullptr));
  return out;
}

// How well an entry fits a typed name: 1 its name, 2 its generic name, 3 a keyword,
// 4 its file name or program file, 5 one word of its name; 0 not at all.
int rank(GDesktopAppInfo* info, const QString& want) {
  const auto matches = [&want](const QStringList& texts) {
    for (const QString& t : texts)
      if (!t.isEmpty() && normalized(t) == want) return true;
    return false;
  };
  const QStringList names = keyTexts(info, "Name");
  if (matches(names)) return 1;
  if (matches(keyTexts(info, "GenericName"))) return 2;
  if (matches(keywordTexts(info))) return 3;
  QString id = fromUtf8(gio().getId(asAppInfo(info)));
  if (id.endsWith(QStringLiteral(".desktop"))) id.chop(8);
  const QString exe = QFileInfo(fromUtf8(gio().getExecutable(asAppInfo(info)))).fileName();
  if (matches({id, id.section(u'.', -1), exe})) return 4;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& name : names)
    if (matches(name.split(blanks, Qt::SkipEmptyParts))) return 5;
  return 0;
}

// Every entry shown in menus, in a stable order (by entry id); none without GIO.
std::vector<AppInfoPtr> shownEntries() {
  std::vector<AppInfoPtr> out;
  const Gio& g = gio();
  if (!g.available) return out;
  GList* all = g.getAll();
  for (GList* l = all; l; l = l->next) {
    auto* app = static_cast<GAppInfo*>(l->data);
    if (GDesktopAppInfo* entry = asDesktopAppInfo(app); entry && g.shouldShow(app)) {
      g.objectRef(entry);
      out.emplace_back(entry);
    }
  }
  g.listFreeFull(all, g.objectUnref);
  std::stable_sort(out.begin(), out.end(), [&g](const AppInfoPtr& a, const AppInfoPtr& b) {
    return qstrcmp(g.getId(asAppInfo(a.get())), g.getId(asAppInfo(b.get()))) < 0;
  });
  return out;
}

QString fileOf(GDesktopAppInfo* info) { return fromUtf8(gio().getFilename(info)); }

// A typed argument as GIO wants it: an address stays, a file becomes a file address.
QString asUri(const QString& argument) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  if (scheme.match(argument).hasMatch()) return argument;
  return QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

}  // namespace

QString FindDesktopEntry(const QString& Name) {
  const QString want = normalized(Name);
  if (want.isEmpty()) return QString();
  QString best;
  int bestRank = 0;
  for (const AppInfoPtr& info : shownEntries()) {
    const int r = rank(info.get(), want);
    if (r > 0 && (bestRank == 0 || r < bestRank)) {
      bestRank = r;
      best = fileOf(info.get());
    }
  }
  return best;
}

QString DesktopEntryName(const QString& File) {
  const AppInfoPtr info = entryOfFile(File);
  if (!info) return QString();
  return fromUtf8(gio().getName(asAppInfo(info.get())));
}

QStringList DesktopProgramNames() {
  QStringList names;
  for (const AppInfoPtr& app : shownEntries()) {
    const QString exe = QFileInfo(fromUtf8(gio().getExecutable(asAppInfo(app.get())))).fileName();
    const qsizetype dot = exe.lastIndexOf(u'.');
    const QString name = dot > 0 ? exe.left(dot) : exe;
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  return names;
}

QList<DesktopApp> WebBrowserEntries() {
  QList<DesktopApp> out;
  const Gio& g = gio();
  if (!g.available) return out;
  const char* type = "x-scheme-handler/http";
  const auto add = [&out, &g](GAppInfo* app) {
    GDesktopAppInfo* entry = asDesktopAppInfo(app);
    if (!entry) return;
    const QString file = fileOf(entry);
    for (const DesktopApp& known : out)
      if (known.File == file) return;
    GIcon* icon = g.getIcon(app);
    out.append({file, fromUtf8(g.getName(app)), icon ? takeString(g.iconToString(icon)) : QString()});
  };
  if (GAppInfo* def = g.getDefaultForType(type, FALSE)) {
    add(def);
    g.objectUnref(def);
  }
  // The entries are read themselves: GIO's lists by type rest on caches that a desktop
  // without its database tools lacks.
  for (const AppInfoPtr& info : shownEntries()) {
    const QStringList types = takeList(g.getStringList(info.get(), "MimeType", nullptr));
    if (types.contains(QString::fromLatin1(type), Qt::CaseInsensitive)) add(asAppInfo(info.get()));
  }
  return out;
}

bool LaunchDesktopEntry(const QString& File, const QStringList& Arguments) {
  const AppInfoPtr info = entryOfFile(File);
  if (!info) return false;
  const Gio& g = gio();
  QList<QByteArray> uris;
  for (const QString& a : Arguments) uris << asUri(a).toUtf8();
  GList* list = nullptr;
  for (const QByteArray& u : uris) list = g.listAppend(list, const_cast<char*>(u.constData()));
  GError* error = nullptr;
  platform::trace(QStringLiteral("launch"), (QStringList{File} + Arguments).join(u'\t'));
  const gboolean ok = g.launchUris(asAppInfo(info.get()), list, nullptr, &error);
  g.listFree(list);
  if (error) g.errorFree(error);
  return ok;
}

}  // namespace engine
