/*
 * Ties four action words to the functions that show or create notes; registerActions has to run
 * before the words can be used.
 */
#include "notes/NotesActions.h"

#include "engine/ActionRegistry.h"
#include "notes/NotesOpeners.h"

namespace notes {

using engine::ActionCall;
using engine::registerAction;

void registerActions() {
  // The has check comes first, so A(1) is read only when it holds; otherwise the action returns
  // false.
  registerAction(QStringLiteral("shownotes"), [](ActionCall& c) { return c.has(1) && ShowNotes(c.A(1)); });
  registerAction(QStringLiteral("makenote"),
                 [](ActionCall& c) { return c.has(2) && ShowNewNoteInput(c.A(1), c.A(2)); });
  registerAction(QStringLiteral("makeemptynote"), [](ActionCall&) { return NewNoteOrLink(false, false); });
  registerAction(QStringLiteral("makeemptylink"), [](ActionCall&) { return NewNoteOrLink(false, true); });
}

}  // namespace notes
