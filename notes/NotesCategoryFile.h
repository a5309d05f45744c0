#pragma once
// The category file "<Name>.knc" of the notes store, as bytes.
//
// Layout (all numbers 32-bit little-endian signed):
//   version        10000: strings in Windows-1252, one byte per character;
//                  10001: strings in UTF-8 (written only when a text holds characters
//                  that Windows-1252 lacks, so nothing is lost)
//   per note:      type, then Text, Link, File, PreviewID, each as a length and its bytes
//                  (no bytes for a length of 0)
//   end marker     268435455 (0x0FFFFFFF) in the place of the next type, the file's last
//                  four bytes
// An empty file, or one holding just a version of 0, is an empty list. A text of a
// version-10001 file that is not valid UTF-8 is read as Windows-1252.
//
// A file that the writer could not have written is damaged: another version, a type the
// store does not know, a negative length or one past the end, a text holding a NUL byte
// (no text holds one; the writer drops it: the record layout's own numbers do), no end
// marker at the end or bytes after it. The reader then keeps every note it can still
// read: those before the damage, those after it (from the first place on where the
// records run up to the end marker without a fault), and the damaged note itself when one
// wrong length is all that is wrong with it. NUL bytes that run up to the end of a
// damaged file (one filled up with zeros) hold no notes, though they look like empty ones.
#include <QByteArray>
#include <QList>

#include "notes/CNote.h"

namespace notes {

inline constexpr qint32 kNotesVersion = 10000;
inline constexpr qint32 kNotesVersionUtf8 = 10001;
inline constexpr qint32 kNotesEndMarker = 0x0FFFFFFF;

using NoteList = QList<CNotePtr>;

// The file's bytes for a list of notes.
QByteArray EncodeNotes(const NoteList& Notes);
// The notes of a file's bytes (stored file names and preview IDs that would leave the
// notes folder or name the store's own files are dropped from their notes). *Damaged
// tells whether the bytes are damaged (see above).
NoteList DecodeNotes(const QByteArray& Bytes, bool* Damaged = nullptr);

}  // namespace notes
