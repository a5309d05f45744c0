// The settings the figure's poses and pictures depend on, and the window's start position.
#include <QGuiApplication>
#include <QScreen>

#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "shell/modRegTools.h"

namespace figure {
namespace {

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");
const QString CalendarKey = QStringLiteral("Software\\Calyra\\Orbelin\\Calendar");
constexpr int TwipsPerPixel = 15;

// A number; nullopt when the text is none.
std::optional<long> number(const QString& text) {
  bool ok = false;
  const long value = text.trimmed().toLong(&ok);
  if (ok) return value;
  const double d = text.trimmed().toDouble(&ok);
  if (ok) return long(d);
  return std::nullopt;
}

// A truth value: a number (non-zero is true) or the words True/False.
std::optional<bool> truth(const QString& text) {
  if (const auto n = number(text)) return *n != 0;
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  return std::nullopt;
}

}  // namespace

void frmFigure::ReadSettings() {
  // Reading stops at the first value that cannot be converted; later ones keep their values.
  FigureSettings& s = Settings();
  const auto main = [](const QString& name, const QString& def) { return shell::GetRegString(MainKey, name, def); };
  const auto standby = number(main(QStringLiteral("StandbyState"), QStringLiteral("0")));
  if (!standby) return;
  player_.StandByState = *standby;
  const auto idle = number(main(QStringLiteral("NoActionState"), QStringLiteral("0")));
  if (!idle) return;
  player_.NoActionState = *idle;
  const auto strata = truth(main(QStringLiteral("Stratadesk"), QStringLiteral("0")));
  if (!strata) return;
  s.StratadeskEnabled = *strata;
  const auto simple = truth(main(QStringLiteral("SimpleGraph"), QStringLiteral("0")));
  if (!simple) return;
  s.SimpleGraph = *simple;
  const auto welcome = truth(main(QStringLiteral("WelcomeDlg"), QStringLiteral("-1")));
  if (!welcome) return;
  s.WelcomeDlg = *welcome;
  const auto welcomeHelp = truth(main(QStringLiteral("WelcomeHelp"), QStringLiteral("-1")));
  if (!welcomeHelp) return;
  s.WelcomeHelp = *welcomeHelp;
  const auto fast = truth(main(QStringLiteral("FastMenu"), QStringLiteral("0")));
  if (!fast) return;
  s.FastMenu = *fast;
  const auto remind = number(shell::GetRegString(CalendarKey, QStringLiteral("RemindMessage"), QStringLiteral("-1")));
  if (!remind) return;
  s.RemindMessage = *remind != 0;
}

void frmFigure::PlaceAtSavedPosition() {
  const auto left = number(shell::GetRegString(MainKey, QStringLiteral("Left"), QStringLiteral("-100")));
  const auto top = number(shell::GetRegString(MainKey, QStringLiteral("Top"), QStringLiteral("-100")));
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // Positions are kept in twips, like the window's Left and Top.
  long l = left.value_or(-100), t = top.value_or(-100);
  const long screenW = long(area.width()) * TwipsPerPixel, screenH = long(area.height()) * TwipsPerPixel;
  const long winW = long(WindowWidth) * TwipsPerPixel, winH = long(WindowHeight) * TwipsPerPixel;
  if (l == -100 || l > screenW - winW) l = screenW - winW - 5 * TwipsPerPixel;
  if (t == -100 || t > screenH - winH) t = screenH - winH - 40 * TwipsPerPixel;
  if (l < 0) {
    l = 0;
    if (t < 0) t = 0;
  }
  move(area.x() + int(l / TwipsPerPixel), area.y() + int(t / TwipsPerPixel));
}

}  // namespace figure
