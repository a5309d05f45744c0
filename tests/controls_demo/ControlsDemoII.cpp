/*
 * Fills the lower strip of the demo with eight combo boxes, two scroll bars, two views of one
 * painted picture and an HTML view with two small pages. The constructor does all the setup and
 * keeps the controls in member lists, which areas() later joins into one list. The pages are
 * written to a folder held by the object before the browser is sent to the first of them. drawAll
 * redraws the combo boxes and picture views only.
 */
#include "ControlsDemoII.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "controls/CYPicView.h"
#include "controls/NewScrollbar.h"
#include "controls/ctlBrowser.h"
#include "controls/ctlOBCombo.h"
#include "platform/ui/Fonts.h"

namespace {

QLabel* caption(QWidget* parent, const QString& text, QRect area) {
  auto* label = new QLabel(text, parent);
  label->setFont(platform::dialogFont());
  label->setGeometry(area);
  return label;
}

// A sample picture: a sky gradient with a sun and a hill.
QImage landscape() {
  QImage img(320, 220, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 220);
  sky.setColorAt(0, QColor(90, 150, 230));
  sky.setColorAt(1, QColor(220, 235, 250));
  p.fillRect(img.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(250, 210, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(250, 60), 30, 30);
  p.setBrush(QColor(90, 160, 80));
  // The ellipse is centred below the picture: 300 - 130 puts its top at y = 170, so just the upper
  // cap shows as a hill in the last 50 rows.
  p.drawEllipse(QPointF(120, 300), 220, 130);
  return img;
}

// Replaces an existing file of that name. If the file can't be opened, nothing is written and the
// caller isn't told.
void writePage(const QString& file, const QString& html) {
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write(html.toUtf8());
}

}  // namespace

ControlsDemoII::ControlsDemoII(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ControlsII"));

  // Combo boxes, two columns of four.
  caption(this, QStringLiteral("Eingabefelder"), QRect(10, 0, 300, 16));
  ctlOBCombo* text = addCombo(QStringLiteral("cmbText"), QRect(10, 20, 150, 21));
  text->setHasList(false);
  text->setText(QStringLiteral("Einkaufen gehen"));

  ctlOBCombo* list = addCombo(QStringLiteral("cmbList"), QRect(10, 50, 150, 21));
  for (const char* t : {"Besprechung", "Geburtstag", "Urlaub", "Arzttermin"}) list->Add(QString::fromUtf8(t));
  list->setText(QStringLiteral("Urlaub"));

  ctlOBCombo* pick = addCombo(QStringLiteral("cmbPick"), QRect(10, 80, 150, 21));
  pick->setEditable(false);
  for (const char* t : {"Täglich", "Wöchentlich", "Monatlich", "Jährlich"}) pick->Add(QString::fromUtf8(t));
  pick->setSelectedItem(2);

  date_ = addCombo(QStringLiteral("cmbDate"), QRect(10, 110, 150, 21));
  date_->setIsDate(true);
  // The text must have the same dd.MM.yyyy form that the two handlers below read and write.
  date_->setText(QDate(2025, 6, 18).toString(QStringLiteral("dd.MM.yyyy")));
  // The day, month and year come by reference, so the handler can choose the date the picker opens
  // with, here 18, 6 and 2025. Text that is no valid date leaves them as they came.
  connect(date_, &ctlOBCombo::BeforeDTPickerShow, this, [this](int& d, int& m, int& y) {
    const QDate shown = QDate::fromString(date_->Text(), QStringLiteral("dd.MM.yyyy"));
    if (!shown.isValid()) return;
    d = shown.day();
    m = shown.month();
    y = shown.year();
  });
  connect(date_, &ctlOBCombo::AfterDTPickerShow, this, [this](int d, int m, int y) {
    // The signal delivers day, month, year but QDate takes year, month, day. Writing the same
    // format lets the next opening read the picked date back.
    date_->setText(QDate(y, m, d).toString(QStringLiteral("dd.MM.yyyy")));
  });

  ctlOBCombo* mask = addCombo(QStringLiteral("cmbMask"), QRect(170, 20, 150, 21));
  mask->setHasList(false);
  mask->setFormularStyle(true);
  mask->setText(QStringLiteral("__.__.____"));

  ctlOBCombo* colours = addCombo(QStringLiteral("cmbColour"), QRect(170, 50, 150, 21));
  colours->setUseColors(true);
  colours->setEditable(false);
  // The names and colour numbers match the first three entries of the colour mark list in the
  // upper part.
  colours->Add(QStringLiteral("Beruflich"), 0xC06020);
  colours->Add(QStringLiteral("Privat"), 0x30A030);
  colours->Add(QStringLiteral("Geburtstag"), 0x2020D0);
  colours->setSelectedItem(2);

  ctlOBCombo* dots = addCombo(QStringLiteral("cmbDots"), QRect(170, 80, 150, 21));
  dots->setHasList(false);
  dots->setHas3Dots(true);
  dots->setText(QStringLiteral("/home/notizen"));

  ctlOBCombo* off = addCombo(QStringLiteral("cmbOff"), QRect(170, 110, 150, 21));
  off->Add(QStringLiteral("Gesperrt"));
  off->setSelectedItem(1);
  off->setEnabled(false);

  // Scroll bars.
  caption(this, QStringLiteral("Bildlaufleisten"), QRect(10, 140, 200, 16));
  auto* hBar = new NewScrollbar(this);
  hBar->setObjectName(QStringLiteral("hsbDemo"));
  hBar->setOrientation(1);
  hBar->setGeometry(10, 160, 220, 17);
  // With the default range of 0 to 100 the thumb takes 20/120 of the track. Two arrows of 18
  // pixels leave 184 of the 220, so it is about 31 pixels long.
  hBar->setLargeChange(20);
  hBar->setValue(30);
  auto* vBar = new NewScrollbar(this);
  vBar->setObjectName(QStringLiteral("vsbDemo"));
  vBar->setGeometry(240, 140, 17, 95);
  vBar->setLargeChange(50);
  vBar->setValue(70);
  bars_ << hBar << vBar;

  // Picture views: fitted and zoomed in with both bars.
  caption(this, QStringLiteral("Bildansicht"), QRect(340, 0, 200, 16));
  const QImage picture = landscape();
  for (int i = 0; i < 2; ++i) {
    auto* view = new CYPicView(this);
    view->setObjectName(i == 0 ? QStringLiteral("picFit") : QStringLiteral("picZoom"));
    view->setGeometry(340 + i * 200, 20, 190, 140);
    view->SetPicture(picture);
    // The second view turns fitting off and shows the picture at full size. Its 320 by 220 pixels
    // exceed the 190 by 140 view in both directions, which is what calls for both bars.
    if (i == 1) {
      view->setAdjSize(false);
      view->setZoomFactor(1.0);
      view->DestResize();
    }
    pictures_ << view;
  }

  // HTML view with a local page.
  caption(this, QStringLiteral("HTML-Ansicht"), QRect(740, 0, 200, 16));
  writePage(pages_.filePath(QStringLiteral("start.htm")),
            QStringLiteral("<html><head><title>Hilfe</title></head><body>"
                           "<h3>Willkommen</h3><p>Tippen Sie einen Satz wie <b>Morgen 12:00 Mittagessen</b> "
                           "in die Eingabezeile.</p><p><a href='termine.htm'>Termine anlegen</a></p></body></html>"));
  writePage(pages_.filePath(QStringLiteral("termine.htm")),
            QStringLiteral("<html><head><title>Termine</title></head><body><p>Termine …</p></body></html>"));
  browser_ = new ctlBrowser(this);
  browser_->setObjectName(QStringLiteral("ctlHelp"));
  browser_->setGeometry(740, 20, 210, 140);
  browser_->setLocalFolder(pages_.path());
  // The address ends in the name of the first page written above. The page and the local folder
  // must both be in place before this call.
  browser_->Navigate(QStringLiteral("mk:@MSITStore:Orbelin.chm::/start.htm"));
  // Shows the view built with false as its second argument. It isn't kept in a member, so areas()
  // leaves it out, and its parent deletes it.
  auto* none = new ctlBrowser(this, false);
  none->setObjectName(QStringLiteral("ctlHelpMissing"));
  none->setGeometry(740, 170, 210, 65);
}

ctlOBCombo* ControlsDemoII::addCombo(const QString& name, QRect area) {
  auto* combo = new ctlOBCombo(this);
  combo->setObjectName(name);
  combo->setGeometry(area);
  combos_ << combo;
  return combo;
}

// The order is fixed: combo boxes at 0 to 7 as they were added, scroll bars at 8 and 9, picture
// views at 10 and 11, and the browser at 12. A new combo box shifts everything behind it.
QList<QWidget*> ControlsDemoII::areas() const {
  QList<QWidget*> out;
  for (ctlOBCombo* c : combos_) out << c;
  for (NewScrollbar* b : bars_) out << b;
  for (CYPicView* p : pictures_) out << p;
  out << browser_;
  return out;
}

void ControlsDemoII::drawAll() {
  for (ctlOBCombo* c : combos_) c->DrawMe(false);
  for (CYPicView* p : pictures_) p->DrawPic();
}
