#pragma once
// The action word of the fixed menus' entries: "menucommand" with an entry's command
// ("MouseSettings", "SelBrowser", …; engine/FixedMenus.h) closes the input line and opens
// what a click on that entry opens. Typed captions of the menus run it.
namespace engine {

void registerMenuActions();

}  // namespace engine
