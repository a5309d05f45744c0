/*
 * Looks up mail addresses by name in the vCard files of the user's contacts folder.
 * FindMailContacts reads the files afresh on each call, has readCards turn each into Card records,
 * and compares the wanted name with each card's names and addresses after trimming and case
 * folding. Nothing is cached, so changed files take effect at the next search.
 */
#include "engine/outside/AddressBook.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

#include "platform/Win1252.h"

namespace engine {

namespace {

// Addresses keep the order of the file, since the search reports the first one.
struct Card {
  QString fullName, given, family;
  QStringList nicknames, addresses;
};

// Undoes the escapes of a vCard text value.
QString unescaped(const QString& value) {
  // Escaped n or N becomes a line break, any other escaped character stands for itself, and a lone
  // backslash at the end is kept.
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    } else {
      out += value[i];
    }
  }
  return out;
}

// Splits at separators that are not escaped.
QStringList splitValue(const QString& value, QChar sep) {
  // Starting with one empty part keeps parts.last() valid and gives an empty value one empty part.
  QStringList parts{QString()};
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      // Escape pairs are copied whole and undone only after the split: "Doe\;Smith;Ann" gives
      // "Doe;Smith" and "Ann".
      parts.last() += value[i];
      parts.last() += value[++i];
    } else if (value[i] == sep) {
      parts << QString();
    } else {
      parts.last() += value[i];
    }
  }
  for (QString& p : parts) p = unescaped(p).trimmed();
  return parts;
}

QList<Card> readCards(const QString& path) {
  QList<Card> cards;
  QFile file(path);
  // An unreadable file counts as one without cards, so the search goes on with the others.
  if (!file.open(QIODevice::ReadOnly)) return cards;
  // Folded lines (starting with a blank or tab) continue the line before.
  QStringList lines;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    QString line = platform::decodeTextFile(raw);
    if (line.endsWith(u'\r')) line.chop(1);
    if (!lines.isEmpty() && (line.startsWith(u' ') || line.startsWith(u'\t')))
      lines.last() += line.mid(1);
    else
      lines << line;
  }
  // Null outside BEGIN and END, so properties there are skipped. Appending may move the list's
  // elements, which is why the pointer is taken anew after each append.
  Card* card = nullptr;
  for (const QString& line : lines) {
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) continue;
    // Parameters are cut off: "EMAIL;TYPE=work" becomes "EMAIL".
    QString name = line.left(colon).section(u';', 0, 0).toUpper();
    name = name.section(u'.', -1);  // "item1.EMAIL"
    const QString value = line.mid(colon + 1);
    if (name == u"BEGIN" && value.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
      cards.append(Card());
      card = &cards.last();
    } else if (name == u"END") {
      card = nullptr;
    } else if (card && name == u"FN") {
      card->fullName = unescaped(value).trimmed();
    } else if (card && name == u"N") {
      const QStringList parts = splitValue(value, u';');
      // value() gives an empty text when the part is missing, as in an N line without semicolons.
      card->family = parts.value(0);
      card->given = parts.value(1);
    } else if (card && name == u"NICKNAME") {
      card->nicknames << splitValue(value, u',');
    } else if (card && name == u"EMAIL") {
      QString address = unescaped(value).trimmed();
      if (address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) address = address.mid(7);
      if (!address.isEmpty()) card->addresses << address;
    }
  }
  return cards;
}

}  // namespace

QString AddressBookFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
}

QList<MailContact> FindMailContacts(const QString& Name) {
  const QString want = Name.trimmed().toCaseFolded();
  QList<MailContact> found;
  if (want.isEmpty()) return found;
  QStringList files;
  QDirIterator it(AddressBookFolder(), {QStringLiteral("*.vcf"), QStringLiteral("*.VCF")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  // The directory iterator promises no order; sorting makes the result repeatable and decides
  // whose name is kept when cards share an address.
  std::sort(files.begin(), files.end());
  for (const QString& f : files) {
    for (const Card& c : readCards(f)) {
      if (c.addresses.isEmpty()) continue;
      // The family name alone is not among these: a card for Ann Doe answers to "Ann" and "Ann
      // Doe", but to "Doe" only if a nickname or the full name says so.
      QStringList names{c.fullName, c.given, c.given + u' ' + c.family};
      names << c.nicknames << c.addresses;
      const bool match = std::any_of(names.begin(), names.end(),
                                     [&want](const QString& n) { return !n.trimmed().isEmpty() && n.trimmed().toCaseFolded() == want; });
      if (!match) continue;
      // The first address is reported even when the typed text matched a later one.
      const QString address = c.addresses.first();
      const bool known = std::any_of(found.begin(), found.end(), [&address](const MailContact& m) {
        return m.Address.compare(address, Qt::CaseInsensitive) == 0;
      });
      // A card without a full name is listed under the name as typed.
      if (!known) found.append({c.fullName.isEmpty() ? Name.trimmed() : c.fullName, address});
    }
  }
  return found;
}

}  // namespace engine
