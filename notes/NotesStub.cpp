/*
 * Answers the notes calls without storing anything: openers report the feature as not available
 * yet, start-up and saving do nothing. InitNotes and AddTextNote have the same signatures as in
 * NotesStore.cpp, so one program must not link both definitions.
 */
#include "notes/NotesStub.h"

#include <QMimeData>

#include "engine/StubAnswer.h"

namespace notes {

bool ShowNotes(const QString&, CNote*) { return engine::AnswerNotAvailableYet(QStringLiteral("die Notizverwaltung")); }
bool ShowNewNoteInput(const QString&, const QString&) {
  return engine::AnswerNotAvailableYet(QStringLiteral("das Anlegen von Notizen"));
}
bool NewNoteOrLink(bool, bool IsLink) {
  return engine::AnswerNotAvailableYet(IsLink ? QStringLiteral("das Anlegen von Links")
                                              : QStringLiteral("das Anlegen von Notizen"));
}

void InitNotes() {}
void SaveChangedNoteCategories() {}
bool AddTextNote(const QString&, const QString&) { return false; }

Qt::DropAction CanAcceptDrop(const QMimeData& Data, Qt::DropActions Offered) {
  // Copy is tried before link: with both allowed, an offer of copy and link gives copy, link alone
  // gives link, and move alone gives IgnoreAction.
  const auto pick = [&](Qt::DropActions allowed) {
    for (Qt::DropAction a : {Qt::CopyAction, Qt::LinkAction})
      if ((allowed & a) && (Offered & a)) return a;
    return Qt::IgnoreAction;
  };
  // Addresses are tested first because a dragged web link often carries text too, and the text
  // rule would refuse linking.
  if (Data.hasUrls()) return pick(Qt::CopyAction | Qt::LinkAction);
  if (Data.hasText() || Data.hasHtml() || Data.hasImage()) return pick(Qt::CopyAction);
  return Qt::IgnoreAction;
}

bool ProcessDrop(const QMimeData&, bool) {
  return engine::AnswerNotAvailableYet(QStringLiteral("das Ablegen von Daten auf der Figur"));
}

}  // namespace notes
