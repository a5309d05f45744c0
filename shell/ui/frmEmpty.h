#pragma once
// The hidden host window titled "Calyra Orbelin": the program's anchor on the desktop.
// It owns the tray icon shown while the figure is minimised, holds the shared skin
// pictures, large icons, watermarks and cursors, and carries the desktop-layer timer.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class QSystemTrayIcon;

namespace shell {

class frmEmpty : public QWidget {
  Q_OBJECT
 public:
  // The single default instance (created on first use).
  static frmEmpty& instance();

  // Loads the pictures and cursors; the current desktop layer starts at 1.
  void Form_Load();
  // Removes the tray icon.
  void Form_Unload();

  void AddTBIcon();
  QIcon GetCurrIcon() const;
  void TBChange();
  void RemoveTBIcon();
  // Large icon Nr (1 to 10) blended through its mask over the destination's pixels.
  bool DrawLgIcon(int nr, QImage& dest, int destX, int destY) const;
  // Large icon Nr as a picture of its own, transparent where its mask is (null when the
  // strip has no such icon).
  QPixmap LgIconPixmap(int nr) const;
  void LayerChanged();

  // Reacts to the tray icon as to the mouse messages 514 (left button released) and
  // 517 (right button released) by sending TrayMouse; other messages do nothing.
  void TrayMouseMessage(int message);

  // The tray icon acts when the button is released. Where the icon is a window of this
  // process (the XEmbed tray of X11) Qt reports the click at the press; there the release
  // is taken from that window's mouse events and the early report is ignored. Where the
  // desktop draws the icon itself (StatusNotifierItem over D-Bus) only the desktop sees the
  // button; it reports a finished click, which is taken as the release.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The desktop layer whose icon the tray shows (1 to 4), 0 for the plain figure icon.
  // Installed by the figure; without it the plain icon is shown.
  std::function<int()> ShownLayer;

  bool TBIconLoaded = false;
  QSystemTrayIcon* trayIcon() const { return tray_; }

  QImage picButtons, picIcons, picFigIcons, picDot, picVerl;
  QImage imgTaskBG, imgHelpBG, imgCalendBG, imgNotesBG, imgPicErr;
  QIcon imgLgLinkIcon, imgLinkIcon, imgLink;
  std::array<QIcon, 5> imgLayer;
  QCursor curHand, curNew, curUp, curDown;

  // Ticks every 100 ms while desktop layers are on; the figure connects the layer check.
  QTimer tmrLayerCheck;

 signals:
  // The tray icon was clicked: 514 left button, 517 right button (released).
  void TrayMouse(int message);

 private:
  frmEmpty();
  void trayActivated(int reason);

  QIcon currentIcon_;
  QSystemTrayIcon* tray_ = nullptr;
  // A button went down on the tray icon's own window: the activation Qt reports with it
  // is the press, not yet the click.
  bool trayPressPending_ = false;
};

}  // namespace shell
