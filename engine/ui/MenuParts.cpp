#include "engine/ui/MenuParts.h"

#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace engine {

QFrame* MenuLine(QWidget* Parent, const char* Name, int Top, int Width, const QColor& Colour) {
  auto* line = new QFrame(Parent);
  line->setObjectName(QString::fromLatin1(Name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  QPalette pal = line->palette();
  pal.setColor(QPalette::WindowText, Colour);
  line->setPalette(pal);
  line->setGeometry(0, Top, Width, 1);
  return line;
}

qint64 SmallIcon(const QString& IconRef) {
  if (IconRef.isEmpty() || !shell::SmallIcons) return 0;
  return shell::SmallIcons->GetIcon(IconRef);
}

}  // namespace engine
