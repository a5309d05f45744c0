#pragma once
// The task file "tasks.ktf": a version Long, then one record per open task (ID, title,
// notes, project, start, planned end and, from version 10001, the home month and ID of
// its reminder appointment), ended by an ID of 0. Little-endian; texts are a Long
// character count followed by Windows-1252 bytes.
//
// Version 10002 is the layout of 10001 with every text in UTF-8 (its count then counts
// bytes), written only when a text holds a character that Windows-1252 lacks. Right after
// its version it holds a barrier, the Longs -1 and 0x7FFFFFFF: a reader of version 10001,
// which does not look at the version, takes them for a record whose title runs past the
// end of the file and so treats the file as damaged (keeping it aside) instead of
// reading UTF-8 as Windows-1252. A version above 10002 is refused.
#include <QByteArray>
#include <QString>

#include <vector>

namespace cycalendar::taskfile {

constexpr qint32 kVersion = 10001;
constexpr qint32 kVersionUtf8 = 10002;

struct Record {
  qint32 id = 0;
  QString title;
  QString notes;
  QString project;
  double start = 0;
  double plannedEnd = 0;
  qint32 reminderFile = 0;  // 0 = no reminder
  qint32 reminderID = 0;
};

// Reads the records of a task file. False when the file is damaged (it ends before its
// end marker, a count runs past its end or a date lies outside the calendar's range) or
// of an unknown version; the records read before stay in `records`.
bool decode(const QByteArray& bytes, std::vector<Record>& records);

// The bytes of a task file holding the records in order: version 10001, or 10002 when a
// text does not fit Windows-1252.
QByteArray encode(const std::vector<Record>& records);

}  // namespace cycalendar::taskfile
