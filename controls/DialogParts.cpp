/*
 * Builds the labels, buttons and separator lines of dialogs as children of the given parent, each
 * with an object name by which it can be found. FittedLabel goes through DialogLabel and then
 * corrects the height.
 */
#include "controls/DialogParts.h"

#include <QPalette>

#include "platform/ui/Fonts.h"

QFont DialogBoldFont() { return platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true); }

QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool wrap) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(wrap);
  l->setText(text);
  l->setGeometry(geometry);
  return l;
}

QLabel* FittedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
  QLabel* l = DialogLabel(parent, name, text, QRect(x, y, width, 0));
  // heightForWidth gives -1 for a widget whose height does not depend on its width; the size hint
  // serves then.
  const int h = l->heightForWidth(width);
  l->resize(width, h > 0 ? h : l->sizeHint().height());
  return l;
}

ctlButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  b->setGeometry(geometry);
  return b;
}

QFrame* SeparatorLine(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  // A plain frame line is drawn in the WindowText colour.
  if (colour.isValid()) {
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, colour);
    line->setPalette(pal);
  }
  // The default QRect() is invalid and leaves the placing to the caller, as FollowUpBody does.
  if (geometry.isValid()) line->setGeometry(geometry);
  return line;
}
