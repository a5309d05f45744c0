/*
 * Guards the shell's icon cache so that menus can ask before it exists.
 */
#include "engine/ui/MenuParts.h"

#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace engine {

qint64 SmallIcon(const QString& IconRef) {
  if (IconRef.isEmpty() || !shell::SmallIcons) return 0;
  return shell::SmallIcons->GetIcon(IconRef);
}

}  // namespace engine
