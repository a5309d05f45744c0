#pragma once
// The lines the program writes to its log (Qt's message output) while an object of this
// class lives; the handler before it comes back afterwards.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

class LogLines {
 public:
  LogLines() {
    lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      lines() << text;
    });
  }
  ~LogLines() { qInstallMessageHandler(previous_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  static QStringList& lines() {
    static QStringList l;
    return l;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
