#pragma once
// The user's address book for mail: the vCard files (".vcf", one or more cards each)
// under $XDG_DATA_HOME/contacts and its subfolders, the folder layout that contact
// synchronisers (vdirsyncer) and address-book programs (khard) keep on this desktop.
#include <QList>
#include <QString>

namespace engine {

struct MailContact {
  QString Name;     // the card's full name
  QString Address;  // its first e-mail address
};

// The folder the address book is read from.
QString AddressBookFolder();

// The contacts whose full name, given name, "given family" name, nickname or address
// equals Name (case ignored), each address once, in the order of the files' names.
QList<MailContact> FindMailContacts(const QString& Name);

}  // namespace engine
