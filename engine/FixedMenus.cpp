/*
 * Keeps the entries of the fixed menus in one table, which is built once and searched by menu type
 * or by command. Typed input goes from an entry's Command through TypedMenuAction to an action
 * word and its arguments. Titles stand apart from the table, so a new menu type needs a case in
 * FixedMenuTitle as well as its rows.
 */
#include "engine/FixedMenus.h"

namespace engine {

const std::vector<FixedMenuEntry>& FixedMenuEntries() {
  // FindFixedMenuEntry hands out pointers into this vector, so it must stay unchanged once built.
  static const std::vector<FixedMenuEntry> entries = {
      {2, QStringLiteral("Programmeinstellungen"), QStringLiteral("|5"), QStringLiteral("AppSettings")},
      {2, QStringLiteral("Interneteinstellungen"), QStringLiteral("|8"), QStringLiteral("InternetSettings")},
      {2, QStringLiteral("Mauseinstellungen"), QStringLiteral("|19"), QStringLiteral("MouseSettings")},
      {2, QStringLiteral("Kalendereinstellungen"), QStringLiteral("|1"), QStringLiteral("CalSettings")},
      {2, QStringLiteral("Ablagen verwalten"), QStringLiteral("|3"), QStringLiteral("NotesCategories")},
      {2, QStringLiteral("Währungen bearbeiten"), QStringLiteral("|28"), QStringLiteral("CurrSettings")},
      {2, QStringLiteral("Benutzerbefehle bearbeiten"), QStringLiteral("|9"), QStringLiteral("QACommands")},
      {2, QStringLiteral("Schnellzugriffsmenü bearbeiten"), QStringLiteral("|10"), QStringLiteral("QAMenu")},
      {3, QStringLiteral("Browserauswahl"), QStringLiteral("|8"), QStringLiteral("SelBrowser")},
      {3, QStringLiteral("Suchmaschine auswählen"), QStringLiteral("|8"), QStringLiteral("SelSearchEngine")},
      {3, QStringLiteral("Internetlexikon auswählen"), QStringLiteral("|8"), QStringLiteral("SelWebEncy")},
      {4, QStringLiteral("Eine neue Notiz erstellen"), QStringLiteral("|12"), QStringLiteral("M4NewNote")},
      {4, QStringLiteral("Aus der Zwischenablage einfügen..."), QStringLiteral("|29"), QStringLiteral("M4AddFromCB")},
      {4, QString(), QString(), QString()},
      {4, QStringLiteral("Die Ablagen verwalten..."), QStringLiteral("|3"), QStringLiteral("M4Settings")},
  };
  return entries;
}

std::vector<FixedMenuEntry> FixedMenu(int MenuType) {
  // The entries are copied, so a caller can change its list without touching the shared table.
  std::vector<FixedMenuEntry> menu;
  for (const FixedMenuEntry& e : FixedMenuEntries())
    if (e.MenuType == MenuType) menu.push_back(e);
  return menu;
}

const FixedMenuEntry* FindFixedMenuEntry(const QString& Command) {
  // The separator row has an empty Command; without this test an empty search would find that row.
  if (Command.isEmpty()) return nullptr;
  for (const FixedMenuEntry& e : FixedMenuEntries())
    if (e.Command == Command) return &e;
  return nullptr;
}

QString FixedMenuTitle(int MenuType) {
  switch (MenuType) {
    case 2: return QStringLiteral("Einstellungen");
    case 3: return QStringLiteral("Interneteinstellungen");
    case 4: return QStringLiteral("Was möchten Sie tun?");
    default: return QString();
  }
}

QStringList TypedMenuAction(const QString& Command) {
  if (Command.isEmpty()) return {};
  if (Command == u"AppSettings") return {QStringLiteral("showsettings")};
  if (Command == u"M4NewNote") return {QStringLiteral("makeemptynote")};
  // The command is not checked against the table: "SelBrowser" and an unknown word alike become
  // the argument of "menucommand".
  return {QStringLiteral("menucommand"), Command};
}

}  // namespace engine
