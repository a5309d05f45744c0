/*
 * Turns a typed recipient into one mailto: address and hands it to the mail program. A recipient
 * that already is a plain address goes on as typed; other text is looked up in the address book
 * and must lead to exactly one contact. Either way the address passes MailToAddress before the
 * start. SendMailTo puts its failures into the answer, while ResolveMailName just returns false.
 */
#include "engine/outside/MailActions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "engine/outside/AddressBook.h"
#include "engine/outside/Launcher.h"

namespace engine {

namespace {

bool mailProgramAvailable() {
  const QString program = MailProgram();
  // A program given with a "/" is checked as a file, and a bare name such as "xdg-email" is
  // searched on PATH.
  if (program.contains(u'/')) return QFileInfo(program).isExecutable();
  return !QStandardPaths::findExecutable(program).isEmpty();
}

// A plain address: local part "@" domain, without blanks, brackets, separators or the
// characters that would start another part of a mailto: address.
bool isPlainAddress(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^[^\\s@<>()\\[\\],;:\"?&#%/\\\\]+@[^\\s@<>()\\[\\],;:\"?&#%/\\\\]+$"));
  return re.match(text).hasMatch();
}

}  // namespace

QString MailToAddress(const QString& Address) {
  const QString address = Address.trimmed();
  if (!isPlainAddress(address)) return QString();
  // The listed characters stay as typed; umlauts become the percent codes of their UTF-8 bytes,
  // "ö" for instance "%C3%B6". The result is pure ASCII, so fromLatin1 loses nothing.
  return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@!$'*+=^_`{}~.-"));
}

bool ResolveMailName(const QString& Name, QString& OutText) {
  if (!mailProgramAvailable()) return false;
  const QList<MailContact> found = FindMailContacts(Name);
  // With no match or several, the typed name stays and the call still succeeds.
  OutText = found.size() == 1 ? found.first().Name : Name;
  return true;
}

bool SendMailTo(const QString& Recipient) {
  if (!mailProgramAvailable()) {
    SetAnswer(QStringLiteral("das Programm \"") + MailProgram() +
                  QStringLiteral("\" ist auf Ihrem Computer leider nicht verfügbar. Sie können daher keine E-Mails "
                                 "mit Calyra Orbelin verschicken."),
              IconWarning);
    return false;
  }
  QString address = Recipient.trimmed();
  if (!isPlainAddress(address)) {
    const QList<MailContact> found = FindMailContacts(address);
    if (found.size() > 1) {
      QStringList choices;
      for (const MailContact& c : found) choices << c.Address;
      SetAnswer(QStringLiteral("der Name \"") + address + QStringLiteral("\" passt zu mehreren Adressen (") +
                    choices.join(QStringLiteral(", ")) + QStringLiteral("). Bitte geben Sie die E-Mail-Adresse an."),
                IconWarning);
      return false;
    }
    // No match leaves the address empty, which MailToAddress answers with "" and so leads to the
    // message below.
    address = found.isEmpty() ? QString() : found.first().Address;
  }
  const QString mailto = MailToAddress(address);
  if (mailto.isEmpty()) {
    SetAnswer(QStringLiteral("der gewünschte Adressat konnte nicht identifiziert werden."), IconWarning);
    return false;
  }
  engineHost().StopInput();
  if (!StartDetached(MailProgram(), {mailto})) {
    SetAnswer(QStringLiteral("die Nachricht konnte nicht abgeschickt werden."), IconWarning);
    return false;
  }
  return true;
}

}  // namespace engine
