#pragma once
// The second part of the demo window: combo boxes of every kind (the date field opens
// the date picker), scroll bars, picture views fitted and zoomed, and the HTML view.
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

class ctlOBCombo;
class NewScrollbar;
class CYPicView;
class ctlBrowser;

class ControlsDemoII : public QWidget {
 public:
  explicit ControlsDemoII(QWidget* parent = nullptr);
  // The height the part needs below the first one.
  static constexpr int kHeight = 240;
  // Draws the combo boxes over the window's background (after the window was placed).
  void drawAll();

  QList<ctlOBCombo*> combos() const { return combos_; }
  ctlOBCombo* dateField() const { return date_; }
  QList<QWidget*> areas() const;

 private:
  ctlOBCombo* addCombo(const QString& name, QRect area);
  QList<ctlOBCombo*> combos_;
  ctlOBCombo* date_ = nullptr;
  QList<NewScrollbar*> bars_;
  QList<CYPicView*> pictures_;
  ctlBrowser* browser_ = nullptr;
  QTemporaryDir pages_;
};
