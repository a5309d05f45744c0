#pragma once
// Stand-in for the mail actions until they are built.
#include <QString>

namespace engine {

bool ResolveMailName(const QString& Name, QString& OutText);
bool SendMailTo(const QString& Recipient);

}  // namespace engine
