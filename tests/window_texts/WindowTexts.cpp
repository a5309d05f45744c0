/*
 * Collects the texts of a widget and its descendants into one set, for comparison with names
 * written elsewhere. TextsOf picks the texts by widget class and passes them through Plain, so a
 * name to be looked up must go through Plain as well. Empty results are dropped and repeats merge.
 */
#include "WindowTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>

#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace window_texts {

QString Plain(const QString& Text) {
  QString t = Text;
  // Doubled ampersands are parked as \x01 while the single ones go: "A && &B" ends as "A & B".
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(u'&');
  t.replace(u'\x01', u'&');
  return t.simplified();
}

QSet<QString> TextsOf(const QWidget* Window) {
  QSet<QString> texts;
  const auto add = [&texts](const QString& t) {
    const QString plain = Plain(t);
    if (!plain.isEmpty()) texts.insert(plain);
  };
  QList<const QWidget*> widgets{Window};
  // findChildren searches all levels but leaves out the window itself, which is why the list
  // starts with it.
  for (const QWidget* w : Window->findChildren<const QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    add(w->toolTip());
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
      if (Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText) {
        QTextDocument doc;
        doc.setHtml(l->text());
        add(doc.toPlainText());
        // Plain folds line breaks into blanks, so "One\nTwo" yields "One Two" from the whole text
        // and "One" and "Two" from its lines.
        for (const QString& line : doc.toPlainText().split(u'\n')) add(line);
      } else {
        add(l->text());
        for (const QString& line : l->text().split(u'\n')) add(line);
      }
    } else if (const auto* b = qobject_cast<const ctlButton*>(w)) {
      add(b->Caption());
    } else if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) {
      add(c->Caption());
    } else if (const auto* combo = qobject_cast<const ctlOBCombo*>(w)) {
      add(combo->Text());
      for (int i = 1; i <= combo->ListCount(); ++i) add(combo->Item(i));
    } else if (const auto* list = qobject_cast<const ctlOBList*>(w)) {
      for (int i = 1; i <= list->ListCount(); ++i) add(list->ItemText(i));
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
      add(e->text());
    } else if (const auto* a = qobject_cast<const QAbstractButton*>(w)) {
      add(a->text());
    }
  }
  return texts;
}

}  // namespace window_texts
