#pragma once
// "categor.ini": one line "<colour>=<name>" per category, in list order, CR LF line ends.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace cycalendar::categoryfile {

using Entry = std::pair<QString, qint32>;  // name, colour

// Reads the lines in order; blank lines are skipped. False at the first line whose
// colour is no whole number; the entries before it stay in `entries`. Names are trimmed.
bool decode(const QByteArray& bytes, std::vector<Entry>& entries, qsizetype* failedLine = nullptr);
QByteArray encode(const std::vector<Entry>& entries);

}  // namespace cycalendar::categoryfile
