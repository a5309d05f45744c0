// The menu windows on the offscreen platform: the entries, titles and sizes of the four
// menus; the quick-access menu editor (hints, separators, deleting, dragging, OK and
// Abbrechen); the icon picker's results; the completion drop-down's layout and clicks;
// the input assistant window writing into a target field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "DriveControls.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "controls/ctlButton.h"
#include "controls/frmComboList.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/QAMenu.h"
#include "engine/ui/frmIA.h"
#include "engine/ui/frmICList.h"
#include "engine/ui/frmIcons.h"
#include "engine/ui/frmOBMenu.h"
#include "engine/ui/frmQAMenu.h"
#include "platform/Paths.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

using namespace engine;

namespace {

// Empties the named sandbox folder, makes it the program folder and then clears the user data
// folder, so nothing a previous test saved is read back. The path ends in a slash because the
// tests append file names straight to the program folder.
QString freshFolder(const QString& name) {
  const QString folder = testsupport::sandboxDir() + u'/' + name + u'/';
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  QDir(platform::userDataFolder()).removeRecursively();
  return folder;
}

// QAMenuItems counts from 1 while the list counts from 0, so items[0] goes to slot 1. The count is
// set first so that the slots exist before they are filled.
void setMenu(const QList<QAMenuItem>& items) {
  SetQAMenuCount(int(items.size()));
  for (int i = 0; i < items.size(); ++i) QAMenuItems[i + 1] = items[i];
}

// Returns the raw bytes of the saved menu. A file that can't be opened gives "(none)", so a failed
// or absent save can't be taken for an empty menu, which would give no bytes.
QByteArray savedMenu() {
  QFile f(platform::programFileForWrite(QStringLiteral("QAMenu.obs")));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

using testsupport::findControl;
using testsupport::typeIntoCombo;

using testsupport::showActive;
const auto click = testsupport::clickButton;

// Opens the drop-down beside "Neu" with the mouse and chooses its row Row with the keys.
void chooseNewKind(QWidget* editor, int Row) {
  // The press alone opens the drop-down. It is looked up while the button is still held, and the
  // release then completes the click before a row is picked.
  QTest::mousePress(findControl<ctlButton>(editor, "btnNewMore"), Qt::LeftButton);
  frmComboList* popup = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<frmComboList*>(w); p && p->isVisible()) popup = p;
  QTest::mouseRelease(findControl<ctlButton>(editor, "btnNewMore"), Qt::LeftButton);
  testsupport::pickDropDownRow(popup, Row);
}

// The quick-access menu is global state, so it is emptied before and after each test. Each test
// starts from an empty program folder; one that needs entries calls setMenu before it opens a
// window.
class MenuWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshFolder(QStringLiteral("menus"));
    // The icon collection is global too, but it is created just once and then kept for the later
    // tests.
    if (!shell::SmallIcons) shell::SmallIcons = std::make_unique<shell::IconCollection>();
    SetQAMenuCount(0);
  }
  void TearDown() override { SetQAMenuCount(0); }
};

TEST_F(MenuWindowsTest, FixedMenusListTheirEntries) {
  struct Case {
    int type;
    QString title;
    QStringList captions;
    QString help;
    bool back;
  };
  const Case cases[] = {
      {2, QStringLiteral("Einstellungen"),
       {QStringLiteral("Programmeinstellungen"), QStringLiteral("Interneteinstellungen"), QStringLiteral("Mauseinstellungen"),
        QStringLiteral("Kalendereinstellungen"), QStringLiteral("Ablagen verwalten"), QStringLiteral("Währungen bearbeiten"),
        QStringLiteral("Benutzerbefehle bearbeiten"), QStringLiteral("Schnellzugriffsmenü bearbeiten")},
       QStringLiteral("usage_menu_settings"), false},
      {3, QStringLiteral("Interneteinstellungen"),
       {QStringLiteral("Browserauswahl"), QStringLiteral("Suchmaschine auswählen"), QStringLiteral("Internetlexikon auswählen")},
       QStringLiteral("features_web_settings"), true},
      {4, QStringLiteral("Was möchten Sie tun?"),
       {QStringLiteral("Eine neue Notiz erstellen"), QStringLiteral("Aus der Zwischenablage einfügen..."), QString(),
        QStringLiteral("Die Ablagen verwalten...")},
       QStringLiteral("features_notes"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    frmOBMenu menu;
    menu.Init(c.type);
    auto* list = findControl<ctlOBList>(&menu, "List");
    ASSERT_TRUE(list);
    EXPECT_EQ(findControl<QLabel>(&menu, "lblTitle")->text(), c.title);
    QStringList captions;
    for (int i = 1; i <= list->ListCount(); ++i) captions << list->ItemText(i);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(menu.HelpTopic(), c.help);
    // The menu is never shown in this loop, so isVisible() would be false for every child.
    // isVisibleTo() tells whether the button would appear if the menu were shown.
    EXPECT_EQ(findControl<ctlButton>(&menu, "btnBack")->isVisibleTo(&menu), c.back);
    EXPECT_NE(list->ItemIcon(1), 0);
    // The window ends with the list: below it only the bubble's margin.
    EXPECT_EQ(menu.height(), list->mapTo(&menu, QPoint(0, list->height())).y() + BubbleWindow::FrameMargins().bottom());
  }
  frmOBMenu notes;
  notes.Init(4);
  // Row 3 is the entry with the empty caption in the table above; its type 3 is what sets it apart
  // from an ordinary row without text.
  EXPECT_EQ(findControl<ctlOBList>(&notes, "List")->ItemType(3), 3);  // the separator line
  EXPECT_EQ(findControl<ctlButton>(&notes, "btnBack")->toolTip(), QStringLiteral(" Zurück zur Ablage "));
}

TEST_F(MenuWindowsTest, QuickAccessMenuShowsTheListAndStopsAt500Pixels) {
  frmOBMenu empty;
  empty.Init(1);
  EXPECT_EQ(findControl<ctlOBList>(&empty, "List")->ListCount(), 0);
  EXPECT_EQ(findControl<QLabel>(&empty, "lblTitle")->text(), QStringLiteral("Schnellzugriff"));

  // The item with three empty fields becomes the separator in row 2. The third item has no icon,
  // so its row's tag is just the command.
  setMenu({{QStringLiteral("Notizen"), QStringLiteral("notizen"), QStringLiteral("|3")}, {}, {QStringLiteral("Assistent"), QStringLiteral("%%IA%%"), QString()}});
  frmOBMenu short_;
  short_.Init(1);
  short_.Form_Show();
  showActive(&short_);
  auto* list = findControl<ctlOBList>(&short_, "List");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ListCount(), 3);
  EXPECT_EQ(list->ItemType(2), 3);
  EXPECT_EQ(list->ItemStringTag(3), QStringLiteral("%%IA%%"));
  EXPECT_LT(list->height(), 500);
  testsupport::clickListRow(list, 2);  // a separator does nothing
  EXPECT_FALSE(list->Closed());
  EXPECT_TRUE(short_.isVisible());

  QList<QAMenuItem> many;
  // Sixty rows pass the limit as soon as a row is 9 pixels high: 60 * 9 = 540, more than 500.
  for (int i = 0; i < 60; ++i) many.append({QStringLiteral("Eintrag %1").arg(i), QStringLiteral("uhr"), QString()});
  setMenu(many);
  frmOBMenu tall;
  tall.Init(1);
  auto* tallList = findControl<ctlOBList>(&tall, "List");
  EXPECT_EQ(tallList->height(), 500);
  // The window: the list's top, its 500 pixels and the bubble's bottom margin.
  EXPECT_EQ(tall.height(), tallList->mapTo(&tall, QPoint(0, 500)).y() + BubbleWindow::FrameMargins().bottom());
}

// Two editors are opened one after the other, each in its own block so that the first is gone
// before the second loads the menu. The first saves with OK; the second adds an entry and cancels,
// and the file must keep the same bytes.
TEST_F(MenuWindowsTest, EditorEditsACopyUntilOK) {
  {
    frmQAMenu editor;
    editor.Form_Show();
    showActive(&editor);
    auto* list = findControl<ctlOBList>(&editor, "List");
    auto* name = findControl<ctlOBCombo>(&editor, "txtName");
    ASSERT_TRUE(list && name);
    EXPECT_EQ(findControl<QLabel>(&editor, "lblTitle")->text(),
              QStringLiteral("Klicken Sie auf \"Neu\", um einen Eintrag für das Schnellzugriffsmenü zu erstellen."));
    EXPECT_FALSE(findControl<ctlButton>(&editor, "cmdDelete")->isEnabled());
    EXPECT_FALSE(name->isVisibleTo(&editor));
    chooseNewKind(&editor, 2);  // a new separator: no details
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ItemType(1), 3);
    EXPECT_FALSE(name->isVisibleTo(&editor));
    // Unlike the separator, a new ordinary entry gets a placeholder name and can be edited in the
    // detail fields, which act on the selected row.
    click(&editor, "cmdNew");
    EXPECT_EQ(name->Text(), QStringLiteral("(Neuer Menüeintrag)"));
    typeIntoCombo(name, QString());  // an emptied text makes a separator that keeps its command
    typeIntoCombo(findControl<ctlOBCombo>(&editor, "txtAction"), QStringLiteral("uhr"));
    click(&editor, "cmdOK");
  }
  // Each entry is one line of name, tab, command, tab, icon and CR LF. The plain separator leaves
  // all three fields empty and gives two tabs; the second entry has lost its name but keeps "uhr"
  // between them.
  EXPECT_EQ(savedMenu(), QByteArray("\t\t\r\n\tuhr\t\r\n"));
  EXPECT_EQ(QAMenuCount(), 2);

  {
    frmQAMenu editor;
    editor.Form_Show();
    showActive(&editor);
    // AddItem takes the command before the name, the reverse of the order in QAMenuItem. The new
    // entry goes behind the two saved ones and is selected, hence row 3.
    editor.AddItem(QStringLiteral("notizen"), QStringLiteral("Notizen"), QStringLiteral("|3"));
    EXPECT_EQ(findControl<ctlOBList>(&editor, "List")->SelectedItem(), 3);
    click(&editor, "cmdCancel");  // Abbrechen: nothing written
  }
  EXPECT_EQ(savedMenu(), QByteArray("\t\t\r\n\tuhr\t\r\n"));
}

TEST_F(MenuWindowsTest, EditorDeletesAndDragsRows) {
  setMenu({{QStringLiteral("A"), QStringLiteral("a"), QString()}, {QStringLiteral("B"), QStringLiteral("b"), QString()},
           {QStringLiteral("C"), QStringLiteral("c"), QString()}, {QStringLiteral("D"), QStringLiteral("d"), QString()}});
  frmQAMenu editor;
  editor.Form_Show();
  showActive(&editor);
  auto* list = findControl<ctlOBList>(&editor, "List");
  ASSERT_TRUE(list);
  // The names are single letters, so the whole order of the rows can be compared as one short
  // string.
  auto rows = [&] {
    QString out;
    for (int i = 1; i <= list->ListCount(); ++i) out += list->ItemText(i);
    return out;
  };
  // Gives a mouse height inside a row, in the list's own coordinates: Top counts from the start of
  // the content, so the scroll position is taken off. For a row with Top 40 and Height 20 in an
  // unscrolled list, the upper half gives 41 and the lower half 58. The row is looked up at each
  // call because a drop changes the order.
  auto yIn = [&](int row, bool upper) {
    const ListItem& it = list->Item(row);
    return it.Top - list->ListPos() + (upper ? 1 : it.Height - 2);
  };
  // Taking B out of ABCD leaves ACD; a drop on the lower half of D's row means behind D, which
  // gives ACDB. The next drop takes B from row 4 and puts it before C.
  editor.DropRow(2, 5, yIn(4, false));  // lower half of row 4: to position 4
  EXPECT_EQ(rows(), QStringLiteral("ACDB"));
  editor.DropRow(4, 5, yIn(2, true));   // upper half of row 2: to position 2
  EXPECT_EQ(rows(), QStringLiteral("ABCD"));
  editor.DropRow(2, 5, yIn(2, true));   // onto itself: nothing
  EXPECT_EQ(rows(), QStringLiteral("ABCD"));

  testsupport::clickListRow(list, 4);
  // D is removed, so row 4 no longer exists. The selection moves to row 3 and the detail fields
  // must follow it, which the name C shows.
  click(&editor, "cmdDelete");  // the last row: the new last one is selected
  EXPECT_EQ(list->SelectedItem(), 3);
  EXPECT_EQ(findControl<ctlOBCombo>(&editor, "txtName")->Text(), QStringLiteral("C"));
  editor.ApplyIcon(QStringLiteral("|7"));
  // In the editor a row's tag holds command and icon joined by a tab, so a new icon must leave the
  // "c" before the tab alone.
  EXPECT_EQ(list->ItemStringTag(3), QStringLiteral("c\t|7"));
  EXPECT_NE(list->ItemIcon(3), 0);
  editor.ApplyIcon(QString());  // a cancelled picker changes nothing
  EXPECT_EQ(list->ItemStringTag(3), QStringLiteral("c\t|7"));
}

// A row clicked where the list's bottom fade half hides it comes into sight whole, clear of
// the fade (which stays while more rows follow).
TEST_F(MenuWindowsTest, EditorShowsAClickedRowWhole) {
  QList<QAMenuItem> items;
  for (int i = 1; i <= 20; ++i) items.append({QStringLiteral("Eintrag %1").arg(i), QStringLiteral("e%1").arg(i), QString()});
  setMenu(items);
  frmQAMenu editor;
  editor.Form_Show();
  showActive(&editor);
  auto* list = findControl<ctlOBList>(&editor, "List");
  ASSERT_TRUE(list);
  const int view = list->height();
  int row = 0;
  for (int i = 1; i <= list->ListCount() && !row; ++i) {
    const ListItem& it = list->Item(i);
    // Picks the first row that reaches into the lowest 20 pixels but starts more than 4 pixels
    // above the edge. With a view of 200, a row from 180 to 204 fits: 204 > 180 and 180 < 196. The
    // 4 pixels keep the click below, 2 pixels under the row's top, inside the list.
    if (it.Top - list->ListPos() + it.Height > view - 20 && it.Top - list->ListPos() < view - 4) row = i;
  }
  ASSERT_GT(row, 0) << "no row lies at the list's bottom edge";
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, list->Item(row).Top - list->ListPos() + 2));
  ASSERT_EQ(list->SelectedItem(), row);
  const ListItem& it = list->Item(row);
  // The fade is at most 20 pixels high and shrinks with the content left below the view. With 500
  // pixels of content, a view of 200 and a position of 290, 10 remain; at position 300 nothing
  // does, and the row may touch the edge.
  const int fade = std::min(20, list->ListHeight() - list->ListPos() - view);
  EXPECT_GE(it.Top - list->ListPos(), 0);
  EXPECT_LE(it.Top - list->ListPos() + it.Height, view - std::max(0, fade));
}

TEST_F(MenuWindowsTest, IconPickerResults) {
  const QString folder = platform::programFolder();
  QImage png(16, 16, QImage::Format_ARGB32);
  png.fill(Qt::red);
  ASSERT_TRUE(png.save(folder + QStringLiteral("rot.png")));
  QFile doc(folder + QStringLiteral("brief.txt"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write("Hallo");
  doc.close();
  struct Case {
    // The form is file, bar, icon number; without a file the number refers to the program's own
    // icons. These count from 0, and the case "|99" shows that the last one is 34.
    QString init;
    QString typed;  // "" = leave the box as Init left it
    QString expected;
  };
  const Case cases[] = {
      {QStringLiteral("|3"), QString(), QStringLiteral("|3")},                         // the program's own icons
      {QStringLiteral("|abc"), QString(), QStringLiteral("|0")},                      // no number: the first icon
      {QStringLiteral("|99"), QString(), QStringLiteral("|34")},                      // beyond the end: the last
      {folder + QStringLiteral("rot.png|0"), QString(), folder + QStringLiteral("rot.png|0")},
      {QStringLiteral("|3"), folder + QStringLiteral("brief.txt"), folder + QStringLiteral("brief.txt")},  // desktop icon only
      {QStringLiteral("|3"), QStringLiteral("   "), QStringLiteral("|3")},           // empty box: the program again
      {QStringLiteral("|3"), QStringLiteral("/gibt/es/nicht.xyz"), QStringLiteral("|0")},  // nothing there: own icons
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init.toStdString() + " " + c.typed.toStdString());
    auto* picker = new frmIcons;
    // The spy is attached before Init, so a result sent too early, or sent twice, would show in
    // the count.
    QSignalSpy done(picker, &frmIcons::Done);
    picker->Init(c.init);
    picker->Form_Show();
    showActive(picker);
    // An empty string means that nothing is typed, so the case of an emptied box has to use blanks
    // instead.
    if (!c.typed.isEmpty()) typeIntoCombo(findControl<ctlOBCombo>(picker, "txtFile"), c.typed);
    click(picker, "cmdOK");
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).toString(), c.expected);
  }
  auto* cancelled = new frmIcons;
  QSignalSpy done(cancelled, &frmIcons::Done);
  cancelled->Init(QStringLiteral("|3"));
  showActive(cancelled);
  click(cancelled, "cmdCancel");
  // Cancelling also reports once, with an empty string. That is the value the menu editor's
  // ApplyIcon must ignore.
  ASSERT_EQ(done.count(), 1);
  EXPECT_TRUE(done.at(0).at(0).toString().isEmpty());
}

// Builds a candidate list in which every word has the same number of letters already typed, as
// with 3 for "mor" in "Morgen".
CICWordList words(std::initializer_list<const char*> texts, int typed) {
  CICWordList list;
  for (const char* t : texts) list.AddItem(QString::fromUtf8(t), typed, false);
  return list;
}

// One window is laid out again and again with InitAt, each time with new words, caret point and
// screen. The screen is passed in as a rectangle, so the expected positions don't depend on the
// real display.
TEST_F(MenuWindowsTest, CompletionDropDownLayoutAndClicks) {
  frmICList drop;
  // A click of the mouse at a height of the window, in its middle.
  const auto clickAt = [&drop](int y) { QTest::mouseClick(&drop, Qt::LeftButton, Qt::NoModifier, QPoint(drop.width() / 2, y)); };
  const QRect screen(0, 0, 800, 600);
  drop.InitAt(words({"Morgen"}, 3), 3, QStringLiteral("mor"), QPoint(300, 100), screen);
  drop.show();
  const int row = drop.RowHeight();
  EXPECT_EQ(drop.height(), row + 5);
  // The caret point is at height 100 and the list starts one row height lower, which leaves the
  // input line uncovered.
  EXPECT_EQ(drop.y(), 100 + row);
  EXPECT_EQ(drop.Completion(1), QStringLiteral("gen"));
  EXPECT_EQ(drop.Picture().pixelColor(drop.width() / 2, drop.height() - 3), QColor(230, 232, 255));  // all highlighted

  drop.InitAt(words({"eins", "zwei", "drei"}, 1), 3, QStringLiteral("x"), QPoint(300, 100), screen);
  EXPECT_EQ(drop.height(), 3 * row + 5);
  drop.InitAt(words({"eins", "zwei", "drei", "vier"}, 1), 3, QStringLiteral("x"), QPoint(300, 100), screen);
  EXPECT_EQ(drop.VisibleRows(), 3);
  // Three of the four candidates show at first. The height is three rows, the 5 pixels every
  // layout here has, and 10 more for the "..." strip; once enlarged, the strip's 10 pixels go and
  // a fourth row comes.
  EXPECT_EQ(drop.height(), 3 * row + 15);
  clickAt(drop.height() - 2);  // the "..." strip: enlarged, no strip
  EXPECT_EQ(drop.VisibleRows(), 4);
  EXPECT_EQ(drop.height(), 4 * row + 5);
  clickAt(1);  // the top border enlarges too, never accepts
  EXPECT_EQ(drop.VisibleRows(), 4);
  EXPECT_TRUE(drop.isVisible());

  // Near the bottom of the screen: above the caret, first candidate next to the input line.
  drop.InitAt(words({"Morgen", "Montag", "Mittag", "Mai"}, 1), 3, QStringLiteral("M"), QPoint(300, 590), screen);
  EXPECT_TRUE(drop.ShowAbove());
  // Above the caret the strip lies at the top and pushes the rows down by its 10 pixels. The order
  // is turned round as well, so the lowest row is candidate 1.
  EXPECT_EQ(drop.MoreOffset(), 10);
  EXPECT_EQ(drop.y() + drop.height(), 590);
  EXPECT_EQ(drop.ItemFromY(drop.height() - 4), 1);

  // At the screen's right and left edges the list moves inwards and shows whole.
  drop.InitAt(words({"Arzttermin"}, 4), 3, QStringLiteral("arzt"), QPoint(795, 100), screen);
  EXPECT_EQ(drop.x() + drop.width(), 800);
  EXPECT_GT(drop.width(), drop.fontMetrics().horizontalAdvance(QStringLiteral("termin")));
  drop.InitAt(words({"Arzttermin"}, 4), 3, QStringLiteral("arzt"), QPoint(3, 100), screen);
  EXPECT_EQ(drop.x(), 0);
  // This screen runs from -800 to 0, so the caret at 400 lies outside it to the right. The list
  // must be held to the given rectangle, with negative positions allowed.
  drop.InitAt(words({"Arzttermin"}, 4), 3, QStringLiteral("arzt"), QPoint(400, 100), QRect(-800, 0, 800, 600));
  EXPECT_EQ(drop.x() + drop.width(), 0) << "a screen left of the primary one";

  QSignalSpy accepted(&drop, &frmICList::Accepted);
  drop.InitAt(words({"Morgen", "morgens"}, 3), 3, QStringLiteral("mor"), QPoint(300, 100), screen);
  // Aims at the middle of the first row, past the top border, where a click would not accept
  // anything.
  clickAt(2 + row / 2);
  ASSERT_EQ(accepted.count(), 1);
  EXPECT_EQ(accepted.at(0).at(0).toString(), QStringLiteral("morgen"));  // the letters as typed
  EXPECT_FALSE(drop.isVisible());
}

TEST_F(MenuWindowsTest, AssistantWritesIntoItsTargetField) {
  const QString folder = platform::programFolder();
  QFile file(folder + QStringLiteral("Dokumente.iag"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The first block is there to be passed over: Init must find the block whose code is DocEdit. In
  // that block the fields %1, %2 and %3 appear as Combo0, Combo1 and Combo2, and the value of
  // %2sel decides which of the two "if" parts applies.
  file.write("Dokumente\r\n{\r\ntitle=Anderes\r\nsyntax=x\r\n}\r\n{\r\ntitle=Dokument bearbeiten\r\ncode=DocEdit\r\n"
             "%1name=Datei\r\n%1placeholder=Dateiname\r\n%2name=Vorgang\r\n%2list=öffnen|drucken\r\n%2noedit\r\n"
             "%2sel=1\r\nif (%2sel=1) {\r\nsyntax=öffne %1\r\n}\r\nif (%2sel=2) {\r\n%3name=Kopien\r\n%3text=1\r\n"
             "syntax=drucke %1\r\nsyntax=drucke %1 %3 mal\r\n}\r\n}\r\n");
  file.close();
  ctlOBCombo target;
  frmIA* ia = frmIA::Instance();
  // The target is set before Init and Form_Show. With a target the window offers OK in place of
  // running the command, so cmdExec stays hidden.
  ia->setToField(&target);
  ia->Init(QStringLiteral("dokumente"), QStringLiteral("DocEdit"));
  ia->Form_Show();
  showActive(ia);
  const auto combo = [ia](const char* name) { return findControl<ctlOBCombo>(ia, name); };
  auto* syntax = combo("cmbSyntax");
  auto* input = findControl<QLabel>(ia, "lblInput");
  ASSERT_TRUE(syntax && input);
  EXPECT_EQ(combo("cmbAction")->Text(), QStringLiteral("Dokument bearbeiten"));
  EXPECT_FALSE(findControl<ctlButton>(ia, "cmdExec")->isVisibleTo(ia));
  EXPECT_EQ(findControl<ctlButton>(ia, "cmdInput")->Caption(), QStringLiteral("OK"));
  // %2sel starts at 1, so the syntax is "öffne %1"; as the file field is still empty, its
  // placeholder stands in for %1.
  EXPECT_EQ(syntax->Text(), QStringLiteral("öffne Dateiname"));
  EXPECT_EQ(input->text(), QStringLiteral("Eingabemöglichkeit:"));
  // "drucken" is the second choice and makes %2sel 2. That brings in the field %3 with its preset
  // 1 and two syntax lines, hence the plural label and the list in the syntax box.
  testsupport::chooseComboItem(combo("Combo1"), QStringLiteral("drucken"));
  EXPECT_TRUE(combo("Combo2")->isVisibleTo(ia));
  EXPECT_EQ(combo("Combo2")->Text(), QStringLiteral("1"));
  EXPECT_EQ(input->text(), QStringLiteral("Eingabemöglichkeiten:"));
  EXPECT_TRUE(syntax->HasList());
  typeIntoCombo(combo("Combo0"), QStringLiteral("brief.odt"));
  // The first of the two lines stays chosen, so the number of copies does not appear; the other
  // would read "drucke brief.odt 1 mal".
  EXPECT_EQ(syntax->Text(), QStringLiteral("drucke brief.odt"));
  QPointer<frmIA> alive(ia);
  click(ia, "cmdInput");
  EXPECT_EQ(target.Text(), QStringLiteral("drucke brief.odt"));
  // A deferred delete waits for the event loop, which does not run here, so it is delivered by
  // hand. The QPointer then turns null if the window was really destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());  // unloaded: the next opener starts without a target
}

}  // namespace
