#include "calendar_views/CalendarViewParts.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "calendar_commands/DateExpr.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/LangSpez.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

namespace {
constexpr int kTitleButtonSize = 23;
}  // namespace

ctlButton* TitleButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  b->setToolTip(tip);
  b->resize(kTitleButtonSize, kTitleButtonSize);
  return b;
}

void PlaceTitleButtons(int ScaleWidth, ctlButton* Up, ctlButton* Back, ctlButton* Fwd, ctlButton* Close) {
  Close->move(ScaleWidth - Close->width() - 23, 10);
  Fwd->move(ScaleWidth - Close->width() - Fwd->width() - 5 - 23, 10);
  Up->move(Up->x(), 10);
  Back->move(Up->x() + Up->width() + 5, 10);
  for (ctlButton* b : {Up, Back, Fwd, Close}) b->Draw();
}

void PaintViewBackground(QWidget* Window, const QRect& Line, int LargeIcon) {
  QImage surface(Window->size(), QImage::Format_ARGB32_Premultiplied);
  const QImage bubble = Window->property("BubbleBackground").value<QImage>();
  surface.fill(Window->palette().color(QPalette::Window));
  QPainter p(&surface);
  if (!bubble.isNull()) p.drawImage(0, 0, bubble);
  p.fillRect(QRect(Line.left(), Line.top(), Line.width(), 1), QColor(53, 107, 195));
  p.end();
  if (LargeIcon > 0) shell::frmEmpty::instance().DrawLgIcon(LargeIcon, surface, 17, 2);
  QPainter out(Window);
  out.drawImage(0, 0, surface);
}

bool OpenViewState(const QString& Code, QWidget* Form, const QImage& Background) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  if (!f->StateLoaded(Code)) f->StartInput(true);
  figure::NewStateArgs args = figure::WindowArgs(Form, false, true);
  args.BubbleBGPic = Background;
  f->NewState(Code, nullptr, args);
  return true;
}

bool OpenEditorState(const QString& Code, QWidget* Form, bool DontClosePrevious, bool NoAnimation) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) {
    delete Form;
    return false;
  }
  figure::NewStateArgs args = figure::WindowArgs(Form, true, false);
  args.DontClosePrevious = DontClosePrevious;
  args.AlsoIfAlreadyExists = true;
  f->NewState(Code, NoAnimation ? nullptr : f->Animations().MessageAnimation, args);
  return true;
}

void CloseOwnState(const QWidget* Form, bool ShowOther) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  // The window's own entry: an index handed out earlier may have moved since.
  const int own = f->States().IndexOfWindow(Form);
  if (own > 0) f->CloseStateByIndex(own, true, ShowOther);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
  QLabel::mouseReleaseEvent(e);
}

ctlOBCombo* TextField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->HasList = false;
  c->setGeometry(geometry);
  return c;
}

ctlOBCombo* DateField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->IsDate = true;
  c->setGeometry(geometry);
  return c;
}

bool CheckDateField(ctlOBCombo* Field, cycalendar::Date& Stored) {
  const QString text = Field->Text();
  if (text.isEmpty()) {
    Field->setText(calendar_commands::FormatDateDMY(Stored));
    return false;
  }
  // An unchanged field keeps its day.
  if (text == calendar_commands::FormatDateDMY(Stored)) return true;
  const cycalendar::Date value = calendar_commands::ParseDateTimeText(text, calendar_commands::KindDate);
  if (value == -1) {
    Field->setText(QString());
    return false;
  }
  Stored = calendar_commands::DateOnly(value);
  return true;
}

void KeepFocus(QWidget* Field) {
  QPointer<QWidget> keep(Field);
  QTimer::singleShot(0, Field, [keep] {
    if (keep && keep->isVisible()) keep->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace calendar_views
