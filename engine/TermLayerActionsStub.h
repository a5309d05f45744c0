#pragma once
// Stand-in for the term and desktop-layer actions until they are built.
#include <QString>

namespace engine {

bool ShowTermSolution(const QString& Term);
bool CheckSolve(const QString& Term);
bool SwitchLayer(const QString& Layer);

}  // namespace engine
