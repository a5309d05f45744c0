#pragma once
// Runs the interpret tool on typed lines with the delivered command files, the clock at Now
// and every question answered yes. Gives, for each input line, the lines the tool printed
// for it (without the "input" line itself), in order.
#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QStringList>

#include "TestSupport.h"

namespace interprettool {

inline QList<QStringList> Run(const QString& Now, const QStringList& Lines) {
  QByteArray input;
  for (const QString& line : Lines) input += line.toUtf8() + '\n';
  QProcess tool;
  tool.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--now"), Now, QStringLiteral("--answer"),
                                              QStringLiteral("yes"), testsupport::sourceDir() + QStringLiteral("/data")});
  EXPECT_TRUE(tool.waitForStarted());
  tool.write(input);
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(240000));
  QList<QStringList> outputs;
  for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n')) {
    if (line.startsWith(QStringLiteral("input\t"))) outputs.append(QStringList());
    else if (!outputs.isEmpty() && !line.isEmpty()) outputs.last() << line;
  }
  return outputs;
}

}  // namespace interprettool
