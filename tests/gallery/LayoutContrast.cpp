// The contrast of the text of labels and fields against the ground under it, as the window
// drew it: at least 4.5:1, what the accessibility guidelines ask of normal text. The ground
// is the colour of the middle brightness among the pixels where the text stands (the
// letters take the fewer of them); the text's colour is the one the control writes with,
// and for the program's drop-down, which draws its text itself, the drawn letters' colour.
// A list's rows are measured each in the colour it was drawn with, the selected row against
// its highlight.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "LayoutParts.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace gallery::layout {

namespace {

constexpr double kNeededContrast = 4.5;
// A selected row shows in the desktop's colours of a selection, which its theme chooses (Qt's
// own, white on #308cc6, reach 3.7:1): it must stand out as the guidelines ask of large text
// and of the parts of a control, 3:1. Text in the highlight's own colour has 1:1.
constexpr double kSelectionContrast = 3.0;

// The relative luminance of a colour: its linear red, green and blue, weighted as the eye
// sees them.
double luminance(const QColor& c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// Where a control writes its text (in its own coordinates) and in which colour; an invalid
// colour asks for the colour of the drawn letters.
struct Writing {
  QRect area;
  QColor colour;
};

std::optional<Writing> labelWriting(const QLabel* l) {
  if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) return std::nullopt;
  const QString text =
      Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText
          ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
          : l->text();
  const int m = l->margin();
  const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
  const int flags = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) |
                    (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
  return Writing{l->fontMetrics().boundingRect(room, flags, text), l->palette().color(l->foregroundRole())};
}

std::optional<Writing> lineWriting(const QLineEdit* e) {
  // Selected text shows in the desktop's colours of a selection, which its theme chooses.
  if (e->displayText().isEmpty() || e->hasSelectedText()) return std::nullopt;
  const QRect room = lineTextRect(e);
  const int width = std::min(e->fontMetrics().horizontalAdvance(e->displayText()), room.width());
  const QRect area(room.left(), room.top() + (room.height() - e->fontMetrics().height()) / 2, width,
                   e->fontMetrics().height());
  return Writing{area, e->palette().color(QPalette::Text)};
}

// The first lines of a multi-line text.
std::optional<Writing> boxWriting(const QAbstractScrollArea* box, const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const QRect view = box->viewport()->geometry();
  const QRect area(view.topLeft(), QSize(view.width(), std::min(view.height(), box->fontMetrics().height() * 3)));
  return Writing{area.adjusted(4, 4, -4, 0), box->palette().color(QPalette::Text)};
}

std::optional<Writing> writingOf(const QWidget* w) {
  if (!w->isEnabled()) return std::nullopt;  // inactive controls may be faint
  if (const auto* l = qobject_cast<const QLabel*>(w)) return labelWriting(l);
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return lineWriting(e);
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return boxWriting(t, t->toPlainText());
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) return boxWriting(t, t->toPlainText());
  if (const auto* c = qobject_cast<const ctlOBCombo*>(w)) {
    // While it has the keyboard its text box (a line field) shows the text.
    if (c->txt()->isVisible() || c->Text().trimmed().isEmpty()) return std::nullopt;
    return Writing{c->TextRect(), QColor()};
  }
  return std::nullopt;
}

// Text written in Colour (invalid: the colour of the drawn letters) on Area (a control's
// coordinates) of w: below 4.5:1 against the ground under it in Shot.
QString contrastAt(const QWidget* w, const QRect& Area, const QColor& Colour, const QWidget* Window,
                   const QImage& Shot, double Needed = kNeededContrast) {
  const QRect area = QRect(w->mapTo(Window, Area.topLeft()), Area.size())
                         .intersected(QRect(w->mapTo(Window, QPoint(0, 0)), w->size()))
                         .intersected(Shot.rect());
  if (area.isEmpty()) return {};
  std::vector<std::pair<double, QRgb>> pixels;
  pixels.reserve(size_t(area.width()) * size_t(area.height()));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = Shot.pixel(x, y);
      pixels.emplace_back(luminance(QColor(c)), c);
    }
  std::nth_element(pixels.begin(), pixels.begin() + qsizetype(pixels.size() / 2), pixels.end());
  const auto [groundLuminance, ground] = pixels[pixels.size() / 2];
  QColor text = Colour;
  if (!text.isValid()) {
    const auto ink = std::max_element(pixels.begin(), pixels.end(), [g = groundLuminance](const auto& a, const auto& b) {
      return std::abs(a.first - g) < std::abs(b.first - g);
    });
    text = QColor(ink->second);
  }
  const double ratio = ContrastRatio(text, QColor(ground));
  if (ratio >= Needed) return {};
  return QStringLiteral("text %1 on ground %2 has a contrast of %3:1, needs %4:1")
      .arg(text.name(), QColor(ground).name(), QString::number(ratio, 'f', 1), QString::number(Needed, 'f', 1));
}

}  // namespace

double ContrastRatio(const QColor& A, const QColor& B) {
  const double a = luminance(A), b = luminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString contrastProblem(const QWidget* w, const QWidget* Window, const QImage& Shot) {
  const std::optional<Writing> writing = writingOf(w);
  if (!writing) return {};
  return contrastAt(w, writing->area, writing->colour, Window, Shot);
}

QStringList listContrastProblems(const QWidget* w, const QWidget* Window, const QImage& Shot) {
  const auto* list = qobject_cast<const ctlOBList*>(w);
  if (!list || !list->isEnabled()) return {};
  QStringList problems;
  QList<int> found;
  for (const ctlOBList::DrawnLine& line : list->DrawnLines()) {
    // The selected row too: its text against the highlight under it.
    if (found.contains(line.Item) || line.Text.trimmed().isEmpty()) continue;
    const double needed = line.Item == list->SelectedItem() ? kSelectionContrast : kNeededContrast;
    if (const QString problem = contrastAt(w, line.At, line.Colour, Window, Shot, needed); !problem.isEmpty()) {
      problems << QStringLiteral("%1 row %2 (\"%3\"): %4").arg(nameOf(w)).arg(line.Item).arg(line.Text, problem);
      found << line.Item;
    }
  }
  return problems;
}

}  // namespace gallery::layout
