#pragma once
// A calendar of its own for each test in the sandbox, the delivered command blocks for the
// field parsers, a pinned clock and a figure stand-in that records its bubbles and answers
// questions as told; and the editors' fields worked as a user works them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "TestSupport.h"
#include "UserInput.h"
#include "controls/frmComboList.h"
#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarActions.h"
#include "cycalendar/cycalendar.h"
#include "engine/EngineHost.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"

namespace editortest {

inline platform::Date at(int y, int mo, int d, int h = 0, int mi = 0) {
  return platform::DateSerial(y, mo, d) + platform::TimeSerial(h, mi, 0);
}

inline QString show(platform::Date d) { return platform::FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn")); }

// The window's combo field of that name.
inline ctlOBCombo* combo(const QObject* window, const char* name) {
  return testsupport::findControl<ctlOBCombo>(window, QString::fromLatin1(name));
}

// What the window's combo field or label of that name shows.
inline QString text(const QObject* window, const char* name) {
  if (auto* field = window->findChild<ctlOBCombo*>(QString::fromLatin1(name))) return field->Text();
  if (auto* label = testsupport::findControl<QLabel>(window, QString::fromLatin1(name))) return label->text();
  return QStringLiteral("<none>");
}

// Clicks into the window's field of that name, on the left of its text, and types Text over
// what it shows.
inline void typeInto(const QObject* window, const char* name, const QString& Text) {
  ctlOBCombo* field = combo(window, name);
  if (!field) return;
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
  testsupport::typeOver(field->txt(), Text);
}

// Chooses the entry Text of the window's pick-only field of that name: a click on the field
// opens its list, a click on the entry takes it.
inline void choose(const QObject* window, const char* name, const QString& Text) {
  ctlOBCombo* field = combo(window, name);
  ASSERT_TRUE(field);
  int index = 0;
  for (int i = 1; i <= field->ListCount() && index == 0; ++i)
    if (field->Item(i) == Text) index = i;
  ASSERT_GT(index, 0) << "no entry " << Text.toStdString();
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
  frmComboList* list = field->comboList();
  ASSERT_TRUE(list && list->isVisible()) << "the list of " << name << " did not open";
  auto* rows = list->findChild<ctlOBList*>();
  ASSERT_TRUE(rows);
  testsupport::clickListRow(rows, index);
  EXPECT_FALSE(list->isVisible());
}

// Types into the field and leaves it with Tab; the window must have the keyboard.
inline void enter(const QObject* window, const char* name, const QString& Text) {
  typeInto(window, name, Text);
  if (ctlOBCombo* field = combo(window, name)) QTest::keyClick(field->txt(), Qt::Key_Tab);
}

class RecordingHost : public engine::EngineHost {
 public:
  QStringList texts, titles;
  platform::MsgResult answer = platform::IdOk;
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    texts << Request.Text;
    titles << Request.Title;
    return answer;
  }
  void ShowAlternatives(const QString&, platform::AnswerIcon, const engine::AlternativesList&, const QString&, bool, int,
                        const QString&, bool) override {}
  void ShowWelcome() override {}
  void Minimize() override {}
  void ClockOn() override {}
  void ShowMenu() override {}
  void Quit() override {}
  void StopInput() override {}
  void ShowStopWatch() override {}
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static cycalendar::CalendarMain main;  // start-up of the calendar library, once per process
    (void)main;
    static int counter = 0;
    folder = testsupport::sandboxDir() + QStringLiteral("/kalender-%1").arg(++counter);
    QDir().mkpath(folder);
    calendar = std::make_shared<cycalendar::Calendar>();
    calendar->InitCalendarObject(folder);
    calendar_commands::setCommandsCalendar(calendar);
    calendar_commands::registerActions();
    calendar_commands::SetAppmntRuleCount(0);
    platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
    platform::Clock::setNow(QDateTime(QDate(2027, 1, 6), QTime(10, 0)));
    engine::setEngineHost(&host);
  }
  void TearDown() override {
    engine::setEngineHost(nullptr);
    calendar_commands::setCommandsCalendar(nullptr);
    platform::Clock::reset();
  }

  // A stored appointment, written to its month file.
  cycalendar::AppointmentPtr stored(const QString& title, platform::Date start, platform::Date end,
                                    bool allDay = false) {
    auto apm = calendar->Appointment(start, end, allDay, false);
    apm->setTitle(title);
    apm->AfterDateTimeChange();
    calendar->Save();
    return apm;
  }
  // The bytes of every file of the calendar folder, by name.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) out[name] = f.readAll();
    }
    return out;
  }
  // What a second calendar on the same folder reads from the files in a period:
  // "title start-end" per appointment.
  QStringList readBack(platform::Date from, platform::Date to) const {
    auto other = std::make_shared<cycalendar::Calendar>();
    other->InitCalendarObject(folder);
    cycalendar::DateTimeNormal period;
    period.setStartDateTime(from);
    period.setEndDateTime(to);
    QStringList out;
    const auto found = other->AllAppointmentsInPeriod(period, true, true, false, false, 0, 0);
    for (const auto& a : *found)
      out << a->Title() + u' ' + show(a->DateTime()->StartDateTime()) + u'-' + show(a->DateTime()->EndDateTime());
    return out;
  }

  QString folder;
  cycalendar::CalendarPtr calendar;
  RecordingHost host;
};

}  // namespace editortest
