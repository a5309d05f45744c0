/*
 * Builds the program's fonts from one sans family that is looked up once and shared. Sizes are set
 * in pixels, so the screen's dpi does not change the layout.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtMath>

namespace platform {

namespace {

const QString& sansFamily() {
  // Resolved at the first call and then kept, so the application object must exist by then.
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const QString& f : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
      if (families.contains(f)) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont sansAtPixels(int pixels, bool bold) {
  QFont f(sansFamily());
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

}  // namespace

QFont dialogFont() { return sansAtPixels(11, false); }

QFont largeFont() { return sansAtPixels(13, false); }

// The family is ignored. 8 pt gives 10.87, rounded to 11; qMax keeps out sizes below 1, which
// setPixelSize does not accept.
QFont fontFor(const QString& family, double pointSize, bool bold) {
  Q_UNUSED(family);
  // 8 pt at 96 dpi is 10.7 pixels; the bitmap "MS Sans Serif" shows it with an 11-pixel em.
  const int pixels = qMax(1, qRound(pointSize * 96.0 / 72.0 + 0.2));
  return sansAtPixels(pixels, bold);
}

}  // namespace platform
