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
#include <utility>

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
  void setShownLayer(std::function<int()> Layer) { shownLayer_ = std::move(Layer); }

  bool TBIconLoaded() const { return TBIconLoaded_; }
  QSystemTrayIcon* trayIcon() const { return tray_; }

  // The shared pictures: the button strip, the icon strips, the bubble backgrounds, the
  // link icons, the tray icons of the layers (0: the plain figure icon) and the cursors.
  const QImage& picButtons() const { return picButtons_; }
  // Paints the buttons from another strip of the same layout from now on.
  void setPicButtons(const QImage& Strip) { picButtons_ = Strip; }
  const QImage& picIcons() const { return picIcons_; }
  const QImage& picFigIcons() const { return picFigIcons_; }
  const QImage& picDot() const { return picDot_; }
  const QImage& picVerl() const { return picVerl_; }
  const QImage& imgTaskBG() const { return imgTaskBG_; }
  const QImage& imgHelpBG() const { return imgHelpBG_; }
  const QImage& imgCalendBG() const { return imgCalendBG_; }
  const QImage& imgNotesBG() const { return imgNotesBG_; }
  const QImage& imgPicErr() const { return imgPicErr_; }
  const QIcon& imgLgLinkIcon() const { return imgLgLinkIcon_; }
  const QIcon& imgLinkIcon() const { return imgLinkIcon_; }
  const QIcon& imgLink() const { return imgLink_; }
  const std::array<QIcon, 5>& imgLayer() const { return imgLayer_; }
  const QCursor& curHand() const { return curHand_; }
  const QCursor& curNew() const { return curNew_; }
  const QCursor& curUp() const { return curUp_; }
  const QCursor& curDown() const { return curDown_; }

  // Ticks every 100 ms while desktop layers are on; the figure connects the layer check.
  QTimer& tmrLayerCheck() { return tmrLayerCheck_; }

 signals:
  // The tray icon was clicked: 514 left button, 517 right button (released).
  void TrayMouse(int message);

 private:
  frmEmpty();
  void trayActivated(int reason);

  std::function<int()> shownLayer_;
  bool TBIconLoaded_ = false;
  QImage picButtons_, picIcons_, picFigIcons_, picDot_, picVerl_;
  QImage imgTaskBG_, imgHelpBG_, imgCalendBG_, imgNotesBG_, imgPicErr_;
  QIcon imgLgLinkIcon_, imgLinkIcon_, imgLink_;
  std::array<QIcon, 5> imgLayer_;
  QCursor curHand_, curNew_, curUp_, curDown_;
  QTimer tmrLayerCheck_;

  QIcon currentIcon_;
  QSystemTrayIcon* tray_ = nullptr;
  // A button went down on the tray icon's own window: the activation Qt reports with it
  // is the press, not yet the click.
  bool trayPressPending_ = false;
};

}  // namespace shell
