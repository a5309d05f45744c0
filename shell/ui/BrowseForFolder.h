#pragma once
// The folder chooser.
#include <QString>

class QWidget;

namespace shell {

// Lets the user pick a folder; "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title);

}  // namespace shell
