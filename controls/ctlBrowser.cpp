/*
 * Loads local help pages into a text browser and reports the steps through signals. Navigate asks
 * the listeners first, hands web and mail addresses to the desktop, and otherwise turns the
 * address into a file with localFile before giving it to the view. The view answers with
 * sourceChanged, and completed then raises the finishing signals. current_ links the two: Navigate
 * fills it before loading, while the history calls empty it so that the view's own address is
 * taken.
 */
#include "controls/ctlBrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"

namespace {

// What the view reports for a page that cannot be found (the browser's "resource not found").
constexpr int kResourceNotFound = int(0x800C0005u);

bool opensOutside(const QUrl& url) {
  const QString s = url.scheme().toLower();
  return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("mailto") ||
         s == QLatin1String("ftp");
}

}  // namespace

// Label1 is created first, so the view made later lies on top and hides it; with createBrowser
// false, iBrowser stays null and the label stays in sight.
ctlBrowser::ctlBrowser(QWidget* parent, bool createBrowser) : QWidget(parent), Label1(new QLabel(this)) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 16, 233, 49);
  Label1->setWordWrap(true);
  Label1->setStyleSheet(QStringLiteral("color: black"));
  Label1->setText(QStringLiteral(
      "Sie benötigen eine HTML-Ansicht, um HTML-Seiten mit Calyra Orbelin zu betrachten."));
  localFolder_ = QDir(platform::programFolder()).filePath(QStringLiteral("help"));
  if (!createBrowser) return;

  iBrowser = new QTextBrowser(this);
  iBrowser->setObjectName(QStringLiteral("Browser"));
  iBrowser->setOpenLinks(false);  // every link goes through Navigate
  iBrowser->setAcceptDrops(true);
  iBrowser->setGeometry(-2, -2, width() + 4, height() + 4);
  iBrowser->show();
  connect(iBrowser, &QTextBrowser::anchorClicked, this, &ctlBrowser::linkClicked);
  connect(iBrowser, &QTextBrowser::backwardAvailable, this,
          [this](bool on) { emit CommandStateChange(CSC_NAVIGATEBACK, on); });
  connect(iBrowser, &QTextBrowser::forwardAvailable, this,
          [this](bool on) { emit CommandStateChange(CSC_NAVIGATEFORWARD, on); });
  connect(iBrowser, QOverload<const QUrl&>::of(&QTextBrowser::highlighted), this,
          [this](const QUrl& url) { emit StatusTextChange(url.toString()); });
  connect(iBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    // An address set by Navigate is kept as the caller wrote it, so an mk: address is reported as
    // such, not as its file URL.
    if (current_.isEmpty()) current_ = url.toString();
    completed();
  });
}

QTextDocument* ctlBrowser::Document() const { return iBrowser ? iBrowser->document() : nullptr; }

QString ctlBrowser::FullName() const { return iBrowser ? QCoreApplication::applicationFilePath() : QString(); }

QString ctlBrowser::Path() const {
  return iBrowser ? QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/') : QString();
}

QString ctlBrowser::LocationName() const { return iBrowser ? iBrowser->documentTitle() : QString(); }

QString ctlBrowser::LocationURL() const { return iBrowser ? current_ : QString(); }

void ctlBrowser::setOffline(bool on) {
  if (iBrowser) offline_ = on;
}

void ctlBrowser::setRegisterAsDropTarget(bool on) {
  if (iBrowser) iBrowser->setAcceptDrops(on);
}

void ctlBrowser::setSilent(bool on) {
  if (iBrowser) silent_ = on;
}

void ctlBrowser::setLocalFolder(const QString& folder) { localFolder_ = folder; }

void ctlBrowser::GoBack() {
  if (!iBrowser || !iBrowser->isBackwardAvailable()) return;
  // Must be emptied before backward(), which raises sourceChanged while it runs; otherwise the
  // page left behind would be reported as the new location.
  current_.clear();
  iBrowser->backward();
}

void ctlBrowser::GoForward() {
  if (!iBrowser || !iBrowser->isForwardAvailable()) return;
  current_.clear();
  iBrowser->forward();
}

void ctlBrowser::GoHome() {
  if (!iBrowser) return;
  current_.clear();
  iBrowser->home();
}

QString ctlBrowser::localFile(const QString& address) const {
  QString path = address;
  const int hash = path.indexOf(QLatin1Char('#'));
  if (hash >= 0) path.truncate(hash);
  // "mk:@MSITStore:<folder>Orbelin.chm::/topic.htm" stands for help/topic.htm
  const int chm = path.indexOf(QLatin1String("::/"));
  if (path.startsWith(QLatin1String("mk:"), Qt::CaseInsensitive) && chm >= 0) {
    // "Orbelin.chm::/a/b.htm" gives "a/b.htm" below the help folder. Skipping three characters
    // drops the slash too, as filePath would take "/a/b.htm" for an absolute path.
    path = QDir(localFolder_).filePath(path.mid(chm + 3));
  } else {
    const QUrl url(path);
    // A one-letter scheme is a drive: "C:/help/a.htm" parses as scheme "c" and remains a path.
    if (url.isLocalFile())
      path = url.toLocalFile();
    else if (!url.scheme().isEmpty() && url.scheme().size() > 1)
      return QString();  // another scheme: not a local page
    if (QDir::isRelativePath(path)) {
      const QString base = iBrowser && iBrowser->source().isLocalFile()
                               ? QFileInfo(iBrowser->source().toLocalFile()).absolutePath()
                               : localFolder_;
      path = QDir(base).filePath(path);
    }
  }
  // The canonical path has links and ".." resolved and is empty for a missing file, so the test
  // compares real places. The added slash matters: with root /app/help, /app/help2/x.htm must not
  // pass.
  const QString file = QFileInfo(path).canonicalFilePath();
  const QString root = QFileInfo(localFolder_).canonicalFilePath();
  if (file.isEmpty() || root.isEmpty() || !file.startsWith(root + QLatin1Char('/')) || !QFileInfo(file).isFile())
    return QString();
  return file;
}

void ctlBrowser::Navigate(const QString& URL, int Flags) {
  if (!iBrowser) return;
  bool cancel = false;
  // cancel is read straight after the emit, so a listener must be connected directly to stop the
  // navigation.
  emit BeforeNavigate2(URL, Flags, cancel);
  if (cancel) return;
  const QUrl url(URL);
  if (opensOutside(url)) {
    QDesktopServices::openUrl(url);
    return;
  }
  if (URL.startsWith(QLatin1Char('#'))) {
    iBrowser->scrollToAnchor(URL.mid(1));
    return;
  }
  const QString file = localFile(URL);
  if (file.isEmpty()) {
    bool stop = false;
    emit NavigateError(URL, kResourceNotFound, stop);
    return;
  }
  emit DownloadBegin();
  QUrl source = QUrl::fromLocalFile(file);
  const int hash = URL.indexOf(QLatin1Char('#'));
  if (hash >= 0) source.setFragment(URL.mid(hash + 1));
  // Set before setSource, because the sourceChanged handler runs inside that call and reports this
  // address.
  current_ = URL;
  if (iBrowser->source() == source) {
    iBrowser->reload();
    completed();
  } else {
    iBrowser->setSource(source);
  }
}

void ctlBrowser::completed() {
  emit DownloadComplete();
  emit NavigateComplete2(current_);
  emit TitleChange(iBrowser->documentTitle());
  emit DocumentComplete(current_);
}

void ctlBrowser::linkClicked(const QUrl& url) {
  // On a loaded page a clicked "#part" becomes the full file address here, so it takes Navigate's
  // loading path rather than its scroll-only branch.
  const QUrl target = url.isRelative() && iBrowser ? iBrowser->source().resolved(url) : url;
  Navigate(target.isLocalFile() ? target.toString() : url.toString());
}

void ctlBrowser::resizeEvent(QResizeEvent*) {
  if (iBrowser) iBrowser->setGeometry(-2, -2, width() + 4, height() + 4);
}
