// Terms and conversions typed into the running figure (a click opens its input line,
// xdotool types): each shows its value in a result window beside the figure. The program's
// trace tells which window opened with which lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "TestSupport.h"
#include "shell/modRegTools.h"

namespace {

using testsupport::waitFor;

using testsupport::fileText;
using testsupport::outputOf;
using testsupport::programWindow;


}  // namespace

TEST(CalcOnScreen, TypedTermsAndConversionsShowTheirValue) {
  const QString key = QStringLiteral("Software\\Calyra\\Orbelin");
  shell::SaveRegString(key, QStringLiteral("FirstStart"), QStringLiteral("0"));
  shell::SaveRegString(key, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
  const QString trace = testsupport::sandboxDir() + QStringLiteral("/trace-calc");
  QProcess program;
  testsupport::launchProgram(program, trace);
  ASSERT_TRUE(program.waitForStarted(5000));
  const auto xdotool = [](const QStringList& args) { outputOf(QStringLiteral("xdotool"), args); };
  QString window;
  ASSERT_TRUE(waitFor(20000, [&] { return !(window = programWindow(program.processId(), QStringLiteral("124x96"))).isEmpty(); }))
      << "no figure window";
  QThread::msleep(1500);  // the intro ends

  const struct {
    const char* typed;
    const char* shown;  // caption, term line and value of the result window
  } rows[] = {
      {"3*(4+5)", "Der Term hat folgende Lösung:\t3*(4+5) =\t27"},
      {"2,5^2", "Der Term hat folgende Lösung:\t2,5^2 =\t6,25"},
      {"sin(30°)", "Der Term hat folgende Lösung:\tsin(30°) =\t0,5"},
      {"17 % von 250", "Der Term hat folgende Lösung:\t17%*(250) =\t42,5"},
      {"ans/2", "Der Term hat folgende Lösung:\tans/2 =\t21,25"},
      {"5 km in Meilen", "Umrechnungsergebnis:\t5 km =\t3,10685596118667 mi"},
      {"100 Dollar in Euro", "Umrechnungsergebnis:\t100 Dollar =\t93,870271285084 Euro"},
  };
  for (const auto& row : rows) {
    const QString typed = QString::fromUtf8(row.typed);
    const QString expected = QStringLiteral("result\t") + QString::fromUtf8(row.shown);
    // Typed once: keys typed before the line has the keyboard wait for it, none is lost.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("62"),
             QStringLiteral("48"), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(waitFor(5000, [&] { return fileText(trace).contains(QStringLiteral("state opened\tInput")); }))
        << "the click opens no input line";  // (it stays open for the next line)
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const bool arrived = waitFor(8000, [&] { return fileText(trace).contains(QStringLiteral("input\t") + typed + u'\n'); });
    EXPECT_TRUE(arrived) << row.typed << " never reached the input line\n" << fileText(trace).right(1500).toStdString();
    EXPECT_TRUE(waitFor(8000, [&] { return fileText(trace).contains(expected); }))
        << row.typed << "\n" << fileText(trace).right(1500).toStdString();
    QThread::msleep(300);
  }
  EXPECT_TRUE(fileText(trace).contains(QStringLiteral("state opened\tResult")));
  // An operator typed in the result window goes on from the last answer (the amount 100).
  QString result;
  ASSERT_TRUE(waitFor(5000, [&] { return !(result = programWindow(program.processId(), QStringLiteral("303x"))).isEmpty(); }));
  xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), result, QStringLiteral("30"), QStringLiteral("60"),
           QStringLiteral("click"), QStringLiteral("1")});
  QThread::msleep(500);
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("+5")});
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_TRUE(waitFor(8000, [&] { return fileText(trace).contains(QStringLiteral("result\tDer Term hat folgende Lösung:\tAns+5 =\t105")); }))
      << fileText(trace).right(1500).toStdString();
  program.terminate();
  if (!program.waitForFinished(5000)) program.kill();
}
