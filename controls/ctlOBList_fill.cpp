// ctlOBList: filling from string lists, calendar appointments, tasks and notes.
#include "controls/ctlOBList.h"
#include "platform/Clock.h"
#include "platform/DateTexts.h"

namespace {

// Turns string entries, appointments, tasks and notes into item records. The fillers of whole
// lists size Items first, write text, type, colour and tags into the records, and leave the layout
// to CalcSizes, which some of them let the caller put off. SetMultiDayAppointments builds on this:
// it reserves the rows of all days, then lets SetAppointments append one day after another and
// runs the layout once at the end. None of the methods here calls DrawList itself.
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void ctlOBList::setItemsFromEntries(const std::vector<StackEntry>& entries, bool SkipFirst, bool UseColorsIcons,
                                    int ItemType_, bool EmptyIsLine) {
  const int skip = SkipFirst ? 1 : 0;
  // An empty list stays empty when its first entry is to be left out.
  const int count = qMax(0, int(entries.size()) - skip);
  resetItems(count);
  for (int i = 1; i <= count; ++i) {
    // Items count from 1 and entries from 0: without a skip item 1 takes entries[0], with
    // SkipFirst it takes entries[1].
    const StackEntry& e = entries[size_t(i + skip - 1)];
    ListItem& it = Items[size_t(i)];
    it.Text = e.text;
    it.StringTag = e.data;
    it.LongTag = qint32(e.index);
    it.Type = quint8(ItemType_);
    if (UseColorsIcons) it.Icon = e.index;
    if (EmptyIsLine && it.Text.isEmpty()) it.Type = ListItemType::Separator;
  }
  CalcSizes();
}

void ctlOBList::SetAppointments(ListAppointments& Appmnts, platform::Date Day, bool DoClear, bool DoCalcSizes) {
  const int n = Appmnts.Count();
  int first = 1;
  if (DoClear) {
    resetItems(n);
  } else {
    // Append after the existing items. The week list has already reserved room for all of
    // its days, so the array only ever grows here; the new items start empty.
    first = listCount_ + 1;
    listCount_ += n;
    if (Items.size() < size_t(listCount_) + 1) Items.resize(size_t(listCount_) + 1);
    for (int k = first; k <= listCount_; ++k) Items[size_t(k)] = ListItem{};
  }
  Appmnts.Sort();
  for (int k = 1; k <= n; ++k) {
    std::shared_ptr<ListAppointment> a = Appmnts.Item(k);
    ListItem& it = Items[size_t(first + k - 1)];
    it.Icon = a->Color();
    it.ObjectTag = a->Object();
    if (a->AllDay()) {
      it.Text = a->Title();
      it.Bold = true;
    } else {
      const platform::Date s = a->StartDateTime();
      if (s < Day)
        it.Text = QStringLiteral("seit ") + platform::ShortDateTime(s) + QLatin1Char(' ') + a->Title();
      else
        it.Text = platform::ShortTime(s) + QLatin1Char(' ') + a->Title();
      int top = 0, end = 0;
      GetTimePos(s, Day, top);
      GetTimePos(a->EndDateTime(), Day, end);
      // The wanted position records where the times fall; drawScheduleLines joins it to the place
      // the row was really given. All-day entries keep the defaults.
      it.WantedTop = top;
      it.WantedHeight = end - top;
    }
    // drawReminderIcon reads these bits: 8 selects the reminder mark and 16 the reminder-only
    // mark, which wins when both are set and its icon handle is not 0.
    if (a->Remind()) it.LongTag |= 8;
    // A colour of -1 draws no bar in style 2. Timed entries without flag 8 get 0xAF0000 (RGB 0, 0,
    // 175) in its place; flagged and all-day ones keep -1.
    if (a->Flags() & 8)
      it.LongTag |= 16;
    else if (!a->AllDay() && it.Icon == -1)
      it.Icon = 0xAF0000;
  }
  if (DoCalcSizes) CalcSizes();
}

void ctlOBList::SetMultiDayAppointments(const std::vector<platform::Date>& a1Day,
                                        const std::vector<ListAppointments*>& a1Appointments) {
  const size_t n = qMin(a1Day.size(), a1Appointments.size());
  int total = 0;
  for (size_t i = 0; i < n; ++i) {
    const int c = a1Appointments[i] ? a1Appointments[i]->Count() : 0;
    // A heading per day plus its appointments, or one placeholder row when it has none: days with
    // 2, 0 and 1 appointments need 3 + 2 + 2 = 7 rows.
    total += 1 + c + (c < 1 ? 1 : 0);
  }
  resetItems(total);
  // The records stay reserved while the count starts over, because SetAppointments appends behind
  // listCount_. As long as the counts hold, the vector does not reallocate while the days are
  // filled.
  listCount_ = 0;
  for (size_t i = 0; i < n; ++i) {
    const int dayNo = int(i) + 1;
    ListItem& head = Items[size_t(++listCount_)];
    head.DayHeader = true;
    head.Icon = -1;
    head.LongTag = dayNo;
    head.Text = platform::LongDate(a1Day[i]);
    ListAppointments* apps = a1Appointments[i];
    if (!apps || apps->Count() < 1) {
      ListItem& none = Items[size_t(++listCount_)];
      none.Text = QStringLiteral("(Keine Termine)");
      none.Icon = -1;
      none.LongTag = dayNo;
    } else {
      SetAppointments(*apps, a1Day[i], false, false);
    }
  }
  CalcSizes();
}

void ctlOBList::FillTask(int Item_, const ListTask& Tsk) {
  ListItem& it = at(Item_);
  it.ObjectTag = Tsk.Object();
  if (Tsk.Completed()) {
    it.Text = Tsk.Title();
    it.Type = ListItemType::CheckTicked;
    it.ForeColor = 0;
    it.Bold = false;
    return;
  }
  const platform::Date e = Tsk.EndDateTime();
  const platform::Date now = platform::Clock::nowOle();
  // The day is compared before the time, so a task due at 09:00 today still reads as due today at
  // 15:00, not as overdue.
  if (platform::DateValueOf(e) == platform::DateValueOf(now)) {
    it.Text = QStringLiteral("Heute fällig: ") + Tsk.Title();
    it.ForeColor = 0xB4620C;
    it.Bold = true;
  } else if (e < now) {
    it.Text = QStringLiteral("Überfällig: ") + Tsk.Title();
    // A dark red (RGB 200, 0, 0): pure red is too pale to read on the white list (4:1).
    it.ForeColor = 0xC8;
    it.Bold = true;
  } else {
    it.Text = Tsk.Title();
    it.ForeColor = 0;
    it.Bold = false;
  }
  it.Type = ListItemType::CheckUnchecked;
}

void ctlOBList::SetTasks(const ListTaskCollection* InComplete, const ListTaskCollection* Complete, bool DoCalcSizes) {
  const int a = InComplete ? int(InComplete->size()) : 0;
  const int b = Complete ? int(Complete->size()) : 0;
  resetItems(a + b);
  int i = 0;
  if (InComplete)
    for (const auto& t : *InComplete) FillTask(++i, *t);
  if (Complete)
    for (const auto& t : *Complete) FillTask(++i, *t);
  if (DoCalcSizes) CalcSizes();
}

void ctlOBList::SetNotes(const ListNoteCollection& Notes, qint64 NoteIcon, qint64 LinkIcon,
                         const std::shared_ptr<ListNote>& SelNote) {
  resetItems(int(Notes.size()));
  int sel = 0;
  int i = 0;
  for (const auto& n : Notes) {
    ListItem& it = Items[size_t(++i)];
    if (SelNote && n == SelNote) sel = i;
    const QString text = n->Text();
    const qsizetype p = text.indexOf(kCrLf);
    it.Text = p < 0 ? text : text.left(p);
    const QString link = n->Link();
    if (!link.isEmpty() && n->NoteType() == 0) {
      if (it.Text.isEmpty())
        it.Text = link;
      else if (it.Text != link)
        it.Text = it.Text + QStringLiteral(" - ") + link;
    }
    // The sign marks a link and the absolute value gives the kind: -1 is a linked picture cell, -2
    // a linked row with its own icon.
    const int kind = qAbs(n->NoteType());
    it.Type = kind == 1 ? ListItemType::PictureCell : ListItemType::TextRow;
    it.IsLink = n->NoteType() < 0;
    if (kind == 2) {
      n->LoadIcon();
      it.Icon = n->hIcon();
    } else {
      it.Icon = link.isEmpty() ? NoteIcon : LinkIcon;
    }
  }
  CalcSizes();
  // Needs the Top and Height that the layout has just set. The note is scrolled into view, but
  // selectedItem_ is left alone.
  if (sel) EnsureVisible(sel);
}
