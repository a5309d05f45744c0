/*
 * Shows a borderless window that serves as start picture, timed notice or credits roll, depending
 * on which init method follows the constructor. The constructor composes picture_ from the screen
 * behind and the start picture, and paintEvent copies it out. For the roll, the entries are built,
 * spaced by measured text width and drawn into strip_; a timer then moves them left pixel by pixel
 * and has the strip drawn again. The window deletes itself on closing, so whoever keeps hold of it
 * needs a guarded pointer.
 */
#include "figure/frmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "controls/DialogParts.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/modOrbelin.h"
#include "shell/ui/SingleWindow.h"
#include "shell/ui/modBlend.h"
#include "shell/ui/modMain.h"

namespace figure {

namespace {

// The same rectangle is cut from the start picture as background, so it must stay inside it: it
// ends at 403 of 410 and 320 of 343.
constexpr int kStripX = 3;
constexpr int kStripY = 250;
constexpr int kStripW = 400;
constexpr int kStripH = 70;

const QColor kCreditsColour(0x1E, 0x3C, 0x78);

// The file holds the visible picture in its top 343 rows and the mask below, so anything under 410
// by 686 pixels is refused. After a null image the window does without a start picture.
QImage readStartPicture() {
  QImageReader reader(shell::AppPath + QStringLiteral("startdlg.obp"));
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull() || image.width() < frmSplash::kWidth || image.height() < 2 * frmSplash::kHeight) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// An empty string and a single space differ here: an empty row lets the row's earlier text stand
// on, while a space counts as text and takes its place.
std::vector<CreditEntry> BuildCreditEntries(const QString& userName) {
  const QString s = QStringLiteral(" ");
  std::vector<CreditEntry> e = {
      {{s, QStringLiteral(" CREDITS          "), s}},
      {{QStringLiteral("PROGRAMMENTWICKLUNG:"), QStringLiteral("Idee, Konzept:"), QStringLiteral("Das Calyra-Team")}},
      {{QString(), QStringLiteral("Programmierung, Design:"), QStringLiteral("Die Orbelin-Werkstatt")}},
      {{QString(), QStringLiteral("Figur und Animationen:"), QStringLiteral("Das Figurenstudio")}},
      {{QString(), QStringLiteral("Hilfetexte:"), QStringLiteral("Die Redaktion")}},
      {{QStringLiteral("PROJEKTMANAGEMENT:"), QStringLiteral("Planung:"), QStringLiteral("Das Calyra-Team")}},
      {{QString(), QStringLiteral("Termine, die nie eingehalten wurden:"), QStringLiteral("Alle Beteiligten")}},
      {{QStringLiteral("TESTS:"), QStringLiteral("Qualitätssicherung:"), QStringLiteral("Das Testlabor")}},
      {{QString(), QStringLiteral("Alpha-Tester:"), QStringLiteral("Freunde und Familie")}},
      {{QString(), QStringLiteral("Beta-Tester:"), QStringLiteral("Viele geduldige Menschen")}},
      {{QStringLiteral("BESONDEREN DANK:"), QStringLiteral("Kaffeeversorgung:"), QStringLiteral("Die Kaffeemaschine")}},
      {{QString(), QStringLiteral("Nachtschichten:"), QStringLiteral("Der Mond")}},
      {{QString(), QStringLiteral("Moralische Unterstützung:"), QStringLiteral("Die Zimmerpflanze")}},
      {{QString(), QStringLiteral("Für die Benutzung dieser Software:"),
        QStringLiteral("Ihnen, ") + userName + QStringLiteral("!")}},
      {{QStringLiteral("Vielen Dank, dass"), QStringLiteral("Sie Calyra Orbelin"), QStringLiteral("verwenden!")}},
      {{QString(), QStringLiteral("„Ein Programm, das mir jeden Morgen zuzwinkert.“ – ein zufriedener Bildschirm"),
        QString()}},
      {{QString(), QStringLiteral("Dieses Programm wurde ohne Tierversuche entwickelt. Nur ein paar Mäuse wurden "
                                  "sehr oft geklickt."),
        QString()}},
      {{QString(), QStringLiteral("Bei Risiken und Nebenwirkungen fragen Sie Ihren Bildschirm oder Ihre Tastatur."),
        QString()}},
      {{QString(), QStringLiteral("Kein Byte dieses Programms wurde verschwendet. Die übrigen wurden sorgfältig "
                                  "recycelt."),
        QString()}},
      {{QString(), QStringLiteral("Sollten Sie diesen Text vollständig gelesen haben, gratulieren wir Ihnen zu "
                                  "Ihrer Geduld."),
        QString()}},
      {{QString(), QStringLiteral("Alle Termine in diesem Programm sind frei erfunden. Ähnlichkeiten mit Ihrem "
                                  "Kalender sind rein zufällig."),
        QString()}},
      {{QString(), QStringLiteral("Wussten Sie schon? Die Figur schläft nie. Sie tut nur so, wenn Sie nicht "
                                  "hinsehen."),
        QString()}},
      {{QString(), QStringLiteral("Dieser Abspann läuft von rechts nach links, damit er auch in Ländern mit "
                                  "Linksverkehr gelesen werden kann."),
        QString()}},
      {{QString(), QStringLiteral("Achtung: Das Lesen dieses Abspanns kann zu spontanem Lächeln führen."),
        QString()}},
      {{QString(), QStringLiteral("Falls Sie einen Fehler finden: Er ist ein Feature, das noch nicht dokumentiert "
                                  "wurde."),
        QString()}},
      {{QString(), QStringLiteral("Die Programmierer bedanken sich bei allen Tasten, insbesondere bei Strg, Alt "
                                  "und Entf."),
        QString()}},
      {{QString(), QStringLiteral("Und nun zurück an die Arbeit!"), QString()}},
      {{QString(), QStringLiteral("Ende."), QString()}},
  };
  return e;
}

// Goes back to front, so that sum counts gaps already widened for later texts. The gap just before
// the row's next text takes up what is lacking: with a text of 200 pixels, one empty entry after
// it and gaps of 50, w is 230, sum is 50 and the empty entry's gap grows to 180. Gaps are only
// ever widened, so a distance reached for one row still holds after the others.
void LayoutCreditEntries(std::vector<CreditEntry>& e, const std::function<int(const QString&)>& width) {
  const int n = int(e.size());
  for (CreditEntry& c : e) c.Spacing = 50;
  auto text = [&](int i, int r) { return (i >= 1 && i <= n) ? e[size_t(i - 1)].Text[size_t(r - 1)] : QString(); };
  for (int i = n; i >= 1; --i) {
    for (int r = 3; r >= 1; --r) {
      const int w = width(text(i, r)) + 30;
      int sum = 0;
      for (int j = i; j < n; ++j) {
        if (!text(j + 1, r).isEmpty()) {
          int& spacing = e[size_t(j - 1)].Spacing;
          if (spacing < w - sum) spacing = w - sum;
          break;
        }
        sum += e[size_t(j - 1)].Spacing;
      }
    }
  }
}

// No timer is started here: without an init call the window stays until it is closed from outside,
// as the launcher's splash does.
frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Calyra Orbelin"));
  setFixedSize(kWidth, kHeight);
  setFont(platform::dialogFont());

  // readStartPicture builds its path from AppPath, so that has to be filled first.
  if (shell::AppPath.isEmpty()) shell::InitProgramGlobals();
  // Centre on the screen and copy what lies behind, so masked-out parts show it.
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect geo = screen ? screen->geometry() : QRect(0, 0, kWidth, kHeight);
  const int left = geo.x() + (geo.width() - kWidth) / 2;
  const int top = geo.y() + (geo.height() - kHeight) / 2;
  move(left, top);
  picture_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  if (screen) {
    const QImage behind = screen->grabWindow(0, left - geo.x(), top - geo.y(), kWidth, kHeight).toImage();
    if (!behind.isNull()) {
      QPainter p(&picture_);
      p.drawImage(0, 0, behind);
    }
  }
  picSrc_ = readStartPicture();
  if (!picSrc_.isNull()) {
    // picture_ is the target of the blend, so the background comes from a separate image. The mask
    // is picSrc_ from row kHeight down.
    const QImage back = picture_;
    shell::MixBltMask(picture_, 0, 0, kWidth, kHeight, picSrc_, 0, 0, back, 0, 0, picSrc_, 0, kHeight);
  }

  imgSubtitle = new QLabel(this);
  imgSubtitle->setObjectName(QStringLiteral("imgSubtitle"));
  imgSubtitle->setText(QStringLiteral("Ihr persönlicher Assistent"));
  imgSubtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  imgSubtitle->setGeometry(197, 262, 188, 19);

  lblRestart = DialogLabel(
      this, "lblRestart",
      QStringLiteral(
          "Calyra Orbelin läuft bereits. Sie können nicht mehrere Exemplare von Calyra Orbelin gleichzeitig ausführen. "
          "Möglicherweise haben Sie Orbelin in die Taskleiste minimiert oder ein anderes Exemplar wurde nicht richtig "
          "beendet."),
      QRect());
  lblRestart->hide();

  // The timers go by their names, so that they can be found like the window's controls.
  const auto timer = [this](const char* name, int interval) {
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
  };
  tmrCredits = timer("tmrCredits", 20);
  tmrAutoClose = timer("tmrAutoClose", 100);
  tmrClose = timer("tmrClose", 1000);
  connect(tmrCredits, &QTimer::timeout, this, &frmSplash::tmrCredits_Timer);
  // The roll closes once another window takes the foreground; until the roll has had the
  // foreground itself (activation may take a moment) it stays.
  connect(tmrAutoClose, &QTimer::timeout, this, [this] {
    if (QApplication::activeWindow() == this) hadForeground_ = true;
    else if (hadForeground_ && isVisible()) close();
  });
  connect(tmrClose, &QTimer::timeout, this, [this] {
    tmrClose->stop();
    close();
  });
}

frmSplash::~frmSplash() = default;

void frmSplash::InitRestart() {
  imgSubtitle->hide();
  // This replaces the interval of 1000 set in the constructor.
  tmrClose->start(8000);
  restartNotice_ = true;
  lblRestart->setGeometry(20, 260, width() - 40, 60);
  lblRestart->show();
}

// The entries have to be built and spaced before DrawCredits reads them, and they are measured in
// the font the strip is drawn with. Both positions start 100 pixels past the strip's right edge,
// so the roll comes into view after about 100 ticks, or two seconds.
void frmSplash::InitFromAbout() {
  fromAbout_ = true;
  tmrAutoClose->start();
  imgSubtitle->hide();
  CreditLineHeight = QFontMetrics(font()).height() + 3;
  FirstCreditX = 500;
  RollX = 500;
  FirstCredit_ = 1;
  credits_ = BuildCreditEntries(shell::GetWinUserName());
  LayoutCreditEntries(credits_, [this](const QString& s) { return textWidth(s); });
  DrawCredits();
  tmrCredits->start();
}

// Being empty outside the list lets DrawCredits ask for entry i + 1 at the end and for pinned
// entry 0.
QString frmSplash::text(int i, int r) const {
  if (i < 1 || i > int(credits_.size())) return {};
  return credits_[size_t(i - 1)].Text[size_t(r - 1)];
}

int frmSplash::textWidth(const QString& s) const { return QFontMetrics(font()).horizontalAdvance(s); }

// x is where entry i stands in the strip, rel its fixed distance from the start of the roll. A
// text moves with x until it is left of 20; if the next entry is empty in that row, it then stays
// at 20 until the row's next text pushes it on.
void frmSplash::DrawCredits() {
  strip_ = QImage(kStripW, kStripH, QImage::Format_RGB32);
  QPainter p(&strip_);
  // The background is the start picture's own region (without mask); the window's
  // picture when there is none.
  const QImage& bg = picSrc_.isNull() ? picture_ : picSrc_;
  p.drawImage(0, 0, bg, kStripX, kStripY, kStripW, kStripH);
  p.setFont(font());
  p.setPen(kCreditsColour);
  const int ascent = QFontMetrics(font()).ascent();
  const int n = int(credits_.size());
  int x = FirstCreditX;
  int rel = x - RollX;
  for (int i = FirstCredit_; i <= n; ++i) {
    for (int r = 1; r <= 3; ++r) {
      const int y = (r - 1) * CreditLineHeight;
      const QString t = text(i, r);
      const QString next = text(i + 1, r);
      // Skipped while the row's pinned text is the same. The loop takes j to the last entry before
      // the row's next text. For a text of 100 pixels w is 130; if entry j lies at 500 with
      // spacing 50, pos becomes 420, so the text ends at 520, 30 before the next one at 550.
      if (x < 20 && !t.isEmpty() && next.isEmpty() && PinnedEntry[size_t(r)] != i) {
        PinnedEntry[size_t(r)] = i;
        int j = i;
        int pos = rel;
        while (j < n && text(j + 1, r).isEmpty()) {
          pos += credits_[size_t(j - 1)].Spacing;
          ++j;
        }
        const int w = textWidth(t) + 30;
        const int spacing = credits_[size_t(j - 1)].Spacing;
        if (w > spacing) pos -= w - spacing;
        PinnedPos[size_t(r)] = pos;
      }
      // A text directly followed by another in its row is not pinned but runs out of the strip. An
      // empty entry left of 20 draws the pinned text, which keeps it visible after its own entry
      // has gone.
      const bool pinned = x < 20 && !(!t.isEmpty() && !next.isEmpty());
      const int drawX = pinned ? std::min(RollX + PinnedPos[size_t(r)], 20) : x;
      const QString shown = (x < 20 && t.isEmpty()) ? text(PinnedEntry[size_t(r)], r) : t;
      if (!shown.isEmpty()) p.drawText(drawX, y + ascent, shown);
    }
    x += credits_[size_t(i - 1)].Spacing;
    rel += credits_[size_t(i - 1)].Spacing;
    if (x > kStripW) break;
  }
  p.end();
  update(kStripX, kStripY, kStripW, kStripH);
}

// Both positions move together, but once the first entry has gone left, only FirstCreditX jumps by
// its spacing, so their difference stays the first entry's distance from the start. With spacing
// 120, -121 becomes -1, just where the next entry already stood.
void frmSplash::tmrCredits_Timer() {
  --FirstCreditX;
  --RollX;
  const int n = int(credits_.size());
  if (FirstCredit_ < 1 || FirstCredit_ > n) return;
  const int spacing = credits_[size_t(FirstCredit_ - 1)].Spacing;
  if (FirstCreditX + spacing < 0) {
    // Once the last but one entry has gone the roll ends, and the strip drawn at the previous tick
    // stays in the window.
    if (FirstCredit_ >= n - 1) {
      tmrCredits->stop();
      return;
    }
    FirstCreditX += spacing;
    ++FirstCredit_;
  }
  DrawCredits();
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  if (fromAbout_ && !strip_.isNull()) p.drawImage(kStripX, kStripY, strip_);
}

void frmSplash::mousePressEvent(QMouseEvent* e) {
  // The launcher's splash ignores clicks.
  if (fromAbout_ || restartNotice_) close();
  e->accept();
}

void frmSplash::closeEvent(QCloseEvent* e) {
  // The flag is set first, so that a second close during the calls below does not repeat them. The
  // timers stop before processEvents, which could otherwise run their ticks, and the window is
  // hidden before the figure is told to leave the state.
  if (!unloaded_) {
    unloaded_ = true;
    tmrCredits->stop();
    tmrAutoClose->stop();
    tmrClose->stop();
    if (fromAbout_) {
      hide();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      if (frmFigure* f = frmFigure::instance()) f->CloseStateByCode(QStringLiteral("Splash"), true);
    }
  }
  e->accept();
}

namespace {
// The launcher's splash, kept once (the credits roll and the already-running notice are
// splashes of their own).
class LauncherSplash : public frmSplash, public shell::SingleWindow<LauncherSplash> {};
}  // namespace

void ShowLauncherSplash() { LauncherSplash::Instance()->show(); }

void CloseLauncherSplash() {
  if (LauncherSplash* splash = LauncherSplash::Existing()) splash->close();
}

// The notice deletes itself on closing, and its destroyed signal ends the loop. If it were already
// gone after show, that signal would have come too early and exec would not return, hence the
// check.
void RunAlreadyRunningNotice() {
  QPointer<frmSplash> notice = new frmSplash;
  notice->InitRestart();
  QEventLoop loop;
  QObject::connect(notice.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  notice->show();
  if (notice) loop.exec();
}

}  // namespace figure
