/*
 * Loads the shared pictures from the program folder and runs the tray icon. Form_Load has to come
 * before AddTBIcon, because the tray takes its icon from the layer icons loaded there. Tray clicks
 * arrive on two roads, Qt's activated signal and the mouse events seen by eventFilter;
 * trayPressPending_ keeps one click from counting twice, and both roads end in TrayMouseMessage.
 */
#include "shell/ui/frmEmpty.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/Paths.h"
#include "platform/Trace.h"
#include "shell/ui/PictureFile.h"
#include "shell/ui/modBlend.h"

namespace shell {
namespace {

// RGB32 pixels are 32-bit words, which the blending code reads without converting. A file that
// can't be read leaves a null image.
QImage picture(const QString& name) {
  QImage image = ReadPictureFile(platform::programFolder() + name);
  if (!image.isNull()) image.convertTo(QImage::Format_RGB32);
  return image;
}

QIcon icon(const QString& name) {
  const QPixmap pixmap = QPixmap::fromImage(ReadPictureFile(platform::programFolder() + name));
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// The hot spot counts in the picture's own pixels; without the picture the system's fallback shape
// is used.
QCursor cursorPicture(const QString& name, int hotX, int hotY, Qt::CursorShape fallback) {
  const QPixmap pixmap = QPixmap::fromImage(ReadPictureFile(platform::programFolder() + name));
  return pixmap.isNull() ? QCursor(fallback) : QCursor(pixmap, hotX, hotY);
}

}  // namespace

// The first call builds a QWidget, so the application object must exist by then.
frmEmpty& frmEmpty::instance() {
  // Lives until the process ends; its tray icon is removed at unload.
  static frmEmpty* window = new frmEmpty();
  return *window;
}

frmEmpty::frmEmpty() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("frmEmpty"));
  setWindowTitle(QStringLiteral("Calyra Orbelin"));
  // Only the interval is set here; whoever needs the ticks starts the timer.
  tmrLayerCheck_.setInterval(100);
}

void frmEmpty::Form_Load() {
  picButtons_ = picture(QStringLiteral("picButtons.png"));
  picIcons_ = picture(QStringLiteral("picIcons.png"));
  picFigIcons_ = picture(QStringLiteral("picFigIcons.png"));
  picDot_ = picture(QStringLiteral("picDot.png"));
  picVerl_ = picture(QStringLiteral("picVerl.png"));
  imgTaskBG_ = picture(QStringLiteral("imgTaskBG.png"));
  imgHelpBG_ = picture(QStringLiteral("imgHelpBG.png"));
  imgCalendBG_ = picture(QStringLiteral("imgCalendBG.png"));
  imgNotesBG_ = picture(QStringLiteral("imgNotesBG.png"));
  imgPicErr_ = picture(QStringLiteral("imgPicErr.png"));
  imgLgLinkIcon_ = icon(QStringLiteral("imgLgLinkIcon.png"));
  imgLinkIcon_ = icon(QStringLiteral("imgLinkIcon.png"));
  imgLink_ = icon(QStringLiteral("imgLink.png"));
  // Reads imgLayer0.png to imgLayer4.png; the index is the layer number.
  for (int i = 0; i < int(imgLayer_.size()); ++i) imgLayer_[size_t(i)] = icon(QStringLiteral("imgLayer%1.png").arg(i));
  curHand_ = cursorPicture(QStringLiteral("curHand.png"), 6, 1, Qt::PointingHandCursor);
  curNew_ = cursorPicture(QStringLiteral("curNew.png"), 1, 1, Qt::ArrowCursor);
  curUp_ = cursorPicture(QStringLiteral("curUp.png"), 8, 1, Qt::UpArrowCursor);
  curDown_ = cursorPicture(QStringLiteral("curDown.png"), 8, 14, Qt::ArrowCursor);
  setWindowIcon(imgLayer_[0]);
}

void frmEmpty::Form_Unload() {
  tmrLayerCheck_.stop();
  if (TBIconLoaded_) RemoveTBIcon();
}

// Layers 1 to 4 have icons of their own. Any other number, such as 5 or -1, gives the plain icon
// 0.
QIcon frmEmpty::GetCurrIcon() const {
  const int layer = shownLayer_ ? shownLayer_() : 0;
  if (layer > 0 && layer < int(imgLayer_.size()))
    return imgLayer_[size_t(layer)];
  return imgLayer_[0];
}

void frmEmpty::AddTBIcon() {
  if (TBIconLoaded_) return;
  currentIcon_ = GetCurrIcon();
  // The tray object, its connection and the event filter are made once. Later calls only show it
  // again, so a click isn't connected twice.
  if (!tray_) {
    tray_ = new QSystemTrayIcon(this);
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { trayActivated(int(reason)); });
    // The XEmbed tray window is made by Qt when a tray turns up, possibly later.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  }
  tray_->setIcon(currentIcon_);
  tray_->setToolTip(QStringLiteral("Calyra Orbelin"));
  tray_->show();
  TBIconLoaded_ = true;  // also when the desktop has no notification area
  platform::trace(QStringLiteral("tray icon"), QStringLiteral("added"));
}

// Shows currentIcon_ as it stands, so LayerChanged refreshes that first.
void frmEmpty::TBChange() {
  if (tray_) tray_->setIcon(currentIcon_);
}

void frmEmpty::RemoveTBIcon() {
  if (!TBIconLoaded_) return;
  // Hidden, not deleted, so that AddTBIcon can reuse it.
  if (tray_) tray_->hide();
  TBIconLoaded_ = false;
  platform::trace(QStringLiteral("tray icon"), QStringLiteral("removed"));
}

void frmEmpty::LayerChanged() {
  if (!TBIconLoaded_) return;
  currentIcon_ = GetCurrIcon();
  TBChange();
}

// The strip holds 39 x 44 cells one below the other, with the picture on the left and its mask 39
// pixels to the right. Icon 3 starts at y = 88. The destination is also the background, so it
// shows through where the mask is dark.
bool frmEmpty::DrawLgIcon(int nr, QImage& dest, int destX, int destY) const {
  return MixBltMask(dest, destX, destY, 39, 44, picIcons_, 0, (nr - 1) * 44, dest, destX, destY, picIcons_, 39,
                    (nr - 1) * 44);
}

QPixmap frmEmpty::LgIconPixmap(int nr) const {
  const QRect cell(0, (nr - 1) * 44, 39, 44);
  // If the mask's cell lies within the strip, so does the picture's cell to its left.
  if (nr < 1 || picIcons_.isNull() || !picIcons_.rect().contains(cell.translated(39, 0))) return QPixmap();
  // The mask's weight becomes the picture's alpha.
  QImage out(cell.size(), QImage::Format_ARGB32);
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) {
      const QRgb p = picIcons_.pixel(cell.x() + x, cell.y() + y);
      // The blue channel is the weight, as in MixBltMask.
      const int a = qBlue(picIcons_.pixel(cell.x() + 39 + x, cell.y() + y));
      out.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), a));
    }
  return QPixmap::fromImage(out);
}

void frmEmpty::trayActivated(int reason) {
  if (trayPressPending_) {
    // Reported at the press on the tray window; the release follows through eventFilter.
    trayPressPending_ = false;
    return;
  }
  // Other reasons, such as a double or middle click, send nothing.
  if (reason == QSystemTrayIcon::Trigger) TrayMouseMessage(514);
  else if (reason == QSystemTrayIcon::Context) TrayMouseMessage(517);
}

bool frmEmpty::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return false;
  // Qt's window for an XEmbed tray icon; this program has only the one tray icon.
  if (!tray_ || !watched->isWidgetType() || watched->objectName() != QLatin1String("QSystemTrayIconSys")) return false;
  // Only the three mouse event types get this far, so the cast holds.
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (type != QEvent::MouseButtonRelease) {
    trayPressPending_ = true;
  } else {
    // Cleared here too, in case no activation followed the press; otherwise the next genuine one
    // would be swallowed.
    trayPressPending_ = false;
    if (mouse->button() == Qt::LeftButton) TrayMouseMessage(514);
    else if (mouse->button() == Qt::RightButton) TrayMouseMessage(517);
  }
  return false;
}

void frmEmpty::TrayMouseMessage(int message) {
  if (message == 514 || message == 517) emit TrayMouse(message);
}

}  // namespace shell
