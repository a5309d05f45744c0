#pragma once
// The task file "tasks.ktf": a version Long, then one record per open task (ID, title,
// notes, project, start, planned end and, from version 10001, the home month and ID of
// its reminder appointment), ended by an ID of 0. Little-endian; texts are a Long
// character count followed by Windows-1252 bytes.
#include <QByteArray>
#include <QString>

#include <vector>

namespace cycalendar::taskfile {

constexpr qint32 kVersion = 10001;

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
// end marker or a count runs past its end); the records read before stay in `records`.
bool decode(const QByteArray& bytes, std::vector<Record>& records);

// The bytes of a task file of the current version holding the records in order.
QByteArray encode(const std::vector<Record>& records);

}  // namespace cycalendar::taskfile
