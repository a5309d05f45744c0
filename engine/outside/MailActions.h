#pragma once
// Mail: "resolvemailname" looks a typed name up in the user's address book (AddressBook.h)
// and "sendmailto" opens the mail program's compose window for one recipient, through
// xdg-email and a mailto: address. The recipient becomes one encoded address, so no other
// header (copy, subject, attachment) can come in with it.
#include <QString>

namespace engine {

// True when a mail program is there; OutText = the contact's name when the name is found,
// else the name unchanged.
bool ResolveMailName(const QString& Name, QString& OutText);

// Opens the compose window for a typed address or a name of the address book.
bool SendMailTo(const QString& Recipient);

// The mailto: address for one e-mail address; "" when the text is no plain address.
QString MailToAddress(const QString& Address);

}  // namespace engine
