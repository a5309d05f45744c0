// The menu window builds its fixed menus from the one table of the fixed menus
// (engine/FixedMenus.h), which typed input reads as well. Checked here: the frame's title
// row shows the table's title; every table entry becomes a row in table order that runs its
// command, with the icon its entry names drawn (an entry whose icon is missing would leave
// the row bare) and a caption-less entry drawn as a separator line; and no two entries share a
// command or a caption, so a typed caption reaches exactly one entry.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

#include "FindControl.h"
#include "controls/ctlOBList.h"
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
    EXPECT_EQ(testsupport::findControl<QLabel>(&menu, QStringLiteral("lblTitle")), menu.TitleLabel());
    EXPECT_EQ(menu.TitleLabel()->text(), engine::FixedMenuTitle(type));
    EXPECT_FALSE(engine::FixedMenuTitle(type).isEmpty());
    const std::vector<engine::FixedMenuEntry> table = engine::FixedMenu(type);
    const ctlOBList* list = testsupport::findControl<ctlOBList>(&menu, QStringLiteral("List"));
    ASSERT_TRUE(list);
    ASSERT_EQ(size_t(list->ListCount()), table.size());
    for (int i = 1; i <= list->ListCount(); ++i) {
      const engine::FixedMenuEntry& e = table[size_t(i - 1)];
      EXPECT_EQ(list->ItemText(i), e.Caption) << i;
      EXPECT_EQ(list->ItemStringTag(i), e.Command) << i;
      if (e.Caption.isEmpty()) {
        EXPECT_EQ(list->ItemType(i), 3) << i;  // a separator line
      } else {
        EXPECT_NE(list->ItemIcon(i), 0) << i;
        EXPECT_EQ(list->ItemIcon(i), engine::SmallIcon(e.Icon)) << i;
      }
    }
  }
  QSet<QString> commands, captions;
  for (const engine::FixedMenuEntry& e : engine::FixedMenuEntries()) {
    if (e.Caption.isEmpty()) continue;
    EXPECT_FALSE(commands.contains(e.Command)) << e.Command.toStdString();
    EXPECT_FALSE(captions.contains(e.Caption.toLower())) << e.Caption.toStdString();
    commands << e.Command;
    captions << e.Caption.toLower();
  }
}
