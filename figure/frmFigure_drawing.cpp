// The figure's frames: the frame table, the sheet pictures and drawing one frame into the
// shaped window.
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "figure/frmFigure.h"
#include "figure/FigureSettings.h"
#include "figure/SheetPrefetch.h"
#include "platform/Paths.h"
#include "platform/Trace.h"
#include "shell/ui/PictureFile.h"
#include "shell/ui/modBlend.h"

namespace figure {
namespace {

QImage readPicture(const QString& path) {
  QImage image = shell::ReadPictureFile(path);
  if (!image.isNull()) image.convertTo(QImage::Format_RGB32);
  return image;
}

// Sheets are PNG files, decoded straight into 3 bytes a pixel (the frame table gives the
// shape); any other picture file still loads.
QImage readSheet(const QString& path) {
  QImage picture = DecodeSheetPicture(path);
  if (!picture.isNull()) return picture;
  picture = shell::ReadPictureFile(path);
  if (!picture.isNull()) picture.convertTo(QImage::Format_RGB888);
  return picture;
}

}  // namespace

bool frmFigure::LoadAnimationFile(const QString& fileName) { return frames_.LoadAnimationFile(fileName); }

bool frmFigure::FrameInPicture(long frame) const {
  return LoadedSheet >= 1 && SheetFrameOffset < frame &&
         frame <= SheetFrameOffset + SheetFrameCount[size_t(LoadedSheet)];
}

long frmFigure::PictureOfFrame(long frame) const { return figure::PictureOfFrame(frame, SheetFrameCount); }

void frmFigure::LoadAnimationPicture(long sheet) {
  if (sheet == LoadedSheet) return;
  LoadedSheet = sheet;
  SheetFrameOffset = SheetOffset(sheet, SheetFrameCount);
  QImage picture;
  const auto pending = PendingSheets.find(sheet);
  if (pending != PendingSheets.end()) {
    picture = pending->second.get();
    PendingSheets.erase(pending);
  }
  if (picture.isNull())
    picture = readSheet(platform::programFolder() + QStringLiteral("animation%1.obp").arg(sheet));
  if (!picture.isNull()) Picture1 = picture;  // a failing load keeps the previous picture
}

void frmFigure::AdoptSheet(long sheet, std::future<QImage> picture) {
  if (sheet >= 1 && picture.valid()) PendingSheets[sheet] = std::move(picture);
}

void frmFigure::PrepareSheets() {
  // Decoded on a worker thread while the player shows the frames before them.
  for (long frame : player_.UpcomingFrames()) {
    const long sheet = PictureOfFrame(frame);
    if (sheet < 1 || sheet == LoadedSheet || PendingSheets.count(sheet)) continue;
    const QString path = platform::programFolder() + QStringLiteral("animation%1.obp").arg(sheet);
    PendingSheets[sheet] = std::async(std::launch::async, [path] { return readSheet(path); });
  }
}

void frmFigure::LoadBubbleGraph() {
  const QString name = Settings().SimpleGraph ? QStringLiteral("bubble2.obp") : QStringLiteral("bubble.obp");
  const QImage picture = readPicture(platform::programFolder() + name);
  if (!picture.isNull()) picBubble = picture;
}

bool frmFigure::StatusIconsVisible() const {
  return statusCount_ != 0 && !showLayerBubbles_ && player_.CurrentAnimation() &&
         !player_.CurrentAnimation()->NoStatusFields;
}

// Collects the runs of one contour frame and widens the contour extents.
QRegion RegionOfRuns(QVector<QRect> runs) {
  // A region made in one go needs its rectangles sorted by row and apart.
  std::sort(runs.begin(), runs.end(), [](const QRect& a, const QRect& b) {
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
  });
  QVector<QRect> joined;
  for (const QRect& r : runs) {
    if (r.isEmpty()) continue;
    if (!joined.isEmpty() && joined.last().y() == r.y() && r.left() <= joined.last().right() + 1) {
      joined.last().setRight(std::max(joined.last().right(), r.right()));
      continue;
    }
    joined.append(r);
  }
  QRegion region;
  region.setRects(joined.constData(), int(joined.size()));
  return region;
}

void frmFigure::addRuns(long frame, bool drawing, QVector<QRect>& rects) {
  const int n = frames_.RunCount(frame);
  for (int i = 0; i < n; ++i) {
    const FrameRun run = frames_.Run(frame, i);
    if (drawing && run.length > 0) rects.append(QRect(run.x, run.y, run.length, 1));
    ContourLeft = std::min(ContourLeft, run.x);
    ContourTop = std::min(ContourTop, run.y);
    ContourRight = std::max(ContourRight, run.x + run.length);
  }
}

void frmFigure::DrawFigureFrame(long frame, bool measureOnly, bool keepInterval, bool segmentStart) {
  ContourLeft = 124;
  ContourTop = 95;
  ContourRight = 0;
  QVector<QRect> rects;
  if (measureOnly) {
    addRuns(frame, false, rects);
    return;
  }
  const bool statusIcons = StatusIconsVisible();
  if (!FrameInPicture(frame)) {
    const long sheet = PictureOfFrame(frame);
    if (sheet >= 1) LoadAnimationPicture(sheet);
  }
  const long j = frame - SheetFrameOffset;

  int delay = 0;
  if (frames_.RunCount(frame) > 0) {
    delay = frames_.DelayByte(frame) * 20;
    addRuns(frame, true, rects);
    ShapeWindow(rects, statusIcons);
  }
  SetFrameInterval(delay, keepInterval);

  if (AlreadyDrawn(frame, statusIcons, segmentStart)) {
    if (!Moving) keepOnScreen();
    PrepareSheets();
    return;
  }
  PaintFrame(frame, j, statusIcons, segmentStart);
  if (!Moving) keepOnScreen();
  update();
  PrepareSheets();
}

void frmFigure::ShapeWindow(const QVector<QRect>& runs, bool statusIcons) {
  // The overlays (status strip, marks) lie over the figure's runs: they are joined to it.
  QRegion region = RegionOfRuns(runs);
  if (statusIcons) region += QRect(20, 76, int(20 * statusCount_), 20);
  for (long overlay : {HiddenStateMark ? 41L : 0L, showLayerBubbles_ ? 38L : 0L}) {
    if (overlay == 0) continue;
    QVector<QRect> overlayRuns;
    addRuns(overlay, true, overlayRuns);
    region += RegionOfRuns(overlayRuns);
  }
  // The shape goes to the display only when it changes.
  if (region != region_ || mask().isEmpty()) {
    region_ = region;
    ApplyShape();
  }
}

void frmFigure::ApplyShape() {
  // An input line in sight is part of the window even before the figure holds it up: a key
  // typed at the resting figure shows its line whole at once, not cut to the figure's body.
  QRegion shape = region_;
  if (txtInput_ && txtInput_->isVisible()) shape += txtInput_->geometry();
  // A pointer resting on the figure stays on it while the pose leaves that place: with the
  // pixel under the pointer kept in the shape, a window manager whose keyboard follows the
  // pointer does not hand the keyboard to the window below (another program's) because the
  // figure moved under a pointer that did not move. The pixel goes once the pointer moves.
  if (!mask().isEmpty()) {
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (mask().contains(pointer) && !shape.contains(pointer)) shape += QRect(pointer, QSize(1, 1));
  }
  if (shape != mask() || mask().isEmpty()) setMask(shape);
}

void frmFigure::SetFrameInterval(int delay, bool keepInterval) {
  if (delay <= 0) delay = 40;
  if (player_.CurrentAnimation() && player_.CurrentAnimation()->CanSpeedUp && delay > 40 && player_.LeaveRequested())
    delay = 40;
  if (!keepInterval) player_.setFrameDelay(delay);
}

bool frmFigure::AlreadyDrawn(long frame, bool statusIcons, bool segmentStart) {
  // The picture is drawn again only when something on it may have changed: another frame
  // or sheet, another overlay, a tick action that draws, a new segment or a refresh.
  const AnimationPtr current = player_.CurrentAnimation();
  const DrawnPicture picture{frame, LoadedSheet, Picture1.cacheKey(), statusFlags_, statusIcons, showLayerBubbles_,
                             HiddenStateMark, DragOverTint, ClickTint};
  const bool tickDraws = current && !current->TickAction.isEmpty();
  if (!segmentStart && !tickDraws && LastDrawn && *LastDrawn == picture) return true;
  LastDrawn = picture;
  return false;
}

void frmFigure::PaintFrame(long frame, long j, bool statusIcons, bool segmentStart) {
  if (FrameInPicture(frame) && j >= 1) {
    shell::BltRop(surface_, QRect(0, 0, FrameWidth, FrameHeight), Picture1,
                  QRect(SheetCell(j), QSize(FrameWidth, FrameHeight)), shell::SRCCOPY);
  }
  if (platform::traceEnabled()) platform::trace(QStringLiteral("frame"), QString::number(frame));

  // A new segment shows its first picture before its start action runs.
  const AnimationPtr segment = player_.CurrentAnimation();
  if (segmentStart) {
    ComposeFigure(statusIcons);
    update();
    if (segment) {
      platform::trace(QStringLiteral("animation"),
                      QStringLiteral("%1-%2").arg(segment->StartFrame).arg(segment->EndFrame));
      DoAction(segment->StartAction);
      DoAction(segment->TickAction);
    }
  } else if (segment) {
    DoAction(segment->TickAction);
  }
  ComposeFigure(statusIcons);
}

void frmFigure::keepOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  int left = x() - area.x();
  int top = y() - area.y();
  const int w = area.width(), h = area.height();
  if (left + ContourRight > w) left = w - ContourRight;
  if (left + ContourLeft < 0) left = -ContourLeft;
  if (top + ContourTop < 0) top = -ContourTop;
  if (top + height() > h) top = h - height();
  if (left != x() - area.x() || top != y() - area.y()) move(area.x() + left, area.y() + top);
}

void frmFigure::RefreshView() {
  LastDrawn.reset();
  DrawFigureFrame(player_.CurrentFrame(), false, true, false);
}

}  // namespace figure
