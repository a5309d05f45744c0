/*
 * Splits an icon text into kind, file and number, and joins file and number into such a text
 * again.
 */
#include "shell/IconSpec.h"

#include "shell/modOrbelin.h"

namespace shell {

IconSpec ParseIconSpec(const QString& text) {
  IconSpec spec;
  if (text.isEmpty()) return spec;
  // Tested before the leading dot, so ".txt|2" is Indexed, not FileType.
  if (text.contains(u'|')) {
    QString indexText;
    spec.kind = IconSpec::Kind::Indexed;
    spec.File = SplitAtFirst(text, QStringLiteral("|"), &indexText);
    spec.Index = indexText.toInt(&spec.IndexOk);
    if (!spec.IndexOk) spec.Index = 0;
    return spec;
  }
  spec.kind = text.startsWith(u'.') ? IconSpec::Kind::FileType : IconSpec::Kind::File;
  spec.File = text;
  return spec;
}

QString IconSpecText(const QString& File, int Index, const QString& OwnProgramFile) {
  const QString file = File.trimmed();
  // The program's own file is matched regardless of letter case and left out, giving "|2" for icon
  // 2.
  if (file.isEmpty() || (!OwnProgramFile.isEmpty() && file.compare(OwnProgramFile, Qt::CaseInsensitive) == 0))
    return u'|' + QString::number(Index);
  return File + u'|' + QString::number(Index);
}

}  // namespace shell
