#pragma once
// Stand-in for the web actions until they are built.
#include <QString>

namespace engine {

bool WebSearch(const QString& Term);
bool WebEncyclopediaSearch(const QString& Term);
bool OpenWebPage(const QString& Address, bool FromCommand, bool ShowErrors);

}  // namespace engine
