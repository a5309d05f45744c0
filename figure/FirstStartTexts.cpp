/*
 * Assembles the German hint texts from lists of paragraphs, which lines() joins into one string
 * each. The functions only return data: they store nothing and build the texts afresh on each
 * call. The four notes end with the shared RemovalLine, while the appointment text has its own
 * closing sentence because it speaks of an appointment instead of a note.
 */
#include "figure/FirstStartTexts.h"

#include <QStringList>

namespace figure {
namespace {

// The break goes between entries and not after the last one. An empty entry puts two breaks side
// by side, so {"A", "", "B"} shows A, one blank line, then B.
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")); }

// Initialised at namespace scope, so FirstStartHintNotes must not be called from another file's
// static initialiser, where this string might not exist yet. The text quotes the button label
// "Löschen" and has to change with it.
const QString RemovalLine =
    QStringLiteral("(Klicken Sie unten auf \"Löschen\", um diese Hinweisnotiz zu entfernen.)");

}  // namespace

// The first entry of each list serves as the title, so it must stay free of line breaks; the empty
// entry after it sets the body apart. Adjacent literals join without a separator, so the space at
// the end of a piece is needed: without it "die " and "Eingabetaste" would run together.
QVector<HintNote> FirstStartHintNotes() {
  return {
      {QStringLiteral("_Default"),
       lines({QStringLiteral("Möchten Sie eine neue Notiz erstellen?"), QString(),
              QStringLiteral("Geben Sie den Notiztext einfach im Eingabefeld von Calyra Orbelin ein und drücken Sie die "
                             "Eingabetaste. Im erscheinenden Fenster können Sie dann \"Eine Notiz erstellen\" auswählen."),
              QStringLiteral("Tipp: Sollte es vorkommen, dass die Notiz nicht erstellt wird, so wiederholen Sie die "
                             "Aktion, wobei Sie zusätzlich zum Druck der Eingabetaste die Strg-Taste gedrückt halten."),
              QString(), RemovalLine})},
      {QStringLiteral("_Images"),
       lines({QStringLiteral("Möchten Sie der Ablage ein Bild hinzufügen?"), QString(),
              QStringLiteral("Ziehen Sie das Bild einfach (z.B. von einer Website, aus dem Dateimanager oder einem "
                             "Anwendungsprogramm) auf die Calyra Orbelin-Figur und lassen Sie dort die Maustaste los. "
                             "Sie können dann auswählen, ob Sie das Bild in die Ablage kopieren oder eine Verknüpfung "
                             "zur Datei ablegen möchten (Das Erstellen von Verknüpfungen ist nicht mit allen Bildern "
                             "möglich)"),
              QString(), RemovalLine})},
      {QStringLiteral("_Files"),
       lines({QStringLiteral("Möchten Sie der Ablage eine Datei hinzufügen?"), QString(),
              QStringLiteral("Ziehen Sie die Datei einfach (z.B. vom Desktop oder aus dem Dateimanager) auf die Calyra "
                             "Orbelin-Figur und lassen Sie dort die Maustaste los."),
              QString(), RemovalLine})},
      {QStringLiteral("_Links"),
       lines({QStringLiteral("Möchten Sie einen neuen Link erstellen?"), QString(),
              QStringLiteral("Dann haben Sie mehrere Möglichkeiten:"), QString(),
              QStringLiteral("1.) Geben Sie im Eingabefeld von Calyra Orbelin das Wort \"Link\" gefolgt von einem "
                             "Leerzeichen und der Internetadresse ein und drücken Sie dann die Eingabetaste."),
              QString(),
              QStringLiteral("2.) Geben Sie im Eingabefeld von Calyra Orbelin die Internetadresse ein und halten Sie "
                             "dann die Strg-Taste gedrückt, während Sie die Eingabetaste drücken. Klicken Sie im "
                             "erscheinenden Fenster auf die Option \"einen Link erstellen\"."),
              QString(),
              QStringLiteral("3.) Geben Sie im Eingabefeld von Calyra Orbelin die Internetadresse gefolgt von dem Wort "
                             "\"ist\" und einer kurzen Beschreibung ein, also z.B. \"www.example.org ist eine schöne "
                             "Homepage\", und drücken Sie die Eingabetaste."),
              QString(),
              QStringLiteral("HINWEIS: Statt die Internetadresse einzugeben können Sie sie auch einfach aus der "
                             "Adressleiste Ihres Browsers heraus auf die Calyra Orbelin-Figur ziehen."),
              QString(), RemovalLine})},
  };
}

// Starts with "Dann" because it answers the question in the appointment's title; changing one
// means checking the other.
QString FirstStartHintAppointmentNotes() {
  return lines({QStringLiteral("Dann haben Sie zwei einfache Möglichkeiten:"), QString(),
                QStringLiteral("1.) Sie können im Eingabefeld von Calyra Orbelin Ihren Termin eingeben, also z.B. "
                               "\"Morgen 12:00 Mittagessen\" und die Eingabetaste drücken."),
                QString(),
                QStringLiteral("2.) Sie können im Tageskalender auf die Zeitleiste an der linken Seite klicken."),
                QString(),
                QStringLiteral("(Klicken Sie unten auf \"Löschen\", um diesen Hinweistermin zu entfernen.)")});
}

}  // namespace figure
