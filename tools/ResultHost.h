#pragma once
// How the calculator and the conversion show a result: the result window opened as the
// figure state "Result". The window layer implements this and installs itself at start;
// until then (and in tools and tests) a quiet host only writes the trace.
#include <QString>

namespace tools {

class ResultHost {
 public:
  virtual ~ResultHost();
  // Caption "Der Term hat folgende Lösung:" or "Umrechnungsergebnis:", the term line
  // ending in " =" and the solution line, each as the window shows it.
  virtual void ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) = 0;
};

class QuietResultHost : public ResultHost {
 public:
  void ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) override;
};

// The installed host (a QuietResultHost when none was installed).
ResultHost& resultHost();
// Installs a host; nullptr goes back to the quiet one. The caller keeps ownership.
void setResultHost(ResultHost* host);

}  // namespace tools
