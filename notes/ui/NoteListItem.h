/*
 * Adapts a shared note to the list control's interface by forwarding to it, so a change to the
 * note shows at the next read.
 */
#pragma once
// A note as the list control reads it.
#include "controls/ListSources.h"
#include "notes/CNote.h"

namespace notes_ui {

class NoteListItem : public ListNote {
 public:
  explicit NoteListItem(notes::CNotePtr Note) : note_(std::move(Note)) {}
  QString Text() const override { return note_->Text; }
  QString Link() const override { return note_->Link; }
  qint32 NoteType() const override { return note_->NoteType; }
  qint64 hIcon() const override { return note_->hIcon; }
  void LoadIcon() override { note_->LoadIcon(); }
  const notes::CNotePtr& Note() const { return note_; }

 private:
  // Must not be null, since the getters dereference it unchecked; sharing it keeps the note alive
  // with the item.
  notes::CNotePtr note_;
};

}  // namespace notes_ui
