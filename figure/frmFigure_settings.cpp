// The settings the figure keeps in the registry, and the window's start position.
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <optional>

#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "shell/modRegTools.h"

namespace figure {
namespace {

// Moves the figure's settings between registry text and typed fields, and the window position
// between twips and pixels. Reading fetches each value as text and converts it with a fallback;
// saving writes the same fields back. The two poses travel in FigurePoses because they belong to
// player_, while the rest lives in the shared Settings(). The position has its own pair of
// methods, with PositionByRule correcting what was stored before the window is moved.
const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");
const QString CalendarKey = QStringLiteral("Software\\Calyra\\Orbelin\\Calendar");
// 1440 twips to the inch at 96 pixels to the inch. Left and Top are stored in twips, so saving
// multiplies by this and placing divides.
constexpr long TwipsPerPixel = 15;

// A whole number (a fraction is rounded, halves to even); nullopt when the text is none.
std::optional<long> number(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  // Plain whole numbers take this path and never go through a double.
  const long value = t.toLong(&ok);
  if (ok) return value;
  const double d = t.toDouble(&ok);
  // The open bounds keep the rounded result within 32 bits, and a NaN fails both comparisons and
  // ends as nullopt. With the default rounding mode "2.5" gives 2 and "3.5" gives 4.
  if (ok && d > -2147483648.5 && d < 2147483647.5) return long(std::nearbyint(d));
  return std::nullopt;
}

// A truth value: a number (non-zero is true) or the words True/False.
std::optional<bool> truth(const QString& text) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  // No rounding here: "0.4" is true, and so is "-1".
  if (ok) return d != 0;
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  return std::nullopt;
}

QString mainValue(const QString& name, const QString& def) { return shell::GetRegString(MainKey, name, def); }
QString calendarValue(const QString& name, const QString& def) { return shell::GetRegString(CalendarKey, name, def); }

// Each reader leaves the setting at its default when the stored text cannot be converted.
void readNumber(long& target, const QString& text, long def) { target = number(text).value_or(def); }
void readTruth(bool& target, const QString& text, bool def) { target = truth(text).value_or(def); }
// Unlike readTruth it takes numbers only, so the word "True" falls back to def, and it rounds
// first: "0.4" becomes 0 and is false.
void readSwitch(bool& target, const QString& text, bool def) {
  const auto n = number(text);
  target = n ? *n != 0 : def;
}

QString one0(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
// Used for the switches under CalendarKey, where one0 serves those under MainKey. The readers take
// both 1 and -1 as true.
QString minus1(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

// Each default stands twice, as text for GetRegString and as a value for stored text that cannot
// be converted. Change both together, such as "-1" and true, or a missing and a damaged entry
// would give different settings.
void ReadFigureSettings(FigureSettings& s, FigurePoses& poses) {
  readNumber(poses.StandByState, mainValue(QStringLiteral("StandbyState"), QStringLiteral("0")), 0);
  readNumber(poses.NoActionState, mainValue(QStringLiteral("NoActionState"), QStringLiteral("0")), 0);
  readTruth(s.StratadeskEnabled, mainValue(QStringLiteral("Stratadesk"), QStringLiteral("0")), false);
  readTruth(s.SimpleGraph, mainValue(QStringLiteral("SimpleGraph"), QStringLiteral("0")), false);
  readTruth(s.WelcomeDlg, mainValue(QStringLiteral("WelcomeDlg"), QStringLiteral("-1")), true);
  readTruth(s.WelcomeHelp, mainValue(QStringLiteral("WelcomeHelp"), QStringLiteral("-1")), true);
  // The slot is the mouse button's number less one, so ButtonAction4, the middle button, goes to
  // index 3. Index 2 is neither read nor saved.
  s.ButtonActions[0] = mainValue(QStringLiteral("ButtonAction1"), QStringLiteral("Input"));
  s.ButtonActions[1] = mainValue(QStringLiteral("ButtonAction2"), QStringLiteral("Menu"));
  s.ButtonActions[3] = mainValue(QStringLiteral("ButtonAction4"), QStringLiteral("Minimize"));
  readTruth(s.FastMenu, mainValue(QStringLiteral("FastMenu"), QStringLiteral("0")), false);
  readSwitch(s.RemindMessage, calendarValue(QStringLiteral("RemindMessage"), QStringLiteral("-1")), true);
  readSwitch(s.RemindAnimation, calendarValue(QStringLiteral("RemindAnimation"), QStringLiteral("-1")), true);
  readSwitch(s.RemindScreenCenter, calendarValue(QStringLiteral("RemindScreenCenter"), QStringLiteral("0")), false);
  readSwitch(s.RemindSysSound, calendarValue(QStringLiteral("RemindSysSound"), QStringLiteral("-1")), true);
  readNumber(s.RemindSound, calendarValue(QStringLiteral("RemindSound"), QStringLiteral("64")), 64);
  readSwitch(s.RemindIcon, calendarValue(QStringLiteral("RemindIcon"), QStringLiteral("-1")), true);
}

// Writes the fields that ReadFigureSettings reads, so a new setting needs a line in both. The
// window position is not among them; SavePosition writes it.
void SaveFigureSettings(const FigureSettings& s, const FigurePoses& poses) {
  shell::SaveRegString(MainKey, QStringLiteral("StandByState"), QString::number(poses.StandByState));
  shell::SaveRegString(MainKey, QStringLiteral("NoActionState"), QString::number(poses.NoActionState));
  shell::SaveRegString(MainKey, QStringLiteral("Stratadesk"), one0(s.StratadeskEnabled));
  shell::SaveRegString(MainKey, QStringLiteral("SimpleGraph"), one0(s.SimpleGraph));
  shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), one0(s.WelcomeDlg));
  shell::SaveRegString(MainKey, QStringLiteral("WelcomeHelp"), one0(s.WelcomeHelp));
  shell::SaveRegString(MainKey, QStringLiteral("ButtonAction1"), s.ButtonActions[0]);
  shell::SaveRegString(MainKey, QStringLiteral("ButtonAction2"), s.ButtonActions[1]);
  shell::SaveRegString(MainKey, QStringLiteral("ButtonAction4"), s.ButtonActions[3]);
  shell::SaveRegString(MainKey, QStringLiteral("FastMenu"), one0(s.FastMenu));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindMessage"), minus1(s.RemindMessage));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindAnimation"), minus1(s.RemindAnimation));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindScreenCenter"), minus1(s.RemindScreenCenter));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindSysSound"), minus1(s.RemindSysSound));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindSound"), QString::number(s.RemindSound));
  shell::SaveRegString(CalendarKey, QStringLiteral("RemindIcon"), minus1(s.RemindIcon));
}

QPoint PositionByRule(long left, long top, long screenWidth, long screenHeight, long windowWidth, long windowHeight,
                      long twipsPerPixel) {
  // All lengths are in twips. -100 means that no position is stored, and SavePosition cannot
  // produce it, as it writes multiples of 15. On a screen of 1024 by 768 pixels a window of 120 by
  // 110 lands at 15360 - 1800 - 75 = 13485 twips, pixel 899, and 11520 - 1650 - 600 = 9270, pixel
  // 618. A position too far right or down, perhaps from a larger screen, is treated the same way.
  if (left == -100 || left > screenWidth - windowWidth) left = screenWidth - windowWidth - 5 * twipsPerPixel;
  if (top == -100 || top > screenHeight - windowHeight) top = screenHeight - windowHeight - 40 * twipsPerPixel;
  if (left < 0) {
    left = 0;
    if (top < 0) top = 0;
  }
  return QPoint(int(left), int(top));
}

void frmFigure::ReadSettings() {
  FigurePoses poses;
  // Fills the shared Settings() in place; only the poses need handing on to the player.
  ReadFigureSettings(Settings(), poses);
  player_.setStandByState(poses.StandByState);
  player_.setNoActionState(poses.NoActionState);
}

void frmFigure::SaveSettings() {
  // The poses are fetched from the player, which holds their current values.
  SaveFigureSettings(Settings(), FigurePoses{player_.StandByState(), player_.NoActionState()});
}

void frmFigure::PlaceAtSavedPosition() {
  // Missing or unreadable text ends as -100, so PositionByRule chooses the default corner.
  const long left = number(mainValue(QStringLiteral("Left"), QStringLiteral("-100"))).value_or(-100);
  const long top = number(mainValue(QStringLiteral("Top"), QStringLiteral("-100"))).value_or(-100);
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen a size of 1024 by 768 is assumed, so the rule still has bounds to work with.
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const QPoint at = PositionByRule(left, top, long(area.width()) * TwipsPerPixel, long(area.height()) * TwipsPerPixel,
                                   long(WindowWidth) * TwipsPerPixel, long(WindowHeight) * TwipsPerPixel, TwipsPerPixel);
  // PositionByRule counts from the screen's corner, so the primary screen's origin is added back
  // after the division.
  move(area.x() + at.x() / int(TwipsPerPixel), area.y() + at.y() / int(TwipsPerPixel));
}

void frmFigure::SavePosition() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Stored relative to the primary screen, as PlaceAtSavedPosition expects: with the origin at x =
  // 100 and the window at 300, Left becomes 200 * 15 = 3000, which reads back as 100 + 200. A
  // window left on a screen to the right lies beyond the primary one's width and starts near its
  // right edge next time.
  const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
  shell::SaveRegString(MainKey, QStringLiteral("Left"), QString::number(long(x() - origin.x()) * TwipsPerPixel));
  shell::SaveRegString(MainKey, QStringLiteral("Top"), QString::number(long(y() - origin.y()) * TwipsPerPixel));
}

}  // namespace figure
