#pragma once
// Converting amounts between units and between currencies. The built-in unit table (106
// units in 12 dimensions) and the currency table ("Currency.ini") are built on first use.
//
// Keys of the unit table ignore letter case, so names that differ only in it are encoded:
// a name of two or more characters beginning with a capital "M" is stored as "meg" and the
// rest ("MJ" → "megJ"), one beginning with a capital "N" as "nwt" and the rest ("Nm" →
// "nwtm"). Typed names are resolved to those keys (ResolveUnitKey): MJ is the megajoule,
// mJ the millijoule, mW the megawatt (there is no milliwatt), nm the nanometre.
#include <QString>
#include <memory>

#include "tools/CUnit.h"

namespace tools {

// The built-in units, keyed by the encoded name.
CUnitTable& Units();
// The currencies, keyed by their names; null until they are loaded.
extern std::shared_ptr<CUnitTable> Currencies;
// Both tables are built.
extern bool UnitsLoaded;

// Builds the unit table anew, loads the currencies and sets UnitsLoaded.
void InitUnits();
// InitUnits unless the tables are built.
void EnsureUnits();
void AddUnit(const QString& Name, const QString& BaseUnit, double Relation, bool Temp);
void EncodeUnitKey(QString& Text);
void ResolveUnitKey(QString& Text);

// Whether Name is a key of Collection (null: the unit table, with the typed name resolved).
bool CheckUnit(const QString& Name, const CUnitTable* Collection);
// Solves Term as the amount, converts it From → To and shows the result window; on a
// failure the answer says why and False is returned. LastAnswer becomes the amount.
bool ConvertCommand(const QString& From, const QString& To, const QString& Term, const CUnitTable* Collection);
// 0 done; -1 different dimensions, -2 a missing unit or a failing division, -3 no tables.
// Every failure sets the answer (warning icon).
int ConvertUnits(QString From, QString To, double Value, double& Result, const CUnitTable* Collection);
void ConvertTemperature(const QString& From, const QString& To, double Value, double& Result);

// "die Einheit "Name" konnte nicht gefunden werden oder eine Umrechnung war nicht möglich."
QString MissingUnitMessage(const QString& Name);

}  // namespace tools
