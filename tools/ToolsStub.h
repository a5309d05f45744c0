#pragma once
// Stand-ins for the desktop tools reached by the command engine, until they are built.
#include <QString>

namespace tools {

// The currency table; null while it is not loaded.
class CUnitTable;
extern CUnitTable* Currencies;

bool ShowTermSolution(const QString& Term);
bool CheckSolve(const QString& Term);
bool CheckUnit(const QString& Name, const CUnitTable* Table);
bool ConvertCommand(const QString& Term, const QString& FromUnit, const QString& ToUnit, const CUnitTable* Table);

}  // namespace tools
