// Saves the category "_Default" of the notes folder given as argument over and over, each
// time with another number of notes, until it is killed. Prints "ready" after the first save.
#include <QCoreApplication>
#include <cstdio>

#include "notes/NotesStore.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  notes::InitNotesIn(QString::fromLocal8Bit(argv[1]));
  const notes::CNotesCategoryPtr category = notes::GetNoteCategory(QStringLiteral("_Default"));
  if (!category) return 1;
  for (int round = 0;; ++round) {
    category->Notes.clear();
    for (int i = 0; i < 200 + round % 300; ++i) {
      auto note = std::make_shared<notes::CNote>();
      note->Text = QStringLiteral("Notiz %1 in Runde %2: ").arg(i).arg(round) + QString(200, u'x');
      category->Notes.append(note);
    }
    category->Changed = true;
    if (!category->Save()) return 1;
    if (round == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
}
