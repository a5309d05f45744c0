// What a caption says and where it stands: a button draws its caption in its middle (the line
// of its font, ascent and descent, centred up and down and, without an icon, left and
// right), and no caption, label or list row speaks English where the program speaks German.
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <cstdlib>

#include "LayoutParts.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBList.h"

namespace gallery::layout {

namespace {

// A button's caption may stand this far off its middle.
constexpr int kCaptionSlack = 2;

// Where Surface differs from Plain: what the caption added to the button.
QRect inkBetween(const QImage& Surface, const QImage& Plain) {
  if (Surface.size() != Plain.size()) return {};
  QRect ink;
  for (int y = 0; y < Surface.height(); ++y)
    for (int x = 0; x < Surface.width(); ++x)
      if (Surface.pixel(x, y) != Plain.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// Words of an English interface that German captions do not use (words both languages share,
// "Start", "Name", "Info", "April", are left out).
const QSet<QString>& englishWords() {
  static const QSet<QString> words = [] {
    QSet<QString> w;
    for (const char* word :
         {"cancel", "close", "save", "delete", "open", "yes", "apply", "settings", "help", "edit", "new", "remove",
          "add", "back", "next", "previous", "browse", "file", "options", "search", "show", "hide", "error",
          "warning", "today", "tomorrow", "yesterday", "select", "clear", "done", "finish", "reminder", "remind",
          "appointment", "appointments", "task", "tasks", "notes", "calendar", "week", "day", "month", "year",
          "category", "categories", "title", "date", "time", "duration", "repeat", "snooze", "dismiss", "copy",
          "paste", "exit", "quit", "about", "preferences", "change", "choose", "more", "less", "untitled",
          "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "january", "february",
          "march", "may", "june", "july", "october", "december", "all-day", "every", "until", "never"})
      w.insert(QString::fromLatin1(word));
    return w;
  }();
  return words;
}

// The program names, which read the same in every language.
QString withoutNames(QString Text) {
  for (const char* name : {"Calyra Calendar", "Calyra Orbelin", "Calyra", "Orbelin"})
    Text.remove(QString::fromLatin1(name), Qt::CaseInsensitive);
  return Text;
}

QString englishWordIn(const QString& Text) {
  static const QRegularExpression word(QStringLiteral(R"([\p{L}]+(?:-[\p{L}]+)*)"));
  const QString text = withoutNames(Text);
  for (auto m = word.globalMatch(text); m.hasNext();) {
    const QString w = m.next().captured(0);
    if (englishWords().contains(w.toLower())) return w;
  }
  return {};
}

}  // namespace

QString captionPlaceProblem(const QWidget* w) {
  const auto* b = qobject_cast<const ctlButton*>(w);
  const QString caption = b ? b->Caption() : QString();
  if (!b || !b->isVisible() || caption.isEmpty() || caption.startsWith(u'\\') || b->Surface().isNull()) return {};
  // The button as it shows, and once more without its caption: what differs is the caption.
  auto* button = const_cast<ctlButton*>(b);
  const QImage with = button->grab().toImage();
  button->setCaption(QString());
  const QImage without = button->grab().toImage();
  button->setCaption(caption);
  const QRect ink = inkBetween(with, without);
  if (ink.isEmpty()) return QStringLiteral("draws no caption");
  const QFontMetrics fm(b->font());
  QString text = caption;
  text.remove(u'&');
  const QRect tight = fm.tightBoundingRect(text);
  // A caption larger than its button is the text check's finding.
  if (fm.height() > b->height() || fm.horizontalAdvance(text) > b->width()) return {};
  const int lineTop = (b->height() - fm.height()) / 2;
  // Where the letters start (their tops show even where the button cuts their feet).
  const int down = ink.top() - (lineTop + fm.ascent() + tight.top());
  if (std::abs(down) > kCaptionSlack)
    return QStringLiteral("its caption stands %1 px %2 its middle (drawn at %3, its font's line of %4 px in a "
                          "button %5 px high)")
        .arg(std::abs(down))
        .arg(down > 0 ? QStringLiteral("below") : QStringLiteral("above"))
        .arg(rectText(ink))
        .arg(fm.height())
        .arg(b->height());
  if (b->Icon() == 0) {
    const int right = ink.left() - ((b->width() - fm.horizontalAdvance(text)) / 2 + tight.left());
    if (std::abs(right) > kCaptionSlack)
      return QStringLiteral("its caption stands %1 px %2 of its middle (drawn at %3 in a button %4 px wide)")
          .arg(std::abs(right))
          .arg(right > 0 ? QStringLiteral("right") : QStringLiteral("left"))
          .arg(rectText(ink))
          .arg(b->width());
  }
  return {};
}

QString englishProblem(const QWidget* w) {
  QStringList texts;
  if (const auto* b = qobject_cast<const ctlButton*>(w)) {
    if (!b->Caption().startsWith(u'\\')) texts << b->Caption();
    texts << b->toolTip();
  } else if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) {
    texts << c->Caption();
  } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
    texts << (Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text());
  } else if (const auto* list = qobject_cast<const ctlOBList*>(w)) {
    for (int i = 1; i <= list->ListCount(); ++i) texts << list->ItemText(i);
  }
  for (const QString& text : texts) {
    QString plain = text;
    plain.remove(u'&');
    if (const QString word = englishWordIn(plain); !word.isEmpty())
      return QStringLiteral("\"%1\" is English in \"%2\"").arg(word, plain.left(80));
  }
  return {};
}

}  // namespace gallery::layout
