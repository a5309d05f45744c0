#include "notes/NotesStub.h"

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

}  // namespace notes
