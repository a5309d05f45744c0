/*
 * Shows help pages in a browser above a strip of three buttons, and carries out the program links
 * found in those pages. A topic is turned into an address by HelpAddress and loaded by Navigate;
 * BeforeNavigate2 sees the address first and stops those that begin with "kob:", acting on them
 * instead. The flag ownCall_ tells it whether the program itself asked, and is valid just for the
 * duration of the call. A failed page leads through a timer to the error page. On closing, the
 * window hands the keyboard back and may open the welcome screen.
 */
#include "figure/frmHelp.h"

#include "controls/DialogParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include "figure/FigureSettings.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmHelpMenu.h"
#include "platform/Trace.h"
#include "platform/ui/Fonts.h"
#include "shell/modRegTools.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace figure {

namespace {

const QString kEverydayKey = QStringLiteral("Software\\Calyra\\Orbelin\\HelpEveryday");
const QString kEverydayPrefix = QStringLiteral("kob:everyday_");

// The strip's background: drawn, since it is no picture of its own.
class HelpStrip : public QWidget {
 public:
  explicit HelpStrip(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFC));
    g.setColorAt(1, QColor(0xD5, 0xE0, 0xF2));
    p.fillRect(rect(), g);
    p.setPen(RuleColour());
    p.drawLine(0, 0, width(), 0);
    // The icon covers x 10 to 48, and at a width of 230 the first button starts at 230 / 2 - 65 =
    // 50, so in a narrower strip the two would meet.
    if (width() > 230) {
      QImage icon(39, 44, QImage::Format_RGB32);
      icon.fill(QColor(0xE4, 0xEB, 0xF7));
      if (shell::frmEmpty::instance().DrawLgIcon(8, icon, 0, 0)) p.drawImage(10, 2, icon);
    }
  }
};

QString helpFileUrl() {
  if (shell::HelpFileUrl.isEmpty()) shell::InitProgramGlobals();
  return shell::HelpFileUrl;
}

}  // namespace

// Program links pass unchanged, in upper or lower case. Any other topic is appended to the base:
// "intro" becomes the base plus "intro.htm", while "error.htm" keeps its ending and gets no second
// one.
QString HelpAddress(const QString& helpFileUrl, const QString& TopicID) {
  if (TopicID.left(4).toLower() == QLatin1String("kob:")) return TopicID;
  QString address = helpFileUrl + TopicID;
  if (!address.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) address += QStringLiteral(".htm");
  return address;
}

// Cuts off the prefix by length without checking it, so the caller must have matched it.
// "kob:everyday_12" gives "12"; "kob:everyday_12a", an empty number or one of more than 6 digits
// gives an empty string. The result goes into a page name and a registry value name, which is why
// nothing but the digits 0 to 9 passes.
QString EverydayPageNumber(const QString& link) {
  const QString n = link.mid(kEverydayPrefix.size());
  if (n.isEmpty() || n.size() > 6) return {};
  for (QChar c : n)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
  return n;
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmHelp"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Hilfe zu Calyra Orbelin"));
  setFont(platform::dialogFont());
  resize(560, 600);

  Browser = new ctlBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  picTB = new HelpStrip(this);
  picTB->setObjectName(QStringLiteral("picTB"));
  const char* const captions[3] = {"\\L", "\\R", "\\T"};
  const char* const tips[3] = {" Zurück ", " Vorwärts ", " Kapitelübersicht "};
  for (int i = 0; i < 3; ++i) {
    auto* b = new ctlButton(picTB);
    // Object names and ToolbarAction count the buttons from 1, the array from 0.
    b->setObjectName(QStringLiteral("cmdTB%1").arg(i + 1));
    b->setCaption(QString::fromLatin1(captions[i]));
    b->setToolTip(QString::fromUtf8(tips[i]));
    b->setCursor(shell::frmEmpty::instance().curHand());
    b->resize(33, 33);
    cmdTB[size_t(i)] = b;
    connect(b, &ctlButton::Click, this, [this, i] { ToolbarAction(i + 1); });
  }
  // There is no history yet; CommandStateChange enables the buttons when there is.
  cmdTB[0]->setEnabled(false);
  cmdTB[1]->setEnabled(false);

  // The error page is loaded from the event loop, after the browser's NavigateError signal has
  // returned, and not from inside it.
  tmrError.setSingleShot(true);
  tmrError.setInterval(1);
  connect(&tmrError, &QTimer::timeout, this, [this] {
    ownCall_ = true;
    Browser->Navigate(helpFileUrl() + QStringLiteral("error.htm"), 2);
    ownCall_ = false;
  });
  connect(Browser, &ctlBrowser::BeforeNavigate2, this, &frmHelp::BeforeNavigate2);
  connect(Browser, &ctlBrowser::NavigateError, this, &frmHelp::NavigateError);
  connect(Browser, &ctlBrowser::CommandStateChange, this, &frmHelp::CommandStateChange);
  connect(Browser, &ctlBrowser::TitleChange, this, [this](const QString& title) {
    platform::trace(QStringLiteral("help page"), title);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Hilfe zu Calyra Orbelin")
                                   : title + QStringLiteral(" – Hilfe zu Calyra Orbelin"));
  });
  LayoutStrip();
}

frmHelp::~frmHelp() = default;

// Leaves ownCall_ false at the end, whatever it was before. A caller already inside such a call
// has to save and restore it, as BeforeNavigate2 does.
void frmHelp::Navigate(const QString& TopicID) {
  ownCall_ = true;
  Browser->Navigate(HelpAddress(helpFileUrl(), TopicID));
  ownCall_ = false;
}

bool frmHelp::OwnPageShown() const {
  QTextBrowser* view = Browser->Browser();
  if (!view || !view->source().isLocalFile()) return false;
  const QString file = QFileInfo(view->source().toLocalFile()).canonicalFilePath();
  const QString root = QFileInfo(Browser->localFolder()).canonicalFilePath();
  // Canonical paths have links and ".." resolved and are empty for a file that does not exist. The
  // added slash keeps a neighbouring folder out: with the root /a/help, the file /a/help2/x.htm
  // does not match.
  return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

void frmHelp::BeforeNavigate2(const QString& URL, int, bool& Cancel) {
  const QString lower = URL.toLower();
  if (!lower.startsWith(QLatin1String("kob:"))) return;
  // A program link never loads as a page; it acts only when it comes from the program
  // or from one of its own help pages.
  Cancel = true;
  if (!ownCall_ && !OwnPageShown()) return;
  frmFigure* f = frmFigure::instance();
  // Has to be tested before the everyday_ prefix, which this link also begins with; there "again"
  // would fail as a page number and the link would do nothing.
  if (lower == QLatin1String("kob:everyday_again")) {
    for (const auto& value : shell::GetRegValues(kEverydayKey)) shell::DeleteRegEntry(kEverydayKey, value.first);
    Settings().WelcomeDlg = true;
    Settings().WelcomeHelp = true;
    // An open welcome screen offers the course from its first topic again.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("frmWelcome") && w->property("Loaded").toBool())
        QMetaObject::invokeMethod(w, "LoadHelpList", Qt::DirectConnection);
    // Closing waits for the event loop, because this code still runs inside the browser's own
    // signal.
    QTimer::singleShot(0, this, [this] { close(); });
  } else if (lower.startsWith(kEverydayPrefix)) {
    const QString n = EverydayPageNumber(URL);
    if (n.isEmpty()) return;
    const bool own = ownCall_;
    // Comes back into this method with an ordinary address, which returns at the first check. For
    // "kob:everyday_3" the page is everyday_3.htm and the value stored below is "3Topic".
    Navigate(QStringLiteral("everyday_") + n);
    ownCall_ = own;
    shell::SaveRegString(kEverydayKey, n + QStringLiteral("Topic"), QStringLiteral("1"));
  } else if (lower == QLatin1String("kob:main")) {
    HelpMenu();
    if (f) f->ForceToForeground();
  }
}

void frmHelp::NavigateError(const QString& URL, int, bool& Cancel) {
  // If the error page itself fails, it is not asked for again; otherwise the timer and this method
  // would call each other without end.
  if (URL.toLower() == (helpFileUrl() + QStringLiteral("error.htm")).toLower()) return;
  Cancel = true;
  tmrError.start();
}

void frmHelp::CommandStateChange(int Command, bool Enable) {
  if (Command == ctlBrowser::CSC_NAVIGATEFORWARD) cmdTB[1]->setEnabled(Enable);
  if (Command == ctlBrowser::CSC_NAVIGATEBACK) cmdTB[0]->setEnabled(Enable);
}

void frmHelp::ToolbarAction(int button) {
  switch (button) {
    case 1: Browser->GoBack(); break;
    case 2: Browser->GoForward(); break;
    case 3:
      HelpMenu();
      if (frmFigure* f = frmFigure::instance()) f->ForceToForeground();
      break;
    default: break;
  }
}

void frmHelp::LayoutStrip() {
  const int w = width();
  Browser->setGeometry(0, 0, w, std::max(0, height() - kStripHeight));
  picTB->setGeometry(0, height() - kStripHeight, w, kStripHeight);
  for (int i = 0; i < 3; ++i) {
    // The third button stands 10 pixels further apart. At a width of 560 the buttons start at 215,
    // 256 and 307.
    const int x = w / 2 - 65 + i * 41 + (i == 2 ? 10 : 0);
    cmdTB[size_t(i)]->move(x, 8);
    cmdTB[size_t(i)]->Draw();
  }
  picTB->update();
}

void frmHelp::resizeEvent(QResizeEvent*) { LayoutStrip(); }

void frmHelp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmHelp::changeEvent(QEvent* e) {
  // The event comes on gaining and on losing activation; just the gain closes the help menu.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    frmFigure* f = frmFigure::instance();
    if (f && f->StateLoaded(QStringLiteral("HelpMenu"))) {
      f->CloseStateByCode(QStringLiteral("HelpMenu"), false);
      raise();
    }
  }
  QWidget::changeEvent(e);
}

void frmHelp::closeEvent(QCloseEvent* e) {
  // The steps below run once, even if another close event arrives while they are under way.
  if (!unloaded_) {
    unloaded_ = true;
    // It deletes itself once closed: a help window asked for from now on is a new one.
    Forget();
    frmFigure* f = frmFigure::instance();
    // Closed by the user, the program stays in front: the keyboard goes back to the window in
    // front, or to the figure, which shows the bubble it held back while the help was in front.
    if (f && isActiveWindow() && f->isVisible()) {
      // Hidden first, so that this window is out of the way when the figure passes the keyboard
      // on.
      hide();
      f->KeyboardBackFromHelp();
    }
    if (showWelcomeAfterClose_) {
      // Cleared before the modal check, so if a modal state is open the welcome screen is skipped,
      // not postponed.
      showWelcomeAfterClose_ = false;
      if (f && !f->IsModal()) {
        hide();
        // Lets the hiding take effect before the welcome screen is opened, while user input stays
        // queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        f->ShowWelcome();
      }
    }
  }
  e->accept();
}

void frmHelp::ShowTopic(const QString& TopicID) {
  show();
  raise();
  activateWindow();
  // The page takes the keyboard: the arrows and page keys scroll it, Escape closes.
  if (QWidget* page = Browser->Browser()) page->setFocus(Qt::OtherFocusReason);
  Navigate(TopicID);
}

void NavigateHelp(const QString& Topic) { frmHelp::Instance()->ShowTopic(Topic); }

}  // namespace figure
