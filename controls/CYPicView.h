#pragma once
// CYPicView: shows one picture (a bitmap or a Windows metafile) fitted to its area or at
// any zoom. A picture smaller than the view is centred; a larger one scrolls with two
// skinned scroll bars that appear only when needed. A left click zooms in and a right
// click zooms out around the clicked point. A picture that cannot be loaded shows the
// built-in no-picture image. Around the picture the container's background shows.
// Drags over the view are passed on to the owner.
#include <QCursor>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "controls/NewScrollbar.h"

class CYPicView : public QWidget {
  Q_OBJECT

 public:
  explicit CYPicView(QWidget* parent = nullptr);
  ~CYPicView() override;

  // The file last given to SetFile (kept when loading failed).
  QString AFile() const { return aFile_; }
  // Size of the loaded picture in pixels.
  int PicWidth() const { return picWidth_; }
  int PicHeight() const { return picHeight_; }
  // 1.0 shows one picture pixel as one screen pixel; takes effect at the next arrangement.
  double ZoomFactor() const { return zoomFactor_; }
  void setZoomFactor(double Factor) { zoomFactor_ = Factor; }
  // Fit mode: the next arrangement fits the whole picture.
  bool AdjSize() const { return adjSize_; }
  void setAdjSize(bool Fit) { adjSize_ = Fit; }

  // Shows the picture stored in a file (bitmaps through Qt's image readers; ".wmf" and
  // ".emf" as vector metafiles).
  void SetFile(const QString& NewFile);
  // Shows a picture the owner already holds.
  void SetPicture(const QImage& Pict);
  // The picture held: the loaded one, or the no-picture image after a failure (a
  // metafile rendered at its own size).
  QImage GetPicture() const;
  // Rearranges keeping the picture's centre where it is, and draws.
  void DestResize();
  void DrawPic();

  // Layout results, pixels.
  int ViewW() const { return viewW_; }
  int ViewH() const { return viewH_; }
  int ZoomW() const { return zoomW_; }
  int ZoomH() const { return zoomH_; }
  int ViewLeft() const { return viewLeft_; }
  int ViewTop() const { return viewTop_; }
  bool HBarOn() const { return hBarOn_; }
  bool VBarOn() const { return vBarOn_; }
  bool IsMeta() const { return isMeta_; }
  QRect DstRect() const { return dstRect_; }
  QRect SrcRect() const { return srcRect_; }
  int VBarWidth() const { return vBarWidth_; }
  int HBarHeight() const { return hBarHeight_; }
  // The visible surface, the scroll bars and what the surface shows.
  QWidget* picDest() const { return picDest_; }
  NewScrollbar* HScroll() const { return hScroll_; }
  NewScrollbar* VScroll() const { return vScroll_; }
  const QImage& Surface() const { return surface_; }
  // The built-in picture shown when loading fails.
  static QImage NoPictureImage();

 signals:
  void OLEDragOver(const QMimeData* Data, Qt::DropAction& Effect, Qt::MouseButtons Button,
                   Qt::KeyboardModifiers Shift, QPointF pos, int State);
  void OLEDragDrop(const QMimeData* Data, Qt::DropAction& Effect, Qt::MouseButtons Button,
                   Qt::KeyboardModifiers Shift, QPointF pos);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void loaded(bool ok);
  void Arrange(int DestX, int DestY, int PicX, int PicY);
  void FitZoom();
  void CalcRects();
  void LayoutParts();
  void zoomClick(const QPointF& pos, Qt::MouseButton button);
  void HScroll_Change();
  void VScroll_Change();
  void HScroll_Scroll();
  void VScroll_Scroll();
  void ScrollTimer_Timer();

  QString aFile_;
  int picWidth_ = 10;
  int picHeight_ = 10;
  double zoomFactor_ = 1.0;
  bool adjSize_ = false;
  QImage picLoaded_;
  QByteArray meta_;  // a metafile's drawing as SVG, drawn at the zoom it is shown at
  QSize metaSize_;
  QImage surface_;
  QWidget* picDest_;
  NewScrollbar* hScroll_;
  NewScrollbar* vScroll_;
  QTimer ScrollTimer;

  int viewW_ = 0, viewH_ = 0;
  int zoomW_ = 0, zoomH_ = 0;
  int viewLeft_ = 0, viewTop_ = 0;
  QRect dstRect_, srcRect_;
  bool hBarOn_ = false, vBarOn_ = false;
  bool InLayout = false;
  bool isMeta_ = false;
  int vBarWidth_ = 17, hBarHeight_ = 17;
};
