// Saving the calendar: every changed month and the task list in one step.
#include "calendar_server/NotifierHub.h"
#include "calendar_server/SaveJournal.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/File.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"

#include "calendar_server/modCalendar.h"

#include <exception>
#include <optional>
#include <vector>

namespace cycalendar {

void Calendar::FinishInterruptedSave() {
  if (m_Path.isEmpty()) return;
  SaveJournal::recover(m_Path);
}

void Calendar::Save() {
  // Under the write order: no other instance reads or writes these files meanwhile.
  std::optional<NotifierHub::Order> order;
  try {
    order.emplace();
  } catch (const std::exception&) {
    // Without a hub the files are still written: no other instance can be reached.
  }
  std::vector<FilePtr> months;
  const FileCollection files = m_LoadedFiles;
  for (const FilePtr& file : files) {
    if (!file->WantsSave()) continue;
    if (file->LoadFailed())
      file->SaveFile();  // never written over the file on disk: told once
    else
      months.push_back(file);
  }
  const bool tasks = TasksWantSave();
  if (months.size() + (tasks ? 1 : 0) < 2) {
    // One file is replaced in one step on its own.
    for (const FilePtr& file : months) file->SaveFile();
    if (tasks) SaveTasks();
    return;
  }
  // A change may span these files (an appointment moved to another month, a task
  // completed): they are replaced together.
  std::vector<SaveJournal::Item> items;
  items.reserve(months.size() + 1);
  for (const FilePtr& file : months) {
    SaveJournal::Item item;
    item.path = file->FilePath();
    try {
      item.bytes = file->toBytes();
    } catch (const std::exception&) {
      platform::messageBox(file->SaveFailedText(), kMessageTitle, platform::MbOk, platform::MbCritical);
      return;
    }
    items.push_back(std::move(item));
  }
  if (tasks) {
    SaveJournal::Item item;
    item.path = m_TaskFilePath;
    item.bytes = TaskFileBytes();
    item.keepOld = m_TaskFileDamaged;
    items.push_back(std::move(item));
  }
  // Which file each item stands for: its month, or the task list (null).
  std::vector<FilePtr> owners(months.begin(), months.end());
  if (tasks) owners.push_back(nullptr);
  if (!SaveJournal(m_Path).commit(items)) {
    std::vector<SaveJournal::Item> rest;
    std::vector<FilePtr> restOwners;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].failed) {
        if (owners[i])
          platform::messageBox(owners[i]->SaveFailedText(), kMessageTitle, platform::MbOk, platform::MbCritical);
        else
          TellTasksNotSaved();
        continue;
      }
      SaveJournal::Item again = std::move(items[i]);
      again.kept.clear();
      rest.push_back(std::move(again));
      restOwners.push_back(owners[i]);
    }
    // A file that cannot be written keeps its changes, and those of the files saved with it,
    // for the next try: half a change on disk could lose an appointment moved between them.
    // When the program ends there is no next try: the files that can be written are then
    // written together, so one broken month does not take every other change with it.
    if (!platform::endSavesRunning() || rest.empty() || rest.size() == items.size()) return;
    if (!SaveJournal(m_Path).commit(rest)) {
      for (size_t i = 0; i < rest.size(); ++i) {
        if (!rest[i].failed) continue;
        if (restOwners[i])
          platform::messageBox(restOwners[i]->SaveFailedText(), kMessageTitle, platform::MbOk, platform::MbCritical);
        else
          TellTasksNotSaved();
      }
      return;
    }
    items = std::move(rest);
    owners = std::move(restOwners);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (owners[i])
      owners[i]->TakeSaved();
    else
      TakeTasksSaved(items[i].kept);
  }
}

}  // namespace cycalendar
