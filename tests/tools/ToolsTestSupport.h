#pragma once
// Shared by the tools tests: a result window that only records what it was given.
#include <QString>
#include <QStringList>

#include "tools/ResultHost.h"

class RecordingResultHost : public tools::ResultHost {
 public:
  RecordingResultHost() { tools::setResultHost(this); }
  ~RecordingResultHost() override { tools::setResultHost(nullptr); }
  void ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) override {
    shown.append(QStringList{Caption, TermLine, Solution});
  }
  QList<QStringList> shown;
};
