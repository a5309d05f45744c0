#pragma once
// The calendar library's About window.
#include <QDialog>

class QPushButton;

namespace cycalendar {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QPushButton* Command1 = nullptr;  // "OK"
};

}  // namespace cycalendar
