#pragma once
// ctlButton: the skinned push button of every dialog. It paints itself from the host
// window's button strip (five 76 × 30 cells: hover, pressed, focused/default, normal,
// hover while focused/default) stretched to its size, with a 16 × 16 icon beside or
// instead of its caption, or a symbol glyph as caption ("\C" close, "\L" "\R" "\T" "\B"
// arrows, "\S" square, "\M" minimize bar). It reports presses through Click and
// ClickDown, can flash green for a moment, and acts as its window's default button
// (Enter) or cancel button (Esc). While it has the keyboard it shows a dotted focus frame.
//
// Down, DaD, Plain and Icon change nothing on screen until the next Draw.
#include <QImage>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <memory>

class ctlButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(bool Default READ Default WRITE setDefault)
  Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)

 public:
  explicit ctlButton(QWidget* parent = nullptr);
  ~ctlButton() override;

  // Pressed look.
  bool Down() const { return down_; }
  void setDown(bool on) { down_ = on; }
  // Drawn as the window's default button.
  bool DaD() const { return daD_; }
  void setDaD(bool on) { daD_ = on; }
  // Drag events are passed on.
  bool CanDrop() const { return canDrop_; }
  void setCanDrop(bool on) { canDrop_ = on; }
  // The normal look shows the container's background.
  bool Plain() const { return plain_; }
  void setPlain(bool on) { plain_ = on; }
  // The owner's mark (result codes, "%%CLOSE%%").
  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  // An icon handle of the icon cache (0 = none); the owner keeps it alive.
  qint64 Icon() const { return icon_; }
  void setIcon(qint64 handle) { icon_ = handle; }
  bool Default() const { return default_; }
  void setDefault(bool on);
  bool Cancel() const { return cancel_; }
  void setCancel(bool on);

  void Draw();
  void ResetFont();
  void FlashGreen();

  // What Draw painted (the surface that repaints show).
  const QImage& Surface() const { return surface_; }
  bool MouseOver() const { return mouseOver_; }
  bool HasFocus() const { return hasFocus_; }
  // The font captions are drawn in: "MS Sans Serif", "Marlett" or "System".
  QString FontName() const { return fontName_; }

  // The colour of the dotted focus frame.
  static QColor FocusFrame() { return QColor(40, 40, 40); }

  // The container's background under a control; empty when it has no container.
  static QImage ContainerBackground(const QWidget* control);

 signals:
  void Click();
  void ClickDown();
  void OLEDragOver(const QMimeData* Data, Qt::DropAction& Effect, Qt::MouseButtons Button,
                   Qt::KeyboardModifiers Shift, QPointF pos);
  void OLEDragDrop(const QMimeData* Data, Qt::DropAction& Effect, Qt::MouseButtons Button,
                   Qt::KeyboardModifiers Shift, QPointF pos);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void tmrOut_Timer();
  void tmrFlash_Timer();
  void hover(const QPoint& pos, Qt::MouseButtons buttons);
  bool inside(const QPointF& p) const;
  void accessKey();

  bool down_ = false;
  bool daD_ = false;
  bool canDrop_ = false;
  bool plain_ = false;
  QString tag_;
  QString caption_;
  qint64 icon_ = 0;
  bool default_ = false;
  bool cancel_ = false;
  bool hasFocus_ = false;
  bool mouseOver_ = false;
  bool mouseHeld_ = false;
  QString fontName_ = QStringLiteral("MS Sans Serif");
  QImage surface_;
  QTimer tmrOut;
  QTimer tmrFlash;
  std::unique_ptr<QShortcut> enterKey_, returnKey_, escapeKey_;
};
