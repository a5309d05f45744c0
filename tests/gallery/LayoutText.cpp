// The room the check asks of a control's text: a label holds its text, a button or check box
// its caption, a field its text in the font it draws with, inside its frame, and a list shows
// each row whole.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "LayoutParts.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace gallery::layout {

namespace {

// The room a label's text needs at the label's width.
QString labelProblem(const QLabel* l) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
  const QRect room = l->contentsRect();
  if (l->wordWrap()) {
    const int need = l->heightForWidth(l->width());
    if (need > l->height() + kSlack)
      return QStringLiteral("needs %1 px height, has %2").arg(need).arg(l->height());
    return {};
  }
  const QSize need = l->sizeHint();
  if (need.width() > room.width() + kSlack + l->margin() * 2)
    return QStringLiteral("needs %1 px width, has %2").arg(need.width()).arg(room.width());
  if (need.height() > l->height() + kSlack)
    return QStringLiteral("needs %1 px height, has %2").arg(need.height()).arg(l->height());
  return {};
}

QString captionProblem(const QWidget* w, const QString& caption, int extra) {
  if (caption.isEmpty() || caption.startsWith(u'\\')) return {};
  QString text = caption;
  text.remove(u'&');
  const int need = w->fontMetrics().horizontalAdvance(text) + extra;
  if (need > w->width() + kSlack) return QStringLiteral("caption needs %1 px width, has %2").arg(need).arg(w->width());
  if (w->fontMetrics().height() > w->height() + kSlack)
    return QStringLiteral("caption needs %1 px height, has %2").arg(w->fontMetrics().height()).arg(w->height());
  return {};
}

// The frame a field draws round its text, on each side.
int fieldFrame(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w))
    return e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  if (const auto* f = qobject_cast<const QFrame*>(w)) return f->frameWidth();
  if (qobject_cast<const QComboBox*>(w)) return w->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, w);
  // The program's own fields and lists draw a line of one pixel.
  return 1;
}

bool isField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const ctlOBCombo*>(w) ||
         qobject_cast<const ctlOBList*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w);
}

// Where a field writes its text, in its own coordinates, and the font it writes with.
struct TextBox {
  QRect room;
  QFont font;
  QString text;
};

TextBox textBoxOf(const QWidget* w) {
  if (const auto* c = qobject_cast<const ctlOBCombo*>(w)) {
    // While it has the keyboard a line field of its own shows the text.
    if (c->txt()->isVisible())
      return {lineTextRect(c->txt()).translated(c->txt()->pos()), c->txt()->font(), c->Text()};
    return {c->TextRect(), c->font(), c->Text()};
  }
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return {lineTextRect(e), e->font(), e->displayText()};
  if (const auto* b = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(b);
    option.editable = b->isEditable();
    option.frame = b->hasFrame();
    const QRect room = b->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, b);
    return {room, b->font(), b->currentText()};
  }
  // A list or a multi-line text: a line of its font inside its frame.
  const int frame = fieldFrame(w);
  return {w->rect().adjusted(frame, frame, -frame, -frame), w->font(), QString()};
}

// A field lower than its font and frame cuts its text; a drop-down or line field narrower
// than its text shows it cut or shortened to "…", unless MayCut (a text longer on purpose
// than any field of the window could show).
QString fieldProblem(const QWidget* w, bool MayCut) {
  // The text box a field of the program's own shows while it has the keyboard is part of it.
  if (qobject_cast<const ctlOBCombo*>(w->parentWidget())) return {};
  const TextBox box = textBoxOf(w);
  const QFontMetrics metrics(box.font);
  const int frame = fieldFrame(w);
  const int need = metrics.height() + 2 * frame;
  if (w->height() + kSlack < need) return QStringLiteral("needs %1 px height, has %2").arg(need).arg(w->height());
  if (box.room.height() + kSlack < metrics.height())
    return QStringLiteral("draws its text %1 px high, its font needs %2").arg(box.room.height()).arg(metrics.height());
  if (MayCut || box.text.isEmpty()) return {};
  const int advance = metrics.horizontalAdvance(box.text);
  if (advance > box.room.width() + kSlack)
    return QStringLiteral("text needs %1 px width, has %2").arg(advance).arg(box.room.width());
  return {};
}

}  // namespace

QString nameOf(const QWidget* w) {
  const QString n = w->objectName();
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

QString rectText(const QRect& r) {
  return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString shownText(const QWidget* w) {
  if (const auto* c = qobject_cast<const ctlOBCombo*>(w)) return c->Text();
  if (const auto* b = qobject_cast<const ctlButton*>(w)) return b->Caption();
  if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) return c->Caption();
  return w->property("text").toString();
}

// The width a line edit has for its text: inside its frame and margins, with room for the
// caret behind the last character.
QRect lineTextRect(const QLineEdit* e) {
  QStyleOptionFrame panel;
  panel.initFrom(e);
  panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e).marginsRemoved(e->textMargins());
  return r.adjusted(2, 0, -2 - 1, 0);
}

QStringList listProblems(const QWidget* w, bool MayCut) {
  const auto* list = qobject_cast<const ctlOBList*>(w);
  if (!list || MayCut) return {};
  QStringList problems;
  for (const ctlOBList::DrawnLine& line : list->DrawnLines())
    if (line.Cut)
      problems << QStringLiteral("%1 row %2 (\"%3\"): shortened to \"%4\"")
                      .arg(nameOf(w))
                      .arg(line.Item)
                      .arg(list->ItemText(line.Item), line.Text);
  return problems;
}

QString textProblem(const QWidget* w, bool MayCut) {
  if (isField(w)) return fieldProblem(w, MayCut);
  if (const auto* l = qobject_cast<const QLabel*>(w)) return labelProblem(l);
  if (const auto* b = qobject_cast<const ctlButton*>(w)) return captionProblem(b, b->Caption(), b->Icon() ? 26 : 6);
  if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) return captionProblem(c, c->Caption(), 20);
  return {};
}

}  // namespace gallery::layout
