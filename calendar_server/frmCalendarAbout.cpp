/*
 * Builds the About window around a single OK button and shows it as a modal dialog on behalf of
 * the calendar.
 */
#include "calendar_server/frmCalendarAbout.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace cycalendar {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Info über Calyra Calendar"));
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(Command1, 0, Qt::AlignCenter);
  resize(240, 120);
  // Accepting ends the exec() in ShowAbout.
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace cycalendar

#include "cycalendar/Calendar.h"

namespace cycalendar {

void Calendar::ShowAbout() {
  // Can live on the stack because exec() returns only once the window is closed.
  frmAbout about;
  about.exec();
}

}  // namespace cycalendar
