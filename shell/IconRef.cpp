/*
 * Parses stored icon texts into an IconRef and builds the indexed form back from a file and a
 * number.
 */
#include "shell/IconRef.h"

#include "shell/modOrbelin.h"

namespace shell {

IconRef ParseIconRef(const QString& text) {
  IconRef iconRef;
  if (text.isEmpty()) return iconRef;
  if (text.contains(u'|')) {
    QString indexText;
    iconRef.kind = IconRef::Kind::Indexed;
    iconRef.File = SplitAtFirst(text, QStringLiteral("|"), &indexText);
    // "a.ico|3" gives Index 3; "a.ico|x" gives Index 0 with IndexOk false, which tells it from a
    // real 0.
    iconRef.Index = indexText.toInt(&iconRef.IndexOk);
    if (!iconRef.IndexOk) iconRef.Index = 0;
    return iconRef;
  }
  iconRef.kind = text.startsWith(u'.') ? IconRef::Kind::FileType : IconRef::Kind::File;
  iconRef.File = text;
  return iconRef;
}

QString IconRefText(const QString& File, int Index, const QString& OwnProgramFile) {
  const QString file = File.trimmed();
  if (file.isEmpty() || (!OwnProgramFile.isEmpty() && file.compare(OwnProgramFile, Qt::CaseInsensitive) == 0))
    return u'|' + QString::number(Index);
  // The trimmed copy serves only the comparison; File goes out as passed.
  return File + u'|' + QString::number(Index);
}

}  // namespace shell
