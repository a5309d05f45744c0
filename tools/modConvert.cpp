/*
 * Turns an amount in one unit or currency into another by reducing both sides to the root unit of
 * their dimension and dividing. A static list of rows fills the unit table, and typed names are
 * resolved to its encoded keys before a lookup. Temperatures leave this path, because they need an
 * offset and not just a factor. Checks and conversions build the tables on first use. The command
 * ties it together: it solves the amount, converts it, then looks both units up again to show
 * them.
 */
#include "tools/modConvert.h"

#include <cmath>

#include "engine/Answer.h"
#include "platform/Runtime.h"
#include "tools/ResultHost.h"
#include "tools/TermActions.h"
#include "tools/modCurrency.h"
#include "tools/modSolve.h"

namespace tools {

// LoadCurrencies replaces the whole table, so a raw pointer taken from here earlier does not keep
// the old one alive.
std::shared_ptr<CUnitTable> Currencies;
// Set at the end of InitUnits; EnsureUnits reads it so that the tables are built once.
bool UnitsLoaded = false;

namespace {

CUnitTable& unitTable() {
  // Constructed on the first call, so the table is ready whatever order static objects are set up
  // in.
  static CUnitTable table;
  return table;
}

// One unit is relation times its base, and the base may be defined by another row: 1 mi is 1760 ·
// 3 · 12 · 25.4 = 1609344 mm. An empty base ends the chain.
struct UnitRow {
  const char* name;
  const char* base;
  double relation;
  // When the source unit has this set, ConvertUnits works by formula and not by relation.
  bool temp;
};

// Each unit in the unit it is defined in; the roots are mm, bit, s, g, W, J, m/s, N, m²,
// Pa and m³, and the three temperature units.
const UnitRow UnitRows[] = {
    // Length
    {"mi", "yd", 1760, false}, {"yd", "ft", 3, false}, {"ft", "in", 12, false}, {"in", "mm", 25.4, false},
    {"AU", "km", 1.4959787e8, false}, {"LY", "m", 9.460528e15, false}, {"pc", "m", 3.0856776e16, false},
    {"INM", "km", 1.852, false}, {"km", "m", 1000, false}, {"cm", "mm", 10, false}, {"m", "mm", 1000, false},
    {"dm", "mm", 100, false}, {"µm", "mm", 0.001, false}, {"nm", "µm", 0.001, false}, {"mm", "", 1, false},
    // Data
    {"bit", "", 1, false}, {"B", "bit", 8, false}, {"KB", "B", 1024, false}, {"MB", "KB", 1024, false},
    {"GB", "MB", 1024, false}, {"TB", "GB", 1024, false}, {"PB", "TB", 1024, false},
    {"Kbit", "bit", 1024, false}, {"Mbit", "Kbit", 1024, false}, {"Gbit", "Mbit", 1024, false},
    {"Tbit", "Gbit", 1024, false}, {"Pbit", "Tbit", 1024, false},
    // Time
    {"s", "", 1, false}, {"min", "s", 60, false}, {"h", "s", 3600, false}, {"d", "h", 24, false},
    {"wo", "d", 7, false},
    // Mass
    {"g", "", 1, false}, {"kg", "g", 1000, false}, {"t", "kg", 1000, false}, {"Mt", "t", 1000000, false},
    {"mg", "g", 0.001, false}, {"µg", "mg", 0.001, false}, {"lb", "kg", 0.45359237, false},
    {"oz", "g", 28.349527, false}, {"tn", "lb", 2240, false}, {"u", "g", 1.6605655e-24, false},
    {"kt", "g", 0.2, false}, {"Pd (metr.)", "kg", 0.5, false}, {"Ztr", "kg", 50, false},
    {"dz", "kg", 100, false},
    // Power
    {"W", "", 1, false}, {"kW", "W", 1000, false}, {"MW", "W", 1000000, false}, {"PS", "kW", 0.73549875, false},
    {"hp", "W", 745.7, false},
    // Energy
    {"J", "", 1, false}, {"Nm", "J", 1, false}, {"Ws", "J", 1, false}, {"mJ", "J", 0.001, false},
    {"kJ", "J", 1000, false}, {"MJ", "J", 1000000, false}, {"kWh", "MJ", 3.6, false},
    {"cal", "J", 4.1868, false}, {"kcal", "kJ", 4.1868, false}, {"eV", "J", 1.6021773e-19, false},
    {"BTU", "J", 1055.06, false},
    // Speed
    {"m/s", "", 1, false}, {"km/h", "m/s", 1 / 3.6, false}, {"mph", "km/h", 1.6093472, false},
    {"knot", "km/h", 1.852, false},
    // Force
    {"N", "", 1, false}, {"kN", "N", 1000, false}, {"mN", "N", 0.001, false}, {"MN", "kN", 1000, false},
    {"lbf", "N", 4.4482216, false}, {"pdl", "N", 0.138255, false}, {"kp", "N", 9.80665, false},
    {"p", "kp", 0.001, false},
    // Area
    {"m²", "", 1, false}, {"dm²", "m²", 0.01, false}, {"cm²", "m²", 0.0001, false}, {"mm²", "m²", 1e-6, false},
    {"km²", "m²", 1000000, false}, {"a", "m²", 100, false}, {"ha", "m²", 10000, false},
    {"sq in", "cm²", 6.4516258, false}, {"sq yd", "m²", 0.8361307, false}, {"sq ft", "cm²", 929.03412, false},
    {"sq mi", "km²", 2.5899985, false}, {"acr", "m²", 4046.8726, false},
    // Temperature
    {"K", "", 0, true}, {"°C", "", 0, true}, {"°F", "", 0, true},
    // Pressure
    {"Pa", "", 1, false}, {"kPa", "Pa", 1000, false}, {"hPa", "Pa", 100, false}, {"atm", "Pa", 101325, false},
    {"at", "Pa", 98066.5, false}, {"bar", "Pa", 100000, false}, {"mbar", "bar", 0.001, false},
    // Volume
    {"km³", "m³", 1e9, false}, {"m³", "", 1, false}, {"dm³", "m³", 0.001, false}, {"cm³", "m³", 1e-6, false},
    {"mm³", "m³", 1e-9, false}, {"l", "dm³", 1, false}, {"ml", "dm³", 0.001, false}, {"cl", "dm³", 0.01, false},
    {"dl", "dm³", 0.1, false}, {"hl", "dm³", 100, false},
};

QString quoted(const QString& text) { return u'"' + text + u'"'; }

void warn(const QString& text) { engine::SetAnswer(text, engine::IconWarning); }

QString incompatible(const QString& from, const QString& to) {
  return QStringLiteral("die Einheiten ") + quoted(from) + QStringLiteral(" und ") + quoted(to) +
         QStringLiteral(" sind nicht kompatibel.");
}

// The encoded form of a name beginning with an M or N of either case.
QString encodedForm(const QString& text, QChar letter) {
  // The marker takes the place of the first letter; the rest keeps its letter case.
  return (letter.toLower() == u'm' ? QStringLiteral("meg") : QStringLiteral("nwt")) + text.mid(1);
}

}  // namespace

CUnitTable& Units() { return unitTable(); }

QString MissingUnitMessage(const QString& Name) {
  return QStringLiteral("die Einheit ") + quoted(Name) +
         QStringLiteral(" konnte nicht gefunden werden oder eine Umrechnung war nicht möglich.");
}

void InitUnits() {
  // Assigning to the same object keeps references from Units() valid and drops the old rows, so a
  // second call starts from nothing.
  unitTable() = CUnitTable();
  for (const UnitRow& row : UnitRows)
    AddUnit(QString::fromUtf8(row.name), QString::fromUtf8(row.base), row.relation, row.temp);
  LoadCurrencies();
  UnitsLoaded = true;
}

void EnsureUnits() {
  if (!UnitsLoaded) InitUnits();
}

void AddUnit(const QString& Name, const QString& BaseUnit, double Relation, bool Temp) {
  CUnit unit;
  unit.Name = Name;
  unit.BaseUnit = BaseUnit;
  // The base is itself looked up as a key, so it needs the same encoding: kWh names MJ, which is
  // stored under megJ. Name stays plain, since it is the form shown to the user.
  EncodeUnitKey(unit.BaseUnit);
  unit.Relation = Relation;
  unit.Temp = Temp;
  QString key = Name;
  EncodeUnitKey(key);
  unitTable().Add(unit, key);
}

void EncodeUnitKey(QString& Text) {
  // A lone N stays as it is. Small first letters are left alone, which keeps mN and MN (megN)
  // apart.
  if (Text.size() >= 2 && (Text.at(0) == u'M' || Text.at(0) == u'N')) Text = encodedForm(Text, Text.at(0));
}

// Swaps in an encoded key only when the table has it, so an unknown name comes back as typed and a
// key that is already resolved comes back unchanged.
void ResolveUnitKey(QString& Text) {
  if (Text.isEmpty()) return;
  const QChar first = Text.at(0);
  const CUnitTable& units = unitTable();
  // After a capital the encoded key is tried first: NM finds Nm. MM has no such key and stays, to
  // match mm with letter case ignored.
  if (first == u'M' || first == u'N') {
    if (Text.size() >= 2) {
      const QString k = encodedForm(Text, first);
      if (units.Exists(k)) Text = k;
    }
  } else if (first == u'm' || first == u'n') {
    // After a small letter the plain name wins, so nm stays the nanometre; mb is no key itself and
    // becomes megb, the megabyte.
    if (units.Exists(Text)) return;
    const QString k = encodedForm(Text, first);
    if (units.Exists(k)) Text = k;
  }
}

bool CheckUnit(const QString& Name, const CUnitTable* Collection) {
  EnsureUnits();
  // Currency keys are not encoded, so the name is looked up as it stands.
  if (Collection) return Collection->Exists(Name);
  QString key = Name;
  ResolveUnitKey(key);
  return unitTable().Exists(key);
}

// Goes through Celsius: 212 °F is (212 - 32) · 5/9 = 100 °C, then 373.15 K. A name that is neither
// k nor °f counts as Celsius, so the caller must make sure that both are temperature units.
void ConvertTemperature(const QString& From, const QString& To, double Value, double& Result) {
  const QString from = platform::Trim(From).toLower();
  const QString to = platform::Trim(To).toLower();
  double celsius = Value;
  if (from == u"k") celsius = Value - 273.15;
  else if (from == u"°f") celsius = (Value - 32) * (5.0 / 9.0);
  if (to == u"k") Result = celsius + 273.15;
  else if (to == u"°f") Result = (9.0 / 5.0) * celsius + 32;
  else Result = celsius;
}

// The names are copies, so resolving them does not change the caller's strings. Result is written
// on success alone. For 12 in to cm, v1 is 12 · 25.4 = 304.8 mm, v2 is 10 mm, and the result is
// 30.48.
int ConvertUnits(QString From, QString To, double Value, double& Result, const CUnitTable* Collection) {
  EnsureUnits();
  if (!UnitsLoaded) return -3;
  const CUnitTable& table = Collection ? *Collection : unitTable();
  if (!Collection) {
    ResolveUnitKey(From);
    ResolveUnitKey(To);
  }
  const CUnit* from = table.Find(From);
  if (!from) {
    warn(MissingUnitMessage(From));
    return -2;
  }
  const CUnit* to = nullptr;
  // Has to come before the root values are worked out: scales with different zero points cannot be
  // converted by one division.
  if (from->Temp) {
    to = table.Find(To);
    if (!to) {
      warn(MissingUnitMessage(To));
      return -2;
    }
    if (!to->Temp) {
      warn(incompatible(from->Name, to->Name));
      return -1;
    }
    ConvertTemperature(from->Name, to->Name, Value, Result);
    return 0;
  }
  double v1 = 0;
  QString r1;
  int status = from->InBaseUnit(Value, v1, r1, table);
  if (status < 0) return status;
  to = table.Find(To);
  if (!to) {
    warn(MissingUnitMessage(To));
    return -2;
  }
  double v2 = 0;
  QString r2;
  // One target unit expressed in its root, which becomes the divisor.
  status = to->InBaseUnit(1, v2, r2, table);
  if (status < 0) return status;
  // Units fit when their chains end in the same root: kWh and cal both end in J, while kg ends in
  // g.
  if (platform::Trim(r1).toLower() != platform::Trim(r2).toLower()) {
    warn(incompatible(from->Name, to->Name));
    return -1;
  }
  const double result = v1 / v2;
  // Floating-point division by zero gives infinity or NaN here and does not stop the program, so
  // the test can follow the division.
  if (v2 == 0 || !std::isfinite(result)) {
    warn(QStringLiteral("eine Umrechnung war nicht möglich."));
    return -2;
  }
  Result = result;
  return 0;
}

bool ConvertCommand(const QString& From, const QString& To, const QString& Term, const CUnitTable* Collection) {
  EnsureUnits();
  if (!UnitsLoaded) return false;
  double value = 0;
  // The previous answer goes in as the value of "ans", without variables and over the whole term.
  const int solved = SolveTerm(Term, value, LastAnswer, nullptr, 0, -1);
  if (solved < 0) {
    warn(UnsolvableTermText(solved));
    return false;
  }
  // Clears rounding residue: sin(180°) comes out near 1.2e-16 and is taken as 0.
  if (std::fabs(value) < 1e-14) value = 0;
  // Stored before the conversion, so the amount becomes the new "ans" even when the units do not
  // fit.
  LastAnswer = value;
  double result = 0;
  if (ConvertUnits(From, To, value, result, Collection) < 0) return false;
  const CUnitTable& table = Collection ? *Collection : unitTable();
  QString from = From;
  QString to = To;
  // ConvertUnits resolved only its own copies, so the lookup for the display has to resolve the
  // names again.
  if (!Collection) {
    ResolveUnitKey(from);
    ResolveUnitKey(to);
  }
  const CUnit* fromUnit = table.Find(from);
  const CUnit* toUnit = table.Find(to);
  if (!fromUnit || !toUnit) return false;
  resultHost().ShowResult(QStringLiteral("Umrechnungsergebnis:"),
                          platform::StrGerman(value) + u' ' + fromUnit->Name + QStringLiteral(" ="),
                          platform::StrGerman(result) + u' ' + toUnit->Name);
  return true;
}

}  // namespace tools
