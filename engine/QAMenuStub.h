#pragma once
// Stand-in for the quick-access menu list, until the menu is built.

namespace engine {

// Reads the quick-access menu file at start-up: nothing to read while there is no menu
// that shows the list.
void LoadQAMenu();

}  // namespace engine
