#pragma once
// ctlOBCheckBox: the owner-drawn check box of the dialogs; with OptionBox it draws a round
// option box instead. It paints over a copy of its container's background, so it looks
// transparent on drawn dialog backgrounds. Every assignment to Checked (by the user or by
// code, also of the same value) raises Click. A click or Space flips a check box and
// chooses an option box (a chosen one stays chosen). An option box does nothing to the other
// boxes of its group: the owner keeps a group exclusive in its Click handlers. While it
// has the keyboard a dotted frame goes round its caption.
#include <QFont>
#include <QImage>
#include <QWidget>

class ctlOBCheckBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(bool OptionBox READ OptionBox WRITE setOptionBox)

 public:
  explicit ctlOBCheckBox(QWidget* parent = nullptr);

  bool Checked() const { return checked_; }
  void setChecked(bool on);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  bool OptionBox() const { return option_; }
  void setOptionBox(bool on);

  // Paints the control; owners call it once their window is visible, because the
  // container's background is copied then.
  void Draw();

  bool Pressed() const { return pressed_; }
  bool HasFocus() const { return hasFocus_; }
  const QImage& Surface() const { return surface_; }
  // Where the box is drawn (GlyphWidth square at the glyph row).
  QRect BoxRect() const;
  // Where the dotted focus frame is drawn.
  QRect FocusRect() const;

  // Colours of the parts (the box is drawn in these exactly).
  static QColor PressedFace() { return QColor(200, 204, 255); }
  static QColor FocusFace() { return QColor(255, 255, 255); }
  static QColor Frame() { return QColor(53, 107, 195); }
  static QColor Grey() { return QColor(0x80, 0x80, 0x80); }

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void pressAt(const QPointF& pos, Qt::MouseButtons buttons);
  bool inside(const QPointF& p) const;

  QString caption_;
  QFont TextFont;
  bool hasFocus_ = false;
  int GlyphHeight = 13;
  int GlyphWidth = 13;
  int CaptionHeight = 13;
  bool option_ = false;
  bool pressed_ = false;
  bool checked_ = false;
  QImage surface_;
};
