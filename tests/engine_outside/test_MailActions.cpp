// Mail: a typed name found in the user's vCards, a typed address taken as it stands, and
// the mail program getting exactly one mailto: address with nothing else smuggled in.
#include <gtest/gtest.h>

#include "OutsideFixtures.h"
#include "engine/Answer.h"
#include "engine/outside/AddressBook.h"
#include "engine/outside/MailActions.h"

using namespace engine;
using namespace outsidetest;

namespace {

// Lays out two folders, so a lookup has to descend into subfolders. The first file uses CRLF,
// holds two cards, and has a grouped EMAIL line folded in mid-address: "exam" and " ple.org" must
// join to "example.org" without the leading blank.
void writeContacts() {
  platform::writeFileAtomic(AddressBookFolder() + QStringLiteral("/privat/anna.vcf"),
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Schmidt\r\nN:Schmidt;Anna;;;\r\n"
                            "NICKNAME:Anni,Ännchen\r\nitem1.EMAIL;TYPE=INTERNET:anna.schmidt@exam\r\n ple.org\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Peter Meier\r\nN:Meier;Peter;;;\r\nEMAIL:peter@example.org\r\nEND:VCARD\r\n");
  // A second Peter, in a file with bare LF line ends, makes that first name ambiguous across
  // files.
  platform::writeFileAtomic(AddressBookFolder() + QStringLiteral("/arbeit/peter.vcf"),
                            "BEGIN:VCARD\nVERSION:4.0\nFN:Peter Müller\nN:Müller;Peter;;;\nEMAIL:pm@firma.example\nEND:VCARD\n");
}

}  // namespace

TEST(AddressBook, NamesOfTheUsersContacts) {
  writeContacts();
  const struct {
    const char* typed;
    QStringList addresses;
  } cases[] = {
      {"Anna", {QStringLiteral("anna.schmidt@example.org")}},
      {"anna schmidt", {QStringLiteral("anna.schmidt@example.org")}},
      {"Ännchen", {QStringLiteral("anna.schmidt@example.org")}},
      {"Peter", {QStringLiteral("pm@firma.example"), QStringLiteral("peter@example.org")}},
      {"Paul", {}},
  };
  // Lists are compared with their order, so for "Peter" the address from arbeit has to come before
  // the one from privat. "Paul" expects an empty list.
  for (const auto& c : cases) {
    QStringList got;
    for (const MailContact& m : FindMailContacts(QString::fromUtf8(c.typed))) got << m.Address;
    EXPECT_EQ(got, c.addresses) << c.typed;
  }
}

// An empty mailto means the text is refused. "?" and "&" would begin header fields, a comma or
// line break could add a recipient, and "%40" would decode to a second "@". Outer blanks are only
// trimmed.
TEST(MailTo, OneEncodedAddressOnly) {
  const struct {
    const char *typed, *mailto;
  } cases[] = {
      {"anna@example.org", "mailto:anna@example.org"},
      {" o'neil+news@example.org ", "mailto:o'neil+news@example.org"},
      {"anna@example.org?cc=eve@example.org", ""},
      {"anna@example.org&subject=x", ""},
      {"anna@example.org,eve@example.org", ""},
      {"anna@example.org\nBcc: eve@example.org", ""},
      {"Anna <anna@example.org>", ""},
      {"anna%40example.org@x", ""},
      {"anna", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MailToAddress(QString::fromUtf8(c.typed)), QString::fromUtf8(c.mailto)) << c.typed;
}

TEST(SendMailTo, ComposeWindowForANameOrAnAddress) {
  writeContacts();
  const QString record = sandbox() + QStringLiteral("/mail");
  // Must be set before the first SendMailTo, so that the recorder is started instead of a real
  // mail program.
  qputenv("ORBELIN_MAIL_PROGRAM", makeRecorder(QStringLiteral("mailer"), record).toLocal8Bit());
  EXPECT_TRUE(SendMailTo(QStringLiteral("Anna")));
  // The recorder ends each argument with a NUL, so a list of one entry shows that the address
  // arrived as a single argument.
  EXPECT_EQ(recorded(record), QStringList{QStringLiteral("mailto:anna.schmidt@example.org")});

  ClearAnswer();
  EXPECT_FALSE(SendMailTo(QStringLiteral("anna@example.org?attach=/etc/passwd")));
  EXPECT_EQ(AnswerText, QStringLiteral("der gewünschte Adressat konnte nicht identifiziert werden."));
  // Two contacts match, so the call fails and reports several addresses instead of picking one.
  EXPECT_FALSE(SendMailTo(QStringLiteral("Peter")));
  EXPECT_TRUE(AnswerText.contains(QStringLiteral("mehreren Adressen")));

  QString out = QStringLiteral("unberührt");
  EXPECT_TRUE(ResolveMailName(QStringLiteral("anni"), out));
  EXPECT_EQ(out, QStringLiteral("Anna Schmidt"));
  // An unknown name still succeeds and comes back as typed; out held "Anna Schmidt" before, so the
  // value must have been written anew.
  EXPECT_TRUE(ResolveMailName(QStringLiteral("Paul"), out));
  EXPECT_EQ(out, QStringLiteral("Paul"));
}

TEST(SendMailTo, WithoutAMailProgram) {
  // The path names no existing file, so even a well-formed address has to fail.
  qputenv("ORBELIN_MAIL_PROGRAM", (sandbox() + QStringLiteral("/gibtesnicht")).toLocal8Bit());
  ClearAnswer();
  EXPECT_FALSE(SendMailTo(QStringLiteral("anna@example.org")));
  EXPECT_TRUE(AnswerText.endsWith(QStringLiteral("Sie können daher keine E-Mails mit Calyra Orbelin verschicken.")));
  // The marker text shows that a failed ResolveMailName leaves out as it was.
  QString out = QStringLiteral("unberührt");
  EXPECT_FALSE(ResolveMailName(QStringLiteral("Anna"), out));
  EXPECT_EQ(out, QStringLiteral("unberührt"));
}
