/*
 * Runs Qt's folder dialog and waits until the user closes it.
 */
#include "shell/ui/BrowseForFolder.h"

#include <QFileDialog>

namespace shell {

QString BrowseForFolder(QWidget* owner, const QString& title) {
  return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

}  // namespace shell
