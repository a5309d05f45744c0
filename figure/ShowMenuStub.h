#pragma once
// The figure's menu (opened by a right click on the tray icon) is not built yet.
namespace figure {

// Tells the user in German that the menu is not available yet.
void ShowMenu();

}  // namespace figure
