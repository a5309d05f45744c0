#include "notes/NotesCategoryFile.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Win1252.h"

namespace notes {

namespace {

constexpr int kStrings = 4;  // Text, Link, File, PreviewID
// The record of an empty note: its type 0 and four lengths 0, nothing but NUL bytes.
constexpr qsizetype kEmptyRecord = 4 + 4 * kStrings;
// A damaged file up to this size is searched for the notes after its damage (every place
// in it is tried once); in a larger one the notes before the damage are what is read.
constexpr qsizetype kMaxSearched = 4 * 1024 * 1024;
// A damaged note is mended by one corrected length only within this many bytes.
constexpr qsizetype kMaxMended = 64 * 1024;

void appendLong(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// A text of a UTF-8 file; one that is not valid UTF-8 was written in Windows-1252.
QString utf8OrWin1252(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  if (decoder.hasError()) text = platform::fromWin1252(bytes.data(), bytes.size());
  return text;
}

bool knownType(qint32 type) { return type >= -2 && type <= 2; }

// The kind of a mended note whose type was damaged, told by what it holds.
qint32 typeByContent(const CNote& n) {
  if (n.File.isEmpty()) return 0;
  const bool picture = !n.PreviewID.isEmpty();
  if (n.File.startsWith(u'/')) return picture ? -1 : -2;
  return picture ? 1 : 2;
}

// One note record as the writer writes it: its type and where its four texts lie.
struct Record {
  qint32 type = 0;
  qsizetype start[kStrings] = {};
  qint32 length[kStrings] = {};
  qsizetype end = 0;

  bool holdsText() const { return std::any_of(std::begin(length), std::end(length), [](qint32 l) { return l > 0; }); }
};

// Reads records of a category file's bytes strictly: only what the writer writes counts.
class RecordReader {
 public:
  RecordReader(const QByteArray& bytes, bool utf8) : m_data(bytes.constData()), m_size(bytes.size()), m_utf8(utf8) {
    const char* const end = m_data + m_size;
    static const char zeros[4096] = {};
    for (const char* p = m_data; (p = static_cast<const char*>(std::memchr(p, 0, size_t(end - p))));) {
      const char* q = p;
      // Long runs (a file filled up with zeros) are passed a block at a time.
      while (end - q >= qsizetype(sizeof zeros) && std::memcmp(q, zeros, sizeof zeros) == 0) q += sizeof zeros;
      while (q < end && *q == 0) ++q;
      m_nulRuns.push_back({p - m_data, q - m_data});
      p = q;
    }
  }

  qsizetype size() const { return m_size; }
  bool endMarkerAt(qsizetype pos) const { return pos + 4 == m_size && longAt(pos) == kNotesEndMarker; }
  // How many NUL bytes follow one another from pos on.
  qsizetype nulsAt(qsizetype pos) const {
    const auto it = runAfter(pos);
    return it != m_nulRuns.end() && it->from <= pos ? it->to - pos : 0;
  }

  // The record at pos, false when none the writer writes starts there. With field >= 0
  // that text's length is taken as `length` instead of the file's; with anyType the type
  // is not checked, with anyText not the texts' bytes.
  bool recordAt(qsizetype pos, Record& r, int field = -1, qint32 length = 0, bool anyType = false,
                bool anyText = false) const {
    if (pos < 0 || m_size - pos < 4) return false;
    r.type = longAt(pos);
    if (!anyType && !knownType(r.type)) return false;
    qsizetype p = pos + 4;
    for (int i = 0; i < kStrings; ++i) {
      if (m_size - p < 4) return false;
      const qint32 len = i == field ? length : longAt(p);
      p += 4;
      if (len < 0 || len > m_size - p || (!anyText && hasNul(p, p + len))) return false;
      r.start[i] = p;
      r.length[i] = len;
      p += len;
    }
    r.end = p;
    return true;
  }

  CNotePtr noteOf(const Record& r) const {
    auto note = std::make_shared<CNote>();
    QString* const texts[kStrings] = {&note->Text, &note->Link, &note->File, &note->PreviewID};
    for (int i = 0; i < kStrings; ++i) {
      if (r.length[i] <= 0) continue;
      const QByteArrayView bytes(m_data + r.start[i], r.length[i]);
      *texts[i] = m_utf8 ? utf8OrWin1252(bytes) : platform::fromWin1252(bytes.data(), bytes.size());
      texts[i]->remove(QChar(0));  // only in a mended note
    }
    note->NoteType = knownType(r.type) ? r.type : typeByContent(*note);
    // Names from the file never lead out of the notes folder nor name the store's own files.
    if (note->NoteType > 0 && !note->File.isEmpty() && !IsSafeNoteFileName(note->File)) note->File.clear();
    if (!note->PreviewID.isEmpty() && !IsSafePreviewID(note->PreviewID)) note->PreviewID.clear();
    return note;
  }

 private:
  qint32 longAt(qsizetype pos) const { return qFromLittleEndian<qint32>(m_data + pos); }
  // Bytes from..to-1 that are NUL, one entry for each run of them.
  struct NulRun {
    qsizetype from;
    qsizetype to;
  };
  // The first run that ends after pos.
  std::vector<NulRun>::const_iterator runAfter(qsizetype pos) const {
    return std::upper_bound(m_nulRuns.begin(), m_nulRuns.end(), pos,
                            [](qsizetype p, const NulRun& run) { return p < run.to; });
  }
  bool hasNul(qsizetype from, qsizetype to) const {
    const auto it = runAfter(from);
    return it != m_nulRuns.end() && std::max(it->from, from) < to;
  }

  const char* m_data;
  qsizetype m_size;
  bool m_utf8;
  std::vector<NulRun> m_nulRuns;  // ascending
};

// Reads the writer's records from pos on up to the end marker or the first fault and
// returns where they stop; *lastStart is where the last record read began (-1 when the
// records read last were empty ones that were dropped). NUL bytes that run up to the end
// of the file (one filled up with zeros) are damage, not an empty note every 20 bytes:
// such empty notes are dropped, and a run of them is passed in one step.
qsizetype readRecords(const RecordReader& reader, qsizetype pos, NoteList& notes, qsizetype* lastStart = nullptr) {
  qsizetype empties = 0;
  const auto takeEmpties = [&] {
    const Record empty;
    for (; empties > 0; --empties) notes.append(reader.noteOf(empty));
  };
  Record r;
  while (!reader.endMarkerAt(pos)) {
    if (const qsizetype nuls = reader.nulsAt(pos); nuls >= kEmptyRecord) {
      empties += nuls / kEmptyRecord;
      pos += nuls / kEmptyRecord * kEmptyRecord;
      continue;
    }
    if (!reader.recordAt(pos, r)) break;
    takeEmpties();
    notes.append(reader.noteOf(r));
    if (lastStart) *lastStart = pos;
    pos = r.end;
  }
  if (empties > 0) {
    if (reader.endMarkerAt(pos) || reader.nulsAt(pos) < reader.size() - pos) {
      takeEmpties();
      if (lastStart) *lastStart = pos - kEmptyRecord;
    } else if (lastStart) {
      *lastStart = -1;  // NUL bytes up to the end: no notes
    }
  }
  return pos;
}

// The damaged note that fills From to To exactly, when one wrong length, a wrong type or
// a stray NUL in a text is all that is wrong with it. A corrected length comes first: a
// length raised over the next records takes their NULs into its text, and the note then
// fits in its own place only with its own length.
bool mend(const RecordReader& reader, qsizetype from, qsizetype to, Record& r) {
  if (reader.recordAt(from, r, -1, 0, true) && r.end == to) return true;
  if (to - from > kMaxMended) return false;
  for (int field = 0; field < kStrings; ++field)
    for (qint32 length = 0; length <= to - from; ++length)
      if (reader.recordAt(from, r, field, length) && r.end == to) return true;
  return reader.recordAt(from, r, -1, 0, true, true) && r.end == to;
}

// Where the records the writer wrote begin again after a damage: from each place on, do
// faultless records run up to the end marker? In a file that does not end with the end
// marker (one cut off), up to its end. Every place after From is tried once.
class Runs {
 public:
  Runs(const RecordReader& reader, qsizetype from) : m_reader(reader), m_runs(size_t(reader.size() + 1), 0) {
    const qsizetype size = reader.size();
    m_marked = reader.endMarkerAt(size - 4);
    m_runs[size_t(size)] = m_marked ? 0 : 1;
    for (qsizetype q = size - 1; q > from; --q) {
      Record r;
      m_runs[size_t(q)] = reader.endMarkerAt(q) || (reader.recordAt(q, r) && m_runs[size_t(r.end)]);
    }
  }
  bool at(qsizetype pos) const { return m_runs[size_t(pos)] != 0; }
  // Whether the file ends with the end marker, which the runs then reach.
  bool marked() const { return m_marked; }
  // The first place after pos where they run again with a note that holds something (an
  // empty record is all too easily read into a damage), the end marker or the end.
  qsizetype nextAfter(qsizetype pos) const {
    Record r;
    qsizetype next = pos + 1;
    while (next < m_reader.size() && !m_reader.endMarkerAt(next) &&
           !(at(next) && m_reader.recordAt(next, r) && r.holdsText()))
      ++next;
    return next;
  }

 private:
  const RecordReader& m_reader;
  std::vector<char> m_runs;
  bool m_marked = false;
};

// The writer's records stopped at Pos (the last one read began at LastStart, -1 when
// none was read): appends the notes still readable from there on.
void readAfterDamage(const RecordReader& reader, qsizetype pos, qsizetype lastStart, NoteList& notes) {
  const qsizetype size = reader.size();
  if (size > kMaxSearched) return;
  const Runs runs(reader, lastStart >= 0 ? lastStart : pos);
  // A note whose last length was raised into the next record reads without fault up to
  // the place where the reading stops: when the records run again to the end marker
  // before that place, the last note read is the damaged one.
  if (lastStart >= 0 && runs.marked() && runs.nextAfter(lastStart) < pos) {
    notes.removeLast();
    pos = lastStart;
  }
  Record r;
  while (pos < size && !reader.endMarkerAt(pos)) {
    if (runs.at(pos)) {
      readRecords(reader, pos, notes);
      return;
    }
    const qsizetype next = runs.nextAfter(pos);
    if (mend(reader, pos, next, r)) notes.append(reader.noteOf(r));
    pos = next;
  }
}

}  // namespace

QByteArray EncodeNotes(const NoteList& Notes) {
  bool utf8 = false;
  for (const CNotePtr& n : Notes)
    for (const QString* s : {&n->Text, &n->Link, &n->File, &n->PreviewID})
      if (!platform::fitsWin1252(*s)) utf8 = true;
  QByteArray out;
  appendLong(out, utf8 ? kNotesVersionUtf8 : kNotesVersion);
  for (const CNotePtr& n : Notes) {
    appendLong(out, n->NoteType);
    for (const QString* s : {&n->Text, &n->Link, &n->File, &n->PreviewID}) {
      // No text holds a NUL character; the reader takes one for damage.
      const QString text = s->contains(QChar(0)) ? QString(*s).remove(QChar(0)) : *s;
      const QByteArray b = utf8 ? text.toUtf8() : platform::toWin1252(text);
      appendLong(out, qint32(b.size()));
      out.append(b);
    }
  }
  appendLong(out, kNotesEndMarker);
  return out;
}

NoteList DecodeNotes(const QByteArray& Bytes, bool* Damaged) {
  NoteList notes;
  bool damaged = false;
  const qint32 version = Bytes.size() >= 4 ? qFromLittleEndian<qint32>(Bytes.constData()) : 0;
  if (Bytes.size() < 4 || version == 0) {
    // An empty file is an empty list; a piece of a version, or bytes after a version of
    // 0, are damage.
    if (Damaged) *Damaged = Bytes.size() != 0 && Bytes.size() != 4;
    return notes;
  }
  damaged = version != kNotesVersion && version != kNotesVersionUtf8;
  const RecordReader reader(Bytes, version == kNotesVersionUtf8);
  qsizetype lastStart = -1;
  qsizetype pos = readRecords(reader, 4, notes, &lastStart);
  if (!reader.endMarkerAt(pos)) {
    damaged = true;
    readAfterDamage(reader, pos, lastStart, notes);
  }
  if (Damaged) *Damaged = damaged;
  return notes;
}

}  // namespace notes
