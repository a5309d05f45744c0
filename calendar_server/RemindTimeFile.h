#pragma once
// "SpRmdTim.ini": line 1 the moment up to which reminders were delivered, then one line
// per postponed reminder, "<when>=<month file>/<ID>", followed by "/<start>" when the
// reminder is of one occurrence of a series (the occurrence's start, so that it is the
// same occurrence once the file is read again). Dates are day counts written with "."
// before the fraction; lines end in CR LF.
#include <QByteArray>
#include <QString>

#include <vector>

namespace cycalendar::remindtimefile {

struct Entry {
  double remindAt = 0;
  qint32 file = 0;
  qint32 id = 0;
  bool hasOccurrence = false;
  double occurrence = 0;  // start of the occurrence of a series
};

struct Content {
  double lastRemindCheck = 0;
  std::vector<Entry> entries;
};

// Reads every line it can: a damaged line is passed over (its number, from 1, goes to
// `damagedLines`) and the result is false. A line 1 that is missing or no date leaves
// lastRemindCheck unset (*hasLastCheck false). A date outside the calendar's range and a
// line longer than any the file holds are damage.
bool decode(const QByteArray& bytes, Content& content, bool* hasLastCheck = nullptr,
            std::vector<qsizetype>* damagedLines = nullptr);
QByteArray encode(const Content& content);

// A day count in the fixed "C" form at full precision (in exponent form when that form
// would be longer than the reader accepts), and back: the "C" form, the
// user's format, or a decimal comma (files of older versions), surrounding blanks allowed.
QString formatNumber(double value);
bool parseNumber(const QString& text, double& value);

}  // namespace cycalendar::remindtimefile
