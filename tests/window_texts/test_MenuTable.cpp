// The table of the fixed menus (engine/FixedMenus.h) is what the menu window shows: each
// menu's title and, in order, each entry's caption, icon and the command its click runs,
// separators included. An entry added to the window must join the table, which typed input
// reads.
#include <gtest/gtest.h>

#include "engine/FixedMenus.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/frmOBMenu.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

TEST(MenuTable, TheMenuWindowShowsTheTable) {
  if (!shell::SmallIcons) shell::SmallIcons = std::make_unique<shell::IconCollection>();
  for (int type : {2, 3, 4}) {
    SCOPED_TRACE(type);
    engine::frmOBMenu menu;
    menu.Init(type);
    EXPECT_EQ(menu.lblTitle->text(), engine::FixedMenuTitle(type));
    const std::vector<engine::FixedMenuEntry> table = engine::FixedMenu(type);
    ASSERT_EQ(size_t(menu.List->ListCount), table.size());
    for (int i = 1; i <= menu.List->ListCount; ++i) {
      const engine::FixedMenuEntry& e = table[size_t(i - 1)];
      EXPECT_EQ(menu.List->ItemText(i), e.Caption) << i;
      EXPECT_EQ(menu.List->ItemStringTag(i), e.Command) << i;
      if (!e.Icon.isEmpty()) {
        EXPECT_EQ(menu.List->ItemIcon(i), engine::SmallIcon(e.Icon)) << i;
      }
    }
  }
}
