/*
 * Fills a grid with the icons of the file named in the box and turns the selected cell into an
 * icon text. Choose opens the window as a figure state and blocks in a local event loop until Done
 * arrives. Init and txtFile_Validate lead to LoadIcons, which reads the file name from the box, so
 * the box has to be set before it runs. OK, Cancel and a plain close meet in finish, which emits
 * the result once. The flag changing_ keeps the code's own writes to the box from being taken for
 * the user's.
 */
#include "engine/ui/frmIcons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include "controls/DialogParts.h"
#include "engine/ui/MenuParts.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "shell/CStringLongStringStack.h"
#include "shell/IconRef.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"

namespace engine {

namespace {

// The body: the file box and the grid as wide as the body.
constexpr int kBodyWidth = 257;
constexpr int kLabelHeight = 15;
constexpr int kListHeight = 177;

const QString kOwnEntry = QStringLiteral("Orbelin-Standardsymbole");
// Doubles as the file text of this entry: LoadIcons and cmdOK_Click compare the box with it
// exactly, so EntryFile returns this spelling whatever case was typed.
const QString kDesktopEntry = QStringLiteral("Desktop-Standardsymbole");

// Icon names of the desktop's theme offered as the desktop's standard icons.
const char* const kThemeIcons[] = {
    "folder",           "user-home",        "user-desktop",      "user-trash",       "computer",
    "drive-harddisk",   "media-optical",    "network-workgroup", "printer",          "text-x-generic",
    "image-x-generic",  "audio-x-generic",  "video-x-generic",   "x-office-document", "x-office-spreadsheet",
    "x-office-presentation", "x-office-calendar", "x-office-address-book", "mail-message-new", "internet-mail",
    "web-browser",      "accessories-calculator", "accessories-text-editor", "utilities-terminal", "system-search",
    "preferences-system", "help-browser",   "dialog-information", "dialog-warning",  "dialog-error",
    "document-open",    "document-save",    "document-print",    "edit-copy",        "edit-paste",
    "go-home",          "go-next",          "go-previous",       "view-refresh",     "appointment-new",
    "contact-new",      "emblem-favorite",  "emblem-important",  "starred",          "applications-games",
    "applications-multimedia", "applications-internet", "applications-office", "applications-graphics",
    "applications-utilities",
};

}  // namespace

frmIcons::frmIcons(QWidget* parent) : BubbleWindow("frmIcons", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  Label1 = SetTitle(QStringLiteral("Symbol auswählen"), "Label1");
  Line4 = SeparatorLine(Body(), "Line4", QRect(0, 0, kBodyWidth, 1), RuleColour());
  Label2 = DialogLabel(Body(), "Label2", QStringLiteral("Symboldatei:"), QRect(0, 8, kBodyWidth, kLabelHeight), false);
  txtFile = new ctlOBCombo(Body());
  txtFile->setObjectName(QStringLiteral("txtFile"));
  // QRect::bottom() is the last row inside, so +1 is the first free one. With the heights given
  // here the box starts at 8 + 15 = 23 and ends at 44, the second label starts at 55, the grid at
  // 70, the line at 255, and the body is 256 high.
  txtFile->setGeometry(0, Label2->geometry().bottom() + 1, kBodyWidth, 22);
  Label3 = DialogLabel(Body(), "Label3", QStringLiteral("Symbole in der Datei:"),
                       QRect(0, txtFile->geometry().bottom() + 11, kBodyWidth, kLabelHeight), false);
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, Label3->geometry().bottom() + 1, kBodyWidth, kListHeight);
  Line1 = SeparatorLine(Body(), "Line1", QRect(0, List->geometry().bottom() + 9, kBodyWidth, 1), RuleColour());
  SetBodySize(QSize(kBodyWidth, Line1->geometry().bottom() + 1));
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);

  List->setListStyle(4);
  List->setCellHeight(24);
  List->setCellWidth(24);
  List->setShowScrollBar(true);
  txtFile->Add(kOwnEntry, 0, OwnProgramFile());
  txtFile->Add(kDesktopEntry, 0, kDesktopEntry);

  connect(txtFile, &ctlOBCombo::Change, this, &frmIcons::txtFile_Change);
  txtFile->txt()->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) {
    if (Index > 0) {
      List->setSelectedItem(Index);
      List->DrawList();
    }
  });
  connect(cmdOK, &ctlButton::Click, this, &frmIcons::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmIcons::cmdCancel_Click);
}

// The grid is a child widget and still exists here; Qt deletes children only after this body has
// run.
frmIcons::~frmIcons() { FreeIcons(); }

QString frmIcons::OwnProgramFile() { return QCoreApplication::applicationFilePath(); }

QString frmIcons::EntryFile(const QString& text) {
  if (text.compare(kOwnEntry, Qt::CaseInsensitive) == 0) return OwnProgramFile();
  if (text.compare(kDesktopEntry, Qt::CaseInsensitive) == 0) return kDesktopEntry;
  return QString();
}

QString frmIcons::Choose(const QString& Icon) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return QString();
  // The window deletes itself on close, so the pointer must be one that turns null.
  QPointer<frmIcons> picker = new frmIcons;
  picker->Init(Icon);
  QString result;
  QEventLoop loop;
  connect(picker, &frmIcons::Done, &loop, [&](const QString& chosen) {
    result = chosen;
    loop.quit();
  });
  // Ends the wait also when the window is destroyed without emitting Done; the result then stays
  // empty.
  connect(picker, &QObject::destroyed, &loop, &QEventLoop::quit);
  figure::NewStateArgs args = figure::WindowArgs(picker, true, false);
  args.DontClosePrevious = true;
  args.AlsoIfAlreadyExists = true;
  f->NewState(QStringLiteral("SelectIcons"), f->Animations().MessageAnimation, args);
  // The window may already have finished or gone during NewState. A quit sent before exec has no
  // effect, so entering the loop then would wait forever.
  if (picker && !picker->Finished) loop.exec();
  return result;
}

void frmIcons::Init(const QString& Icon) {
  const shell::IconRef iconRef = shell::ParseIconRef(Icon);
  QString file = iconRef.File;
  if (file.isEmpty()) file = OwnProgramFile();
  // Without the flag, a Change caused by setText could load the file with icon 0 before the wanted
  // index is used.
  changing_ = true;
  txtFile->setText(file);
  changing_ = false;
  LoadIcons(iconRef.kind == shell::IconRef::Kind::Indexed ? iconRef.Index : 0);
}

void frmIcons::FreeIcons() {
  // The handles are created in LoadIcons and held only by the rows, so they must be released
  // before the rows are replaced.
  for (int i = 1; i <= List->ListCount(); ++i) shell::DestroyIcon(List->ItemIcon(i));
}

void frmIcons::LoadIcons(int Index) {
  FreeIcons();
  shell::CStringLongStringStack items;
  ShellIconOnly = false;
  const QString file = txtFile->Text().trimmed();
  if (file == kDesktopEntry) {
    for (const char* name : kThemeIcons) {
      const QPixmap pm = shell::IconFromFile(QString::fromLatin1(name), 0, shell::kSmallIconSize);
      // Names the theme lacks are skipped, so a row number says nothing about the icon; the name
      // is kept as the row's tag for cmdOK_Click.
      if (!pm.isNull()) items.AddItem(QString::fromLatin1(name), shell::MakeIconHandle(pm), QString());
    }
  } else {
    const int count = shell::IconCount(file);
    for (int k = 0; k < count; ++k) {
      const QPixmap pm = shell::IconFromFile(file, k, shell::kSmallIconSize);
      // No index is skipped, even for a null picture: row k + 1 must stay icon k, because
      // cmdOK_Click computes the index from the row.
      items.AddItem(QString::number(k), shell::MakeIconHandle(pm), QString());
    }
    if (count == 0) {
      // A file without icons of its own: its desktop icon.
      const shell::IconHandle shellIcon = shell::GetFileIcon(file, true, false);
      if (shellIcon != 0) {
        items.AddItem(QString(), shellIcon, QString());
        ShellIconOnly = true;
      }
    }
  }
  // The fallback calls LoadIcons again, which reads the new text from the box. It cannot repeat
  // endlessly, since the own file is excluded here.
  if (items.Count() == 0 && file != OwnProgramFile() && !file.isEmpty() && shell::IconCount(OwnProgramFile()) > 0) {
    // Neither icons nor a desktop icon: the program's own icons instead.
    changing_ = true;
    txtFile->setText(OwnProgramFile());
    changing_ = false;
    LoadIcons(Index);
    return;
  }
  List->SetItemsStrLngStrStack(items, false, true, 2, false);
  // The number stored with each item is its icon handle.
  for (int i = 1; i <= List->ListCount(); ++i) List->setItemIcon(i, items.ItemIndex(i));
  List->setListPos(0);
  // Index is 0-based, rows are 1-based, and an index past the end selects the last icon: 1 gives
  // row 2, while 7 in a file of three icons gives row 3. A negative index ends at row 1 through
  // the next check.
  List->setSelectedItem(List->ListCount() == 0 ? 0 : qMin(Index + 1, List->ListCount()));
  if (List->SelectedItem() < 1 && List->ListCount() > 0) List->setSelectedItem(1);
  List->CalcSizes();
  List->DrawList();
  // Remembered so that txtFile_Validate reloads only after the text has changed and otherwise
  // keeps the selection.
  LastFile = txtFile->Text();
}

void frmIcons::txtFile_Change() {
  if (changing_) return;
  const QString file = EntryFile(txtFile->Text());
  // Text that names no entry is probably still being typed; it is loaded when the field loses
  // focus or on OK.
  if (file.isEmpty()) return;
  changing_ = true;
  txtFile->setText(file);
  changing_ = false;
  txtFile_Validate();
}

void frmIcons::txtFile_Validate() {
  if (txtFile->Text().trimmed().isEmpty()) {
    changing_ = true;
    txtFile->setText(OwnProgramFile());
    changing_ = false;
  }
  if (txtFile->Text() != LastFile) LoadIcons(0);
}

void frmIcons::cmdOK_Click() {
  // Loads a file typed just before OK, so that the selected row belongs to the file named in the
  // result.
  txtFile_Validate();
  const QString file = txtFile->Text();
  const int sel = List->SelectedItem();
  if (sel < 1 || sel > List->ListCount() || ShellIconOnly) {
    Out_Icon = file;  // also for an empty grid: the file text alone
  } else if (file.trimmed() == kDesktopEntry) {
    // The tag is the theme name, for example "folder|0".
    Out_Icon = List->ItemStringTag(sel) + QStringLiteral("|0");
  } else {
    // Back to the 0-based index: row 3 of the own file gives "|2".
    Out_Icon = shell::IconRefText(file, sel - 1, OwnProgramFile());
  }
  finish();
  figure::CloseOwnState(this, true, true);
}

void frmIcons::cmdCancel_Click() {
  Out_Icon.clear();
  finish();
  figure::CloseOwnState(this, true, true);
}

void frmIcons::finish() {
  // OK and Cancel finish first and then close the window, which arrives here again through
  // closeEvent.
  if (Finished) return;
  Finished = true;
  emit Done(Out_Icon);
}

void frmIcons::Form_Show() {
  txtFile->DrawMe(false);
  List->DrawList();
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

void frmIcons::closeEvent(QCloseEvent* e) {
  // A close without OK or Cancel reports an empty text, as Out_Icon is filled only by OK.
  finish();
  QWidget::closeEvent(e);
}

bool frmIcons::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFile->txt() && event->type() == QEvent::FocusOut) txtFile_Validate();
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
