/*
 * Builds a fixed-size window with five lists in a row, one for each style from 0 to 4, then a row
 * of buttons, a row of check and option boxes, and a ControlsDemoII strip underneath. The
 * constructor creates and fills everything, and the helpers note each list, button and box in a
 * member list. drawAll later walks those member lists and passes the call on to the strip. Sample
 * appointments reach the day schedule through small local classes that implement the list's
 * interfaces, and pictures are registered first so that the controls can be given a number for
 * them.
 */
#include "ControlsDemo.h"

#include "ControlsDemoII.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>

#include "controls/ListIcons.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBList.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/IconCollection.h"

namespace {

// Has to be owned by a shared_ptr, as app() arranges with make_shared, because Object() calls
// shared_from_this().
struct DemoAppointment : ListAppointment, std::enable_shared_from_this<DemoAppointment> {
  QString title;
  bool allDay = false, remind = false;
  qint32 color = -1;
  platform::Date start = 0, end = 0;
  QString Title() const override { return title; }
  bool AllDay() const override { return allDay; }
  bool Remind() const override { return remind; }
  qint32 Flags() const override { return 0; }
  qint32 Color() const override { return color; }
  platform::Date StartDateTime() const override { return start; }
  platform::Date EndDateTime() const override { return end; }
  // In a const method shared_from_this() yields a pointer to const, hence the cast. The result
  // shares ownership with the pointer in the items vector.
  ListObject Object() const override { return std::const_pointer_cast<DemoAppointment>(shared_from_this()); }
};

// Sort does nothing, so items must be filled in the order wanted. The sample day is entered by
// start time.
struct DemoAppointments : ListAppointments {
  std::vector<std::shared_ptr<DemoAppointment>> items;
  int Count() const override { return int(items.size()); }
  void Sort() override {}
  // Positions run from 1 to Count(), so Item(1) is items[0]. There is no range check, and 0 would
  // wrap to a huge index.
  std::shared_ptr<ListAppointment> Item(int i) const override { return items[size_t(i - 1)]; }
};

// Gives a time on the current day as an OLE date, where the day is the whole part and the time the
// fraction: today(12) ends in .5 and today(0) is midnight.
platform::Date today(int h, int m = 0) {
  return platform::dateTimeToOle(QDateTime(QDate::currentDate(), QTime(h, m)));
}

std::shared_ptr<DemoAppointment> app(const QString& t, platform::Date s, platform::Date e, qint32 color, bool remind) {
  auto a = std::make_shared<DemoAppointment>();
  a->title = t;
  a->start = s;
  a->end = e;
  a->color = color;
  a->remind = remind;
  return a;
}

qint64 programIcon(int index) { return controls::registerListIcon(shell::ProgramIcon(index, 16)); }

qint64 bellIcon() {
  QPixmap pm(16, 16);
  // A new pixmap has undefined content, so it is cleared before the body and the small clapper are
  // painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(240, 190, 40));
  p.setPen(QColor(150, 110, 0));
  p.drawEllipse(QRectF(3, 2, 10, 11));
  p.drawEllipse(QRectF(6.5, 12, 3, 3));
  return controls::registerListIcon(pm);
}

}  // namespace

ControlsDemo::ControlsDemo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmControlsDemo"));
  setWindowTitle(QStringLiteral("Listen – Darstellungsarten"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(236, 242, 250));
  setPalette(pal);
  setAutoFillBackground(true);
  // Five columns of 190 pixels hold a 180-pixel list and a 10-pixel gap each, and the extra 10 is
  // the left margin. The last list runs from 770 to 950 in a window 960 wide.
  setFixedSize(5 * 190 + 10, 440 + ControlsDemoII::kHeight);

  // 0: plain list
  ctlOBList* plain = addList(QStringLiteral("Einfache Liste"), 0, QRect(10, 30, 180, 290));
  for (const char* t : {"Als Notiz ablegen", "Als Verknüpfung ablegen", "", "Im Browser öffnen",
                        "Ein langer Eintrag, der auf zwei Zeilen umbrochen wird"})
    plain->AddItem(QString::fromUtf8(t));
  plain->setItemType(3, 3);
  plain->setSelectedItem(2);

  // 1: day schedule
  ctlOBList* day = addList(QStringLiteral("Tagesplan"), 1, QRect(200, 30, 180, 290));
  day->setShowScrollBar(true);
  day->setHIcoRemind(bellIcon());
  DemoAppointments apps;
  apps.items = {app(QStringLiteral("Besprechung"), today(9), today(10, 30), 0x2080E0, true),
                app(QStringLiteral("Mittagessen"), today(12), today(13), -1, false),
                app(QStringLiteral("Zahnarzt"), today(15), today(16), 0x40A040, false)};
  day->SetAppointments(apps, today(0));
  // Opens the schedule at 8 o'clock, one hour before the first appointment, instead of at
  // midnight.
  day->setListPos(day->GetHourPos(8));

  // 2: colour marks
  ctlOBList* colours = addList(QStringLiteral("Farbmarken"), 2, QRect(390, 30, 180, 290));
  // Reuses the bell already registered for the day schedule, so that list must have been set up
  // first.
  colours->setHIcoRemind(day->hIcoRemind());
  const struct {
    const char* text;
    qint64 color;
  } cats[] = {{"Beruflich", 0xC06020}, {"Privat", 0x30A030}, {"Geburtstag", 0x2020D0}, {"Ohne Kategorie", -1}};
  // In this list the icon value carries a colour number instead of a registered picture, with -1
  // for the entry without a category. AddItem returns the new item's index, which setItemIcon
  // needs.
  for (const auto& c : cats) colours->setItemIcon(colours->AddItem(QString::fromUtf8(c.text)), c.color);
  colours->setItemLongTag(1, 8);
  colours->CalcSizes();

  // 3: text only, scrolled
  ctlOBList* text = addList(QStringLiteral("Nur Text"), 3, QRect(580, 30, 180, 290));
  for (int i = 1; i <= 30; ++i) text->AddItem(QStringLiteral("Auswahl %1").arg(i));
  text->setSelectedItem(4);
  text->setListPos(40);

  // 4: icons, check items and an icon grid
  ctlOBList* icons = addList(QStringLiteral("Symbole"), 4, QRect(770, 30, 180, 290));
  icons->setCellWidth(30);
  icons->setCellHeight(30);
  for (int i = 1; i <= 3; ++i) icons->setItemIcon(icons->AddItem(QStringLiteral("Menüeintrag %1").arg(i)), programIcon(i));
  icons->setItemType(icons->AddItem(QStringLiteral("Offene Aufgabe")), 4);
  icons->setItemType(icons->AddItem(QStringLiteral("Erledigte Aufgabe")), 5);
  // Ten picture cells carry on with icons 4 to 13 after the three menu entries used 1 to 3. The
  // index is kept because both the type and the icon must go to the same item.
  for (int i = 4; i <= 13; ++i) {
    const int n = icons->AddItem(QString());
    icons->setItemType(n, 2);
    icons->setItemIcon(n, programIcon(i));
  }
  icons->CalcSizes();

  addButtonsAndBoxes();
  part2_ = new ControlsDemoII(this);
  // The strip starts at 440, the same height that setFixedSize reserves for the upper part, so the
  // two numbers must change together.
  part2_->setGeometry(0, 440, width(), ControlsDemoII::kHeight);
}

void ControlsDemo::addButtonsAndBoxes() {
  auto* label = new QLabel(QStringLiteral("Schaltflächen und Kontrollkästchen"), this);
  label->setFont(platform::dialogFont());
  label->setGeometry(10, 335, 400, 16);

  // Buttons: normal, default, pressed, disabled, with an icon, plain, glyphs, "...".
  struct B {
    const char* caption;
    bool dad, down, enabled, icon, plain;
  } buttons[] = {{"Normal", false, false, true, false, false},  {"Standard", true, false, true, false, false},
                 {"Gedrückt", false, true, true, false, false}, {"Gesperrt", false, false, false, false, false},
                 {"Symbol", false, false, true, true, false},   {"Flach", false, false, true, false, true}};
  int x = 10;
  for (const B& b : buttons) {
    auto* button = new ctlButton(this);
    button->setObjectName(QStringLiteral("cmd") + QString::fromUtf8(b.caption));
    button->setGeometry(x, 360, 81, 24);
    button->setDaD(b.dad);
    button->setDown(b.down);
    button->setPlain(b.plain);
    if (b.icon) button->setIcon(programIcon(1));
    button->setEnabled(b.enabled);
    button->setCaption(QString::fromUtf8(b.caption));
    buttons_ << button;
    // An 81-pixel button plus a gap of 8. Six of them move x from 10 to 544, where the glyph
    // buttons continue in the same row.
    x += 89;
  }
  // The doubled backslash is one character in the caption, so "\\C" reaches the button as a
  // backslash and a C.
  for (const char* glyph : {"\\C", "\\L", "\\R", "\\T", "\\B", "\\S", "\\M", "..."}) {
    auto* button = new ctlButton(this);
    button->setGeometry(x, 360, 23, 23);
    button->setCaption(QString::fromUtf8(glyph));
    buttons_ << button;
    x += 27;
  }

  // Check boxes and a group of option boxes kept exclusive by their Click handlers.
  struct C {
    const char* caption;
    bool checked, enabled, option;
  } boxes[] = {{"Aus", false, true, false},         {"Ein", true, true, false},
               {"Gesperrt", true, false, false},    {"Option 1", true, true, true},
               {"Option 2", false, true, true},     {"Option gesperrt", false, false, true}};
  // Back to the left margin for a new row. Boxes of 140 pixels at steps of 150 put the sixth at
  // 760, ending at 900.
  x = 10;
  QList<ctlOBCheckBox*> group;
  for (const C& c : boxes) {
    auto* box = new ctlOBCheckBox(this);
    box->setGeometry(x, 400, 140, 17);
    box->setCaption(QString::fromUtf8(c.caption));
    box->setOptionBox(c.option);
    box->setChecked(c.checked);
    box->setEnabled(c.enabled);
    if (c.option) group << box;
    boxes_ << box;
    x += 150;
  }
  // Connected only after the group is complete, because every handler keeps its own copy of the
  // list. A copy taken in the loop above would lack the boxes added later, and a reference would
  // dangle once this function returns.
  for (ctlOBCheckBox* box : group)
    connect(box, &ctlOBCheckBox::Click, this, [box, group] {
      // Only a box that has just become checked clears the others: with Option 1 on, a click that
      // checks Option 2 turns Option 1 off. Should clearing a box raise Click as well, its handler
      // stops here because that box is unchecked.
      if (!box->Checked()) return;
      for (ctlOBCheckBox* other : group)
        if (other != box && other->Checked()) other->setChecked(false);
    });
}

// Puts a 16-pixel title 20 pixels above the list, leaving a gap of 4, so the area needs that room
// on top. Lists are appended in call order, and lists() is in style order only because the
// constructor asks for 0 to 4 in turn.
ctlOBList* ControlsDemo::addList(const QString& title, int style, QRect area) {
  auto* label = new QLabel(title, this);
  label->setFont(platform::dialogFont());
  label->setGeometry(area.left(), area.top() - 20, area.width(), 16);
  auto* list = new ctlOBList(this);
  list->setObjectName(QStringLiteral("lstStyle%1").arg(style));
  list->setListStyle(style);
  list->setGeometry(area);
  lists_ << list;
  return list;
}

void ControlsDemo::drawAll() {
  for (ctlOBList* l : lists_) {
    // The constructor calls CalcSizes for just two of the lists, so sizes are worked out for all
    // of them here before drawing.
    l->CalcSizes();
    l->DrawList();
  }
  for (ctlButton* b : buttons_) b->Draw();
  for (ctlOBCheckBox* c : boxes_) c->Draw();
  part2_->drawAll();
}
