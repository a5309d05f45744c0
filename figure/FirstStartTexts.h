#pragma once
// The hint notes and the hint appointment that the first start leaves for the user.
#include <QString>
#include <QVector>

namespace figure {

struct HintNote {
  QString CategoryID;
  QString Text;  // lines joined with CR LF; the first line is the title
};

// One hint note for each of "_Default", "_Images", "_Files" and "_Links".
QVector<HintNote> FirstStartHintNotes();
// The notes of the hint appointment "Möchten Sie einen neuen Termin erstellen?".
QString FirstStartHintAppointmentNotes();

}  // namespace figure
