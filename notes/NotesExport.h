#pragma once
// The export of one category into a new folder: "Notizen.txt" (the note texts),
// "Quellen.txt" (the sources of file notes, left out when there are none) and copies of
// the notes' files. Text files are UTF-8 with CR LF.
#include <QString>
#include <QStringList>

#include "notes/CNotesCategory.h"

namespace notes {

// The name a note's file gets in the export (before it is made unique): names the program
// gave ("_Bitmap.bmp") become "Bild.bmp", "Grafik.emf", "Webtext.htm" or "Datei.<ext>".
QString ExportFileName(const QString& File);

struct ExportResult {
  bool Ok = false;
  QString Folder;       // the new folder
  QString Error;        // German sentence end when Ok is False ("der Ordner ... konnte ...")
  QStringList Skipped;  // files that could not be copied
};

// Exports into a new folder named after the caption inside Target.
ExportResult ExportCategory(const CNotesCategory& Category, const QString& Target);

}  // namespace notes
