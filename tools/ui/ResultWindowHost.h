#pragma once
// Shows the results of the calculator and the conversion in result windows (frmResult)
// beside the figure. The program installs one at start (tools::setResultHost).
#include "tools/ResultHost.h"

namespace tools {

class ResultWindowHost : public ResultHost {
 public:
  void ShowResult(const QString& Caption, const QString& TermLine, const QString& Solution) override;
};

}  // namespace tools
