// What a window shows in its states and what it keeps: the title of the state it opened in,
// the layout of each state its buttons open, a list editor's fields that follow the chosen
// row (a change kept with its row, no other row taking it), a pair of dates that keeps its
// order, and the values a confirmed window shows again when it opens once more.
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace gallery {

namespace {

using layout::nameOf;

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool usable(const QWidget* w, const QWidget* Window) { return w && w->isEnabled() && w->isVisibleTo(Window); }

// A field a user types a text into: a line field, a multi-line text, or a drop-down that
// takes typed text (not a date, which the picker fills).
// With Lists false, no drop-down with a list: a text typed there may ask to add it to the list.
QWidget* textFieldOf(QWidget* w, const QWidget* Window, bool Lists = true) {
  if (!usable(w, Window) || w->window() != Window) return nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(w))
    return !line->isReadOnly() && !qobject_cast<ctlOBCombo*>(line->parentWidget()) ? line : nullptr;
  if (auto* combo = qobject_cast<ctlOBCombo*>(w))
    return (!combo->HasList() || (Lists && combo->Editable())) && !combo->IsDate() && !combo->Locked() && !combo->txt()->isReadOnly()
               ? combo
               : nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->isReadOnly() ? nullptr : plain;
  return nullptr;
}

QString textOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* combo = qobject_cast<const ctlOBCombo*>(w)) return combo->Text();
  return {};
}

// A text typed over a field's text, as a user types it, and the field left with Tab.
void typeInto(QWidget* Field, const QString& Text) {
  auto* combo = qobject_cast<ctlOBCombo*>(Field);
  QLineEdit* line = combo ? combo->txt() : qobject_cast<QLineEdit*>(Field);
  Field->setFocus(Qt::TabFocusReason);
  settle();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(Field)) {
    plain->selectAll();
    layout::typeKeys(plain, Text);
    settle();
    return;
  }
  if (!line || !line->isVisible()) return;
  line->selectAll();
  layout::typeKeys(line, Text);
  settle();
}

// What a user sees of a window's values: each text field's text, each box's tick.
struct Values {
  QList<QPair<QString, QString>> shown;

  static Values of(QWidget* Window) {
    Values v;
    for (QWidget* w : Window->findChildren<QWidget*>()) {
      if (QWidget* f = textFieldOf(w, Window, false)) v.shown << qMakePair(nameOf(f), textOf(f));
      if (auto* b = qobject_cast<ctlOBCheckBox*>(w); b && usable(b, Window) && b->window() == Window)
        v.shown << qMakePair(nameOf(b), b->Checked() ? QStringLiteral("ticked") : QStringLiteral("clear"));
    }
    return v;
  }
  QString value(const QString& Name) const {
    for (const auto& [n, v] : shown)
      if (n == Name) return v;
    return {};
  }
};

}  // namespace

QStringList CheckTitle(const QWidget* Window, const GalleryWindow& Row) {
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  if (Row.Title.isEmpty() || !bubble) return {};
  const QString shown = bubble->TitleLabel() ? bubble->TitleLabel()->text() : QString();
  if (shown == Row.Title) return {};
  return {QStringLiteral("the title reads \"%1\", its state wants \"%2\"").arg(shown, Row.Title)};
}

QStringList CheckOpenedStates(QWidget* Window, const GalleryWindow& Row) {
  QStringList problems;
  QPointer<QWidget> window(Window);
  for (const QString& name : Row.Opens) {
    auto* button = Window->findChild<ctlButton*>(name);
    if (!usable(button, Window)) {
      problems << QStringLiteral("no shown, enabled button is named %1").arg(name);
      continue;
    }
    const QString caption = button->Caption();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    if (!window) return problems << QStringLiteral("%1 (\"%2\") closes the window").arg(name, caption);
    for (const QString& p : CheckLayout(Window, Row.Overlaps, Row.Cuts))
      problems << QStringLiteral("after %1 (\"%2\"): %3").arg(name, caption, p);
  }
  return problems;
}

QStringList CheckRowsKeep(QWidget* Window) {
  QStringList problems;
  QPointer<QWidget> window(Window);
  Window->activateWindow();
  settle();
  for (ctlOBList* list : Window->findChildren<ctlOBList*>()) {
    if (!window) break;
    if (!usable(list, Window) || list->window() != Window || !(list->focusPolicy() & Qt::TabFocus) ||
        list->ListCount() < 2)
      continue;
    QList<QWidget*> fields;
    for (QWidget* w : Window->findChildren<QWidget*>())
      if (QWidget* f = textFieldOf(w, Window); f && !list->isAncestorOf(f)) fields << f;
    const auto texts = [&fields] {
      QStringList t;
      for (const QWidget* f : fields) t << textOf(f);
      return t;
    };
    const auto move = [&](Qt::Key Key) {
      list->setFocus(Qt::TabFocusReason);
      settle();
      QTest::keyClick(list, Key);
      settle();
    };
    move(Qt::Key_Home);
    const int first = list->HighlightedItem();
    const QStringList firstTexts = texts();
    move(Qt::Key_Down);
    const int second = list->HighlightedItem();
    const QStringList secondTexts = texts();
    if (first == second) continue;
    // The row's field: the first that shows another text for the other row.
    qsizetype k = 0;
    while (k < fields.size() && firstTexts[k] == secondTexts[k]) ++k;
    if (k == fields.size()) continue;
    QWidget* field = fields[k];
    const QString name = nameOf(field);
    move(Qt::Key_Up);
    const QString changed = QStringLiteral("Geändert für Zeile %1").arg(first);
    typeInto(field, changed);
    move(Qt::Key_Down);
    if (textOf(field) != secondTexts[k])
      problems << QStringLiteral("%1 shows \"%2\" on row %3 of %4 after row %5 was changed, it held \"%6\"")
                      .arg(name, textOf(field))
                      .arg(second)
                      .arg(nameOf(list))
                      .arg(first)
                      .arg(secondTexts[k]);
    move(Qt::Key_Up);
    if (textOf(field) != changed)
      problems << QStringLiteral("%1 shows \"%2\" on row %3 of %4 chosen again, where \"%5\" was typed")
                      .arg(name, textOf(field))
                      .arg(first)
                      .arg(nameOf(list))
                      .arg(changed);
    // The row's text as it was.
    typeInto(field, firstTexts[k]);
    move(Qt::Key_Down);
    move(Qt::Key_Up);
  }
  return problems;
}

QStringList CheckDatePair(QWidget* Window, const GalleryWindow& Row) {
  if (Row.Dates.first.isEmpty()) return {};
  QWidget* start = Window->findChild<QWidget*>(Row.Dates.first);
  QWidget* end = Window->findChild<QWidget*>(Row.Dates.second);
  if (!start || !end) return {QStringLiteral("no date fields are named %1 and %2").arg(Row.Dates.first, Row.Dates.second)};
  const QString format = QStringLiteral("dd.MM.yyyy");
  const QDate from = QDate::fromString(textOf(start), format);
  if (!from.isValid()) return {QStringLiteral("%1 shows no date: \"%2\"").arg(Row.Dates.first, textOf(start))};
  const QString earlier = from.addDays(-3).toString(format);
  Window->activateWindow();
  settle();
  typeInto(end, earlier);
  QTest::keyClick(Window->focusWidget() ? Window->focusWidget() : end, Qt::Key_Tab);
  settle();
  const QDate a = QDate::fromString(textOf(start), format);
  const QDate b = QDate::fromString(textOf(end), format);
  if (a.isValid() && b.isValid() && b >= a) return {};
  return {QStringLiteral("%1 set to %2, before %3 %4, leaves them at %5 and %6")
              .arg(Row.Dates.second, earlier, Row.Dates.first, from.toString(format), textOf(start), textOf(end))};
}

QStringList ChangeValues(QWidget* Window) {
  QStringList changed;
  Window->activateWindow();
  settle();
  int n = 0;
  QList<QPointer<QWidget>> fields;
  for (QWidget* w : Window->findChildren<QWidget*>())
    if (QWidget* f = textFieldOf(w, Window, false)) fields << f;
  for (const QPointer<QWidget>& f : fields)
    if (f && usable(f, Window)) {
      const QString text = QStringLiteral("Geändert %1").arg(++n);
      typeInto(f, text);
      changed << nameOf(f) + QLatin1Char('=') + textOf(f);
    }
  QList<QPointer<ctlOBCheckBox>> boxes;
  for (ctlOBCheckBox* b : Window->findChildren<ctlOBCheckBox*>())
    if (usable(b, Window) && b->window() == Window) boxes << b;
  for (const QPointer<ctlOBCheckBox>& b : boxes) {
    if (!b || !usable(b, Window)) continue;
    // An option: the first of its group not chosen; a check box flipped.
    if (b->OptionBox() && b->Checked()) continue;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->BoxRect().center());
    settle();
    if (b->OptionBox()) {
      // One option of a group is enough.
      for (ctlOBCheckBox* other : b->parentWidget()->findChildren<ctlOBCheckBox*>(Qt::FindDirectChildrenOnly))
        if (other != b && other->OptionBox()) boxes.removeAll(other);
    }
  }
  const Values v = Values::of(Window);
  QStringList all;
  for (const auto& [name, value] : v.shown) all << name + QLatin1Char('=') + value;
  return all;
}

void Confirm(QWidget* Window, const GalleryWindow& Row) {
  // A stored entry's editor shows "OK" once it was changed.
  auto* ok = Window->findChild<ctlButton*>(QStringLiteral("cmdOK"));
  const QString name = usable(ok, Window) ? QStringLiteral("cmdOK") : Row.DefaultButton;
  if (auto* b = Window->findChild<ctlButton*>(name); usable(b, Window)) QTest::mouseClick(b, Qt::LeftButton);
  settle();
}

QStringList CheckValuesShown(QWidget* Window, const QStringList& Expected) {
  const Values v = Values::of(Window);
  QStringList problems;
  for (const QString& e : Expected) {
    const QString name = e.section(QLatin1Char('='), 0, 0);
    const QString value = e.section(QLatin1Char('='), 1);
    const QString shown = v.value(name);
    if (shown != value)
      problems << QStringLiteral("%1 shows \"%2\" when the window opens again, it was confirmed as \"%3\"")
                      .arg(name, shown, value);
  }
  return problems;
}

}  // namespace gallery
