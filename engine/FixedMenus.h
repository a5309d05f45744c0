#pragma once
// The fixed menus of the menu bubble: the settings menu (2), the internet settings menu (3)
// and the notes menu (4), each with its title and its entries in order: the caption the
// menu shows, the name of its icon and the command a click runs ("MouseSettings", "SelBrowser",
// "M4NewNote", …; an empty caption is a separator line). One table for the menu window and
// for typed input: a user who types a caption gets what a click on it opens. Typed, a
// command runs as the action word "menucommand" with the command, which the menus' window
// layer registers (engine/ui/MenuActions.h); the program settings and a new note have
// action words of their own that open the same windows ("showsettings", "makeemptynote").
#include <QString>
#include <QStringList>
#include <vector>

namespace engine {

struct FixedMenuEntry {
  int MenuType = 0;
  QString Caption;
  QString Icon;
  QString Command;
};

// Every entry of the fixed menus, menu by menu, in menu order.
const std::vector<FixedMenuEntry>& FixedMenuEntries();
// The entries of one menu, in order (none for another type).
std::vector<FixedMenuEntry> FixedMenu(int MenuType);
// The entry whose click runs Command; null for a command no fixed menu holds.
const FixedMenuEntry* FindFixedMenuEntry(const QString& Command);
// The title of a fixed menu ("Einstellungen", "Interneteinstellungen", "Was möchten Sie
// tun?"); empty for another type.
QString FixedMenuTitle(int MenuType);
// The action a typed caption runs for a command: the word and its arguments
// ({"menucommand", "MouseSettings"}, {"showsettings"}); empty for a separator.
QStringList TypedMenuAction(const QString& Command);

}  // namespace engine
