// Gallery rows of the notes windows: browser, editor (a text, a picture, a stored file, an
// HTML page, a link to a file), new note, clipboard note, categories, picture viewer, drops.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "Gallery.h"
#include "figure/frmFigure.h"
#include "notes/NotesDrop.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindows.h"
#include "notes/ui/NotesUiWindows.h"

namespace gallery {

namespace {

using notes::CNote;
using notes::CNotePtr;

CNotePtr note(const QString& text, const QString& link = {}) {
  auto n = std::make_shared<CNote>();
  n->Text = text;
  n->Link = link;
  n->Changed = true;
  return n;
}

// A picture note whose picture lies in the notes folder.
CNotePtr pictureNote() {
  const QString name = QStringLiteral("Urlaubsfoto Gardasee.png");
  QImage picture(640, 420, QImage::Format_RGB32);
  picture.fill(QColor(0x4a, 0x8c, 0xc8));
  QPainter p(&picture);
  p.fillRect(0, 260, 640, 160, QColor(0x3c, 0x7a, 0x3c));
  p.setBrush(QColor(0xf5, 0xd0, 0x40));
  p.drawEllipse(480, 40, 90, 90);
  p.end();
  picture.save(notes::NotesPath() + name);
  auto n = note(QStringLiteral("Urlaubsfoto vom Gardasee mit Blick auf Malcesine\r\n\r\nHinzugefügt: 14.12.2026"));
  n->NoteType = 1;
  n->File = name;
  return n;
}

// A file as a drop stores it: in the notes folder (a page saved from the web when Page is
// given), or linked where it lies (Linked).
CNotePtr fileNote(const QString& Name, const QString& Page = {}, bool Linked = false) {
  const QString folder = Linked ? QDir::homePath() + QStringLiteral("/Dokumente/Verträge und Versicherungen/")
                                : notes::NotesPath();
  QDir().mkpath(folder);
  QFile f(folder + Name);
  if (f.open(QIODevice::WriteOnly)) f.write("<html><body>Inhalt</body></html>");
  f.close();
  auto n = note(QFileInfo(Name).completeBaseName(), Page);
  n->NoteType = Linked ? -2 : 2;
  n->File = Linked ? folder + Name : Name;
  return n;
}

// "Notizen" with many notes of every kind: long texts, links and a picture.
notes::CNotesCategoryPtr filledDefaultCategory() {
  const notes::CNotesCategoryPtr c = notes::GetNoteCategory(QStringLiteral("_Default"));
  c->Notes.clear();
  c->Notes << note(QStringLiteral("Einkaufsliste für das Wochenende: Milch, Brot, Eier, Käse, Tomaten, "
                                  "Olivenöl und zwei Flaschen Mineralwasser"))
           << note(QStringLiteral("Zahnarzttermin verschieben"))
           << note(QString(), QStringLiteral("https://www.bundesfinanzministerium.de/Content/DE/Standardartikel/"
                                             "Themen/Steuern/steuererklaerung.html"))
           << pictureNote()
           << note(QStringLiteral("Geburtstagsgeschenk für Großmutter besorgen: Fotobuch mit den schönsten "
                                  "Bildern des Jahres, rechtzeitig bestellen!"))
           << note(QStringLiteral("Rezept Kürbissuppe"), QStringLiteral("https://www.chefkoch.de/rezepte/kuerbissuppe"))
           << note(QStringLiteral("Versicherungsnummer der Haftpflichtversicherung nachschlagen"))
           << note(QStringLiteral("Urlaubsantrag für die Osterferien einreichen"));
  c->Changed = true;
  notes::SaveChangedNoteCategories();
  return c;
}

// The note editor on a note that joins "Notizen" for the row.
void editNote(const CNotePtr& Note) {
  const notes::CNotesCategoryPtr c = filledDefaultCategory();
  c->Notes << Note;
  notes::EditNote(Note, false, false);
}

GalleryWindow row(const char* name, const char* cls, const char* state, std::function<void(GalleryProgram&)> open,
                  QList<Overlap> overlaps = {}) {
  return {QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state), std::move(open),
          std::move(overlaps)};
}

// The note editor as it opens: the keyboard in the note's text. A web address or a file's
// path in the source field may be longer than it.
// Return makes a new line in the note's text, so no button is the default there; Escape
// takes "Schließen". A stored note's "OK" shows after a change; the file buttons show for a
// note with a file, "Betrachten" for a picture.
GalleryWindow noteEditor(const char* name, std::function<void(GalleryProgram&)> open, bool longSource = false,
                         QStringList hidden = {QStringLiteral("cmdOpenFile"), QStringLiteral("btnViewPic")}) {
  GalleryWindow r = row(name, "frmNote", "Note", std::move(open));
  r.FirstField = QStringLiteral("txtNotes");
  if (longSource) r.Cuts = {QStringLiteral("txtLink")};
  return Hiding(Keys(std::move(r), {}, QStringLiteral("cmdCancel")), hidden << QStringLiteral("cmdOK"));
}

GalleryWindow closing(GalleryWindow Row, const char* Cancel = "cmdClose") {
  return Keys(std::move(Row), {}, QString::fromLatin1(Cancel));
}

GalleryWindow typed(const char* name, const char* cls, const char* state, const char* sentence) {
  return row(name, cls, state, [s = QString::fromUtf8(sentence)](GalleryProgram& p) { p.Type(s); });
}

}  // namespace

std::vector<GalleryWindow> NotesWindows() {
  return {
      // Notes with texts longer than their cells.
      Cutting(closing(row("NotesBrowser", "frmNotes", "Notes",
                  [](GalleryProgram& p) {
                    filledDefaultCategory();
                    p.Type(QStringLiteral("notizen"));
                  })),
              {QStringLiteral("List")}),
      // Changed and confirmed, the note opened again shows its changes.
      [] {
        auto held = std::make_shared<CNotePtr>();
        return Reopening(Titled(noteEditor("NoteEditor",
          [held](GalleryProgram&) {
            const notes::CNotesCategoryPtr c = filledDefaultCategory();
            *held = c->Notes[0];
            c->Notes[0]->Text = QStringLiteral(
                "Einkaufsliste für das Wochenende:\r\n- Milch, Brot, Eier und Käse\r\n- Tomaten, Gurken, "
                "Paprika und frische Kräuter vom Wochenmarkt\r\n- Olivenöl, Balsamico-Essig und Meersalz\r\n"
                "- zwei Kästen Mineralwasser und eine Flasche Apfelsaft\r\n- Geschenkpapier und Glückwunschkarte "
                "für den Geburtstag am Sonntag\r\n- Batterien für die Fernbedienung");
            notes::EditNote(c->Notes[0], false, false);
          }), QStringLiteral("Notiz bearbeiten")),
          [held](GalleryProgram&) { notes::EditNote(*held, false, false); });
      }(),
      Titled(noteEditor("NoteEditorPicture",
          [](GalleryProgram&) {
            const notes::CNotesCategoryPtr c = filledDefaultCategory();
            notes::EditNote(c->Notes[3], false, false);
          }, false, {}), QStringLiteral("Bildeigenschaften")),
      noteEditor("NoteEditorFile",
                 [](GalleryProgram&) { editNote(fileNote(QStringLiteral("Angebot Dachsanierung Familie Müller.odt"))); },
                 false, {QStringLiteral("btnViewPic")}),
      noteEditor("NoteEditorHtml",
                 [](GalleryProgram&) {
                   editNote(fileNote(QStringLiteral("Kürbissuppe mit Ingwer und Kokosmilch.html"),
                                     QStringLiteral("https://www.chefkoch.de/rezepte/kuerbissuppe-mit-ingwer.html")));
                 },
                 true, {QStringLiteral("btnViewPic")}),
      noteEditor("NoteEditorFileLink",
                 [](GalleryProgram&) {
                   editNote(fileNote(QStringLiteral("Mietvertrag Wohnung Hauptstraße 123.pdf"), {}, true));
                 },
                 true, {QStringLiteral("btnViewPic")}),
      closing(typed("NewNote", "frmNewNote", "NewNote",
            "notiz Geschenk für die Weihnachtsfeier der Abteilung besorgen und bis Freitag im Sekretariat abgeben")),
      closing(row("NewNoteWithLink", "frmNewNote", "NewNote",
          [](GalleryProgram&) {
            notes::ShowNewNoteInput(QStringLiteral("Steuererklärung: Anleitung zu den Anlagen"),
                                    QStringLiteral("https://www.bundesfinanzministerium.de/Content/DE/Standardartikel/"
                                                   "Themen/Steuern/steuererklaerung-anleitung-anlagen.html"));
          })),
      Keys(row("ClipboardNote", "frmAddNote", "AddNoteFromCB",
          [](GalleryProgram& p) {
            filledDefaultCategory();
            QGuiApplication::clipboard()->setText(QStringLiteral(
                "Protokoll der Besprechung vom Montag: Die Abteilungsleiter vereinbaren, die Inventur auf den "
                "zweiten Januar zu verlegen. Frau Schäfer übernimmt die Abstimmung mit der Buchhaltung."));
            notes::ShowNotes(QStringLiteral("_Default"));
            p.Settle(100);
            notes_ui::ShowClipboardNote();
            // The menu that opens it is gone by now; the figure is in front again.
            p.Figure().activateWindow();
          }),
           QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")),
      closing(row("NotesCategories", "frmNotesCategories2", "NotesCategories",
          [](GalleryProgram&) {
            for (const char* name : {"Rezepte und Küchentipps aus aller Welt", "Steuererklärung und Belege 2026",
                                     "Reiseplanung Sommerurlaub am Gardasee", "Vereinsarbeit Förderverein Grundschule",
                                     "Gartenpflege", "Geschenkideen für Familie und Freunde",
                                     "Handwerker und Hausverwaltung", "Fortbildungen"}) {
              if (notes::FindNoteCategory(QString::fromUtf8(name))) continue;
              auto c = std::make_shared<notes::CNotesCategory>();
              c->Caption = QString::fromUtf8(name);
              c->ChangeName(c->Caption);
            }
            notes_ui::ShowNotesCategories();
          }), "cmdCancel"),
      closing(row("NotePicture", "frmNotePicture", "NotePicture",
          [](GalleryProgram&) {
            const notes::CNotesCategoryPtr c = filledDefaultCategory();
            notes::ShowNotePicture(c->Notes[3], false);
          }), "btnClose"),
      row("DragDropFile", "frmDragDrop", "DragDrop",
          [](GalleryProgram&) {
            const QString file = QDir::homePath() + QStringLiteral("/Angebot Dachsanierung Familie Müller.odt");
            QFile f(file);
            if (f.open(QIODevice::WriteOnly)) f.write("Angebot");
            f.close();
            notes::DropProposal drop;
            drop.Files = {file};
            drop.CanLink = true;
            notes::notesWindows().ShowDragDropDialog(drop);
          }),
      row("DragDropWebAddress", "frmDragDrop", "DragDrop",
          [](GalleryProgram&) {
            notes::DropProposal drop;
            drop.SrcURL = QStringLiteral("https://www.deutsche-digitale-bibliothek.de/newspaper/");
            drop.IsOnlyURL = true;
            drop.CanLink = true;
            notes::notesWindows().ShowDragDropDialog(drop);
          }),
  };
}

}  // namespace gallery
