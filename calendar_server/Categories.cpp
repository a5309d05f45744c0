/*
 * Keeps the categories as a list of names in order plus a map from lower-case name to colour,
 * stored together in one text file in the data folder. Calendar::Categories builds the list on
 * first use and sets path and parent before reading. Changes stay in memory and set the changed
 * mark until Save writes the file and announces it through the notifier hub. Names and map must
 * hold the same keys, because writing walks the names and looks up each colour.
 */
#include "cycalendar/Categories.h"

#include "calendar_server/CategoryFile.h"
#include "calendar_server/ForeignFile.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "platform/MessageBox.h"


#include <exception>

namespace cycalendar {

namespace {

QString fileOf(const QString& dataPath) { return dataPath + QStringLiteral("/categor.ini"); }

void tellForeignCategoryFile(const QString& dataPath, platform::OwnRead found) {
  tellForeignFile(dataPath, fileOf(dataPath), found, QStringLiteral("Die Kategoriendatei"),
                  QStringLiteral("Die Kategorien werden weder gelesen noch gespeichert."));
}

}  // namespace

Categories::Categories() = default;
Categories::~Categories() = default;

CalendarPtr Categories::Calendar() const { return readParent(m_ParentCalendar); }

bool Categories::CategoryExists(const QString& Category) const { return m_Colors.contains(Category.toLower()); }

// An unknown category gives 0, which a listed one may have too; CategoryExists tells the two
// apart.
Long Categories::Color(const QString& Category) const { return m_Colors.value(Category.toLower(), 0); }

void Categories::setColor(const QString& Category, Long value) {
  const QString key = Category.toLower();
  // An unknown name is added at the end, so this also creates categories. A known one keeps its
  // place and first spelling: after "Work", setting "WORK" changes only the colour.
  if (!m_Colors.contains(key)) m_Names.append(Category);
  m_Colors.insert(key, value);
  // Entries are matched by trimmed name, while the map key above keeps outer spaces.
  ResetColorCaches(Category.trimmed().toLower(), value);
  m_Changed = true;
}

void Categories::Add(const QString& Category, Long Color) {
  const QString key = Category.toLower();
  // Letter case does not make a new key: with "Work" listed, adding "work" throws and changes
  // nothing.
  if (m_Colors.contains(key)) throw CalendarError("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet.");
  m_Names.append(Category);
  m_Colors.insert(key, Color);
  m_Changed = true;
}

void Categories::Remove(const QString& Category) {
  const QString key = Category.toLower();
  if (!m_Colors.contains(key)) throw CalendarError("Element nicht gefunden.");
  m_Colors.remove(key);
  for (qsizetype i = 0; i < m_Names.size(); ++i)
    if (m_Names.at(i).toLower() == key) {
      m_Names.removeAt(i);
      // Keys are unique, so at most one name matches; stopping here also keeps the index valid
      // after the removal.
      break;
    }
  m_Changed = true;
}

Long Categories::Count() const { return Long(m_Names.size()); }

// After a failed write the changed mark is still set, so the next Save tries again. With nothing
// changed no file is written, but the notification is still sent.
bool Categories::Save() {
  if (!WriteCategories()) {
    platform::messageBox(QStringLiteral("Die Kategoriendatei \"%1\" konnte nicht gespeichert werden. Es besteht die "
                                        "Gefahr, dass Daten verloren gehen.")
                             .arg(fileOf(m_DataPath)),
                         kMessageTitle, platform::MbOk, platform::MbCritical);
    return false;
  }
  const CalendarPtr calendar = Calendar();
  NotifierHub::GetHub().SendCategoriesChanged(InstanceID, calendar ? calendar->Path() : m_DataPath);
  return true;
}

QStringList Categories::Names() const { return m_Names; }

void Categories::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }

void Categories::ReadCategories() {
  // Emptied before the file is opened, so a missing or unreadable file leaves an empty list rather
  // than the old one.
  m_Names.clear();
  m_Colors.clear();
  QByteArray bytes;
  const platform::OwnRead read = platform::readOwnFile(fileOf(m_DataPath), bytes, kMaxCategoryFileBytes);
  if (read != platform::OwnRead::Read) {
    // Missing is no fault; anything else in its place (a link, a FIFO, a folder) is told.
    if (isForeign(read)) tellForeignCategoryFile(m_DataPath, read);
    else if (read != platform::OwnRead::Missing)
      platform::messageBox(
          QStringLiteral("Die Kategoriendatei \"%1\" konnte nicht gelesen werden.").arg(fileOf(m_DataPath)),
          kMessageTitle, platform::MbOk, platform::MbExclamation);
    return;
  }
  std::vector<categoryfile::Entry> entries;
  // The result is not needed: entries before a bad line are in the vector and are used.
  categoryfile::decode(bytes, entries);
  // A name that is already listed (in any letter case) ends the reading like a bad line.
  for (const categoryfile::Entry& e : entries) {
    const QString key = e.first.toLower();
    if (m_Colors.contains(key)) break;
    m_Names.append(e.first);
    m_Colors.insert(key, e.second);
  }
}

bool Categories::WriteCategories() {
  if (!m_Changed) return true;
  std::vector<categoryfile::Entry> entries;
  entries.reserve(size_t(m_Names.size()));
  for (const QString& name : std::as_const(m_Names)) entries.emplace_back(name, m_Colors.value(name.toLower()));
  // A write that fails or throws leaves the old file and the list marked changed.
  try {
    const platform::OwnWrite written = platform::writeOwnFile(fileOf(m_DataPath), categoryfile::encode(entries));
    // Something else under its name stays as it is; why nothing is written there is told once.
    if (isForeign(written))
      tellForeignCategoryFile(m_DataPath, written == platform::OwnWrite::Link ? platform::OwnRead::Link
                                                                              : platform::OwnRead::NotRegular);
    if (written != platform::OwnWrite::Written) return false;
  } catch (const std::exception&) {
    return false;
  }
  m_Changed = false;
  return true;
}

// Expects the name trimmed and in lower case. Only months already loaded are visited; none is
// loaded for this.
void Categories::ResetColorCaches(const QString& name, Long colour) {
  const CalendarPtr calendar = Calendar();
  if (!calendar) return;
  for (const FilePtr& file : calendar->LoadedFiles()) {
    if (!file || !file->Appointments()) continue;
    for (const AppointmentPtr& entry : *file->Appointments()) {
      if (!entry || entry->AppointmentType() != 1) continue;
      if (entry->Category().trimmed().toLower() != name) continue;
      if (auto real = std::dynamic_pointer_cast<AppointmentReal>(entry)) real->setColorCache(colour);
    }
  }
}

}  // namespace cycalendar

namespace cycalendar {

CategoriesPtr Calendar::Categories() {
  if (!m_Categories) {
    auto list = std::make_shared<cycalendar::Categories>();
    list->setDataPath(m_Path);
    list->setParentCalendar(shared_from_this());
    list->ReadCategories();
    // Stored only after reading, so if that throws, the next call starts again with a new list.
    m_Categories = list;
  }
  return m_Categories;
}

}  // namespace cycalendar
