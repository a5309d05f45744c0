// GIO's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "engine/outside/DesktopApps.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Trace.h"

namespace engine {

namespace {

struct GObjectDeleter {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
using AppInfoPtr = std::unique_ptr<GDesktopAppInfo, GObjectDeleter>;

QString fromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString takeString(char* s) {
  QString out = fromUtf8(s);
  g_free(s);
  return out;
}

QStringList takeList(char** list) {
  QStringList out;
  for (char** p = list; p && *p; ++p) out << QString::fromUtf8(*p);
  g_strfreev(list);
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
  QStringList out;
  out << takeString(g_desktop_app_info_get_locale_string(info, key));
  for (const char* suffix : {"", "[de]", "[de_DE]"}) {
    const QByteArray k = QByteArray(key) + suffix;
    out << takeString(g_desktop_app_info_get_string(info, k.constData()));
  }
  return out;
}

QStringList keywordTexts(GDesktopAppInfo* info) {
  QStringList out = constList(g_desktop_app_info_get_keywords(info));
  for (const char* key : {"Keywords", "Keywords[de]", "Keywords[de_DE]"})
    out << takeList(g_desktop_app_info_get_string_list(info, key, nullptr));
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
  QString id = fromUtf8(g_app_info_get_id(G_APP_INFO(info)));
  if (id.endsWith(QStringLiteral(".desktop"))) id.chop(8);
  const QString exe = QFileInfo(fromUtf8(g_app_info_get_executable(G_APP_INFO(info)))).fileName();
  if (matches({id, id.section(u'.', -1), exe})) return 4;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& name : names)
    if (matches(name.split(blanks, Qt::SkipEmptyParts))) return 5;
  return 0;
}

// Every entry shown in menus, in a stable order (by entry id).
std::vector<AppInfoPtr> shownEntries() {
  std::vector<AppInfoPtr> out;
  GList* all = g_app_info_get_all();
  for (GList* l = all; l; l = l->next) {
    auto* app = static_cast<GAppInfo*>(l->data);
    if (G_IS_DESKTOP_APP_INFO(app) && g_app_info_should_show(app))
      out.emplace_back(G_DESKTOP_APP_INFO(g_object_ref(app)));
  }
  g_list_free_full(all, g_object_unref);
  std::stable_sort(out.begin(), out.end(), [](const AppInfoPtr& a, const AppInfoPtr& b) {
    return qstrcmp(g_app_info_get_id(G_APP_INFO(a.get())), g_app_info_get_id(G_APP_INFO(b.get()))) < 0;
  });
  return out;
}

QString fileOf(GDesktopAppInfo* info) { return fromUtf8(g_desktop_app_info_get_filename(info)); }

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
  AppInfoPtr info(g_desktop_app_info_new_from_filename(File.toLocal8Bit().constData()));
  if (!info) return QString();
  return fromUtf8(g_app_info_get_name(G_APP_INFO(info.get())));
}

QStringList DesktopProgramNames() {
  QStringList names;
  for (const AppInfoPtr& app : shownEntries()) {
    const QString exe = QFileInfo(fromUtf8(g_app_info_get_executable(G_APP_INFO(app.get())))).fileName();
    const qsizetype dot = exe.lastIndexOf(u'.');
    const QString name = dot > 0 ? exe.left(dot) : exe;
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  return names;
}

QList<DesktopApp> WebBrowserEntries() {
  QList<DesktopApp> out;
  const char* type = "x-scheme-handler/http";
  const auto add = [&out](GAppInfo* app) {
    if (!app || !G_IS_DESKTOP_APP_INFO(app)) return;
    const QString file = fileOf(G_DESKTOP_APP_INFO(app));
    for (const DesktopApp& known : out)
      if (known.File == file) return;
    GIcon* icon = g_app_info_get_icon(app);
    out.append({file, fromUtf8(g_app_info_get_name(app)), icon ? takeString(g_icon_to_string(icon)) : QString()});
  };
  if (GAppInfo* def = g_app_info_get_default_for_type(type, FALSE)) {
    add(def);
    g_object_unref(def);
  }
  // The entries are read themselves: GIO's lists by type rest on caches that a desktop
  // without its database tools lacks.
  for (const AppInfoPtr& info : shownEntries()) {
    const QStringList types = takeList(g_desktop_app_info_get_string_list(info.get(), "MimeType", nullptr));
    if (types.contains(QString::fromLatin1(type), Qt::CaseInsensitive)) add(G_APP_INFO(info.get()));
  }
  return out;
}

bool LaunchDesktopEntry(const QString& File, const QStringList& Arguments) {
  AppInfoPtr info(g_desktop_app_info_new_from_filename(File.toLocal8Bit().constData()));
  if (!info) return false;
  QList<QByteArray> uris;
  for (const QString& a : Arguments) uris << asUri(a).toUtf8();
  GList* list = nullptr;
  for (const QByteArray& u : uris) list = g_list_append(list, const_cast<char*>(u.constData()));
  GError* error = nullptr;
  platform::trace(QStringLiteral("launch"), (QStringList{File} + Arguments).join(u'\t'));
  const gboolean ok = g_app_info_launch_uris(G_APP_INFO(info.get()), list, nullptr, &error);
  g_list_free(list);
  if (error) g_error_free(error);
  return ok;
}

}  // namespace engine
