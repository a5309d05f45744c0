#pragma once
// How the program starts other programs: always as a program with a list of arguments,
// detached from this process and never through a shell, so no typed text is read as a
// command line.
//
// Three helper programs can be replaced through the environment (the tests put recording
// programs there; users have no need to set them):
//   ORBELIN_OPEN_PROGRAM   opens documents, folders and addresses   (default "xdg-open")
//   ORBELIN_MAIL_PROGRAM   opens the mail program's compose window  (default "xdg-email")
//   ORBELIN_PRINT_PROGRAM  prints a document                        (default "lp")
#include <QString>
#include <QStringList>

namespace engine {

// Starts Program with Arguments; True when the program was started.
bool StartDetached(const QString& Program, const QStringList& Arguments);

QString OpenProgram();
QString MailProgram();
QString PrintProgram();

}  // namespace engine
