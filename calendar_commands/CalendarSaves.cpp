#include "calendar_commands/CalendarSaves.h"

#include <exception>

#include "cycalendar/Calendar.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"

namespace calendar_commands {

namespace {

// What went wrong, in brackets to follow the sentence's subject ("" when nothing is known).
QString reason(const std::exception& e) {
  QString text = QString::fromUtf8(e.what()).trimmed();
  while (text.endsWith(u'.')) text.chop(1);
  return text.isEmpty() ? QString() : QStringLiteral(" (") + text + u')';
}

}  // namespace

void TellSaveFailure(const QString& Text) {
  if (platform::endSavesRunning()) {
    // No one is asked any more: the display may be gone.
    platform::logMessage(Text);
    return;
  }
  engine::ShowApologyWarning(Text);
}

bool SavePostponedReminders(cycalendar::Calendar& Calendar) {
  bool saved = false;
  QString why;
  try {
    saved = Calendar.SaveSpecialRemindTimes();
  } catch (const std::exception& e) {
    // Written or not, the other instances were not told: they would write their own list
    // over it. It counts as not saved; the next write tells them.
    saved = false;
    why = reason(e);
  }
  if (!saved)
    TellSaveFailure(QStringLiteral("die verschobenen Erinnerungen konnten nicht gespeichert werden") + why +
                    QStringLiteral(". Sie gelten trotzdem, solange das Programm läuft, und ich versuche das "
                                   "Speichern später noch einmal."));
  return saved;
}

void SaveCalendar(cycalendar::Calendar& Calendar) {
  try {
    Calendar.Save();
  } catch (const std::exception& e) {
    // Every month and the task list keep their change marks until written.
    TellSaveFailure(QStringLiteral("der Kalender konnte nicht vollständig gespeichert werden") + reason(e) +
                    QStringLiteral(". Ich versuche es beim nächsten Speichern noch einmal."));
  }
}

void ReleaseCalendar(cycalendar::Calendar& Calendar) {
  try {
    Calendar.Release();
  } catch (const std::exception& e) {
    TellSaveFailure(QStringLiteral("der Kalender konnte nicht vollständig gespeichert werden") + reason(e) + u'.');
  }
}

}  // namespace calendar_commands
