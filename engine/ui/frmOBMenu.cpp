#include "engine/ui/frmOBMenu.h"

#include <QKeyEvent>
#include <algorithm>

#include "engine/FixedMenus.h"
#include "engine/Interpreter.h"
#include "engine/QAMenu.h"
#include "engine/outside/WebActions.h"
#include "controls/DialogParts.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/MenuTargets.h"
#include "engine/ui/frmQACmds.h"
#include "engine/ui/frmQAMenu.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "figure/frmHelpMenu.h"
#include "figure/frmSettings.h"
#include "shell/CStringLongStringStack.h"

namespace engine {

namespace {

figure::frmFigure* figureWindow() { return figure::frmFigure::instance(); }

// The frame's title row holds the back button and the bold title beside it; the body the
// blue line and, below it, the list.
constexpr int kBackSize = 20;
constexpr int kListTop = 4;
constexpr int kQuitWidth = 60;

// A dialog of the settings menu: modal, anchored at (59, 40), kept open when others open.
void openDialogState(const QString& code, QWidget* form) {
  figure::frmFigure* f = figureWindow();
  if (!f) {
    delete form;
    return;
  }
  f->NewState(code, f->Animations().MessageAnimation, figure::WindowArgs(form, true, false));
}

// The internet settings as a sub-menu above the settings menu.
void openInternetMenu() {
  figure::frmFigure* f = figureWindow();
  if (!f) return;
  auto* menu = new frmOBMenu;
  menu->Init(3);
  figure::NewStateArgs args;
  args.BubbleForm = menu;
  args.CloseWhenNoFocus = true;
  args.CloseWhenOtherShown = true;
  args.DontClosePrevious = true;
  args.BubbleX = 88;
  args.BubbleY = 15;
  f->NewState(QStringLiteral("InternetSettingsMenu"), nullptr, args);
}

}  // namespace

frmOBMenu::frmOBMenu(QWidget* parent) : BubbleWindow("frmOBMenu", parent) {
  // The back button stands left of the frame's title.
  btnBack = new ctlButton(this);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBack->setCaption(QStringLiteral("\\L"));
  btnBack->resize(kBackSize, kBackSize);
  SetTitleLead(btnBack);
  SetTitle(QString());
  // Help and quit, as on the figure's menu, for the keyboard: Tab reaches them after the list.
  btnHelp = DialogButton(this, "btnHelp", QStringLiteral("?"), QRect(0, 0, kBackSize, kBackSize));
  btnHelp->setToolTip(QStringLiteral(" Hilfe "));
  AddTitleButton(btnHelp);
  btnQuit = DialogButton(this, "btnQuit", QStringLiteral("Beenden"), QRect(0, 0, kQuitWidth, kBackSize));
  btnQuit->setToolTip(QStringLiteral(" Beenden "));
  AddTitleButton(btnQuit);
  Line1 = SeparatorLine(Body(), "Line1", QRect(0, 0, kMinListWidth, 1), RuleColour());
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, kListTop, kMinListWidth, 100);
  layOut();
  // The menu opens with the keyboard in its list: Up and Down highlight, Enter runs.
  SetFirstField(List);
  connect(List, &ctlOBList::ItemClick, this, &frmOBMenu::List_ItemClick);
  connect(btnBack, &ctlButton::Click, this, &frmOBMenu::btnBack_Click);
  connect(btnHelp, &ctlButton::Click, this, &frmOBMenu::btnHelp_Click);
  connect(btnQuit, &ctlButton::Click, this, &frmOBMenu::btnQuit_Click);
}

frmOBMenu::~frmOBMenu() = default;

QString frmOBMenu::HelpTopic() const {
  switch (menuType_) {
    case 1: return QStringLiteral("usage_menu");
    case 2: return QStringLiteral("usage_menu_settings");
    case 3: return QStringLiteral("features_web_settings");
    case 4: return QStringLiteral("features_notes");
    default: return QString();
  }
}

void frmOBMenu::Init(int Type) {
  menuType_ = Type;
  List->setListStyle(4);
  // Only the figure's two menus stand beside its help and quit.
  btnHelp->setVisible(Type == 1 || Type == 2);
  btnQuit->setVisible(Type == 1 || Type == 2);
  if (Type == 1) {
    btnBack->hide();
    fillQuickAccess();
  } else if (Type >= 2 && Type <= 4) {
    if (Type == 2) btnBack->hide();
    fillFixed(Type);
  }
  layOut();
}

void frmOBMenu::layOut() {
  // The list is as wide as the title row needs, and at least kMinListWidth.
  SetBodySize(QSize(kMinListWidth, Body()->height()));
  const int width = std::max(kMinListWidth, InnerRect().width());
  Line1->setGeometry(0, 0, width, 1);
  List->resize(width, List->height());
  List->CalcSizes();
  List->resize(width, std::clamp(List->ListHeight(), 0, kMaxListHeight));
  SetBodySize(QSize(width, kListTop + List->height()));
}

void frmOBMenu::fillFixed(int Type) {
  SetTitle(FixedMenuTitle(Type));
  shell::CStringLongStringStack items;
  for (const FixedMenuEntry& e : FixedMenu(Type)) items.AddItem(e.Command, SmallIcon(e.Icon), e.Caption, false);
  List->SetItemsStrLngStrStack(items, false, true, 0, Type == 4);
  if (Type == 3 || Type == 4) {
    btnBack->show();
    btnBack->setToolTip(Type == 3 ? QStringLiteral(" Zurück ") : QStringLiteral(" Zurück zur Ablage "));
  }
}

void frmOBMenu::fillQuickAccess() {
  SetTitle(QStringLiteral("Schnellzugriff"));
  if (QAMenuCount() == 0) {
    List->Clear();
    List->CalcSizes();
    return;
  }
  shell::CStringLongStringStack items;
  for (int i = 1; i <= QAMenuCount(); ++i) {
    const QAMenuItem& item = QAMenuItems[i];
    items.AddItem(item.Command, SmallIcon(item.Icon), item.Text, false);
  }
  List->SetItemsStrLngStrStack(items, false, true, 0, true);
}

void frmOBMenu::Form_Show() {
  for (ctlButton* b : {btnBack, btnHelp, btnQuit}) b->Draw();
  List->DrawList();
}

void frmOBMenu::List_ItemClick(int Index) {
  if (Index < 1 || Index > List->ListCount()) return;
  const QString command = List->ItemStringTag(Index);
  if (menuType_ != 1) {
    RunCommand(command);
    return;
  }
  if (command.isEmpty()) return;
  List->setClosed(true);
  figure::frmFigure* f = figureWindow();
  if (f) f->CloseStateByCode(QStringLiteral("Menu"), false);
  if (command == u"%%IA%%") {
    if (f) f->StartIA();
  } else {
    InterpretTyped(command);
  }
  if (figure::frmFigure* after = figureWindow()) after->ShowCurrentStateBubble();
}

void frmOBMenu::RunCommand(const QString& Command) {
  const FixedMenuEntry* entry = FindFixedMenuEntry(Command);
  if (!entry) return;
  // An entry of the notes menu replaces the menu: it goes before the window opens.
  if (entry->MenuType == 4) {
    List->setClosed(true);
    figure::CloseOwnState(this, false, true);
  }
  RunMenuCommand(Command);
}

bool frmOBMenu::RunMenuCommand(const QString& Command) {
  if (!FindFixedMenuEntry(Command)) return false;
  if (Command == u"AppSettings") {
    figure::ShowSettings();
  } else if (Command == u"MouseSettings") {
    menuTargets().OpenMouseSettings();
  } else if (Command == u"CalSettings") {
    menuTargets().OpenCalendarSettings();
  } else if (Command == u"CurrSettings") {
    menuTargets().OpenCurrencies();
  } else if (Command == u"QACommands") {
    openDialogState(QStringLiteral("QACommands"), new frmQACmds);
  } else if (Command == u"QAMenu") {
    frmQAMenu::Open();
  } else if (Command == u"NotesCategories" || Command == u"M4Settings") {
    menuTargets().OpenNotesCategories();
  } else if (Command == u"InternetSettings") {
    openInternetMenu();
  } else if (Command == u"SelBrowser") {
    GetBrowserPath(true);
  } else if (Command == u"SelSearchEngine") {
    GetSearchEngineUrl(true);
  } else if (Command == u"SelWebEncy") {
    GetWebEncyclopediaUrl(true);
  } else if (Command == u"M4NewNote") {
    menuTargets().NewNote();
  } else if (Command == u"M4AddFromCB") {
    menuTargets().AddNoteFromClipboard();
  }
  return true;
}

void frmOBMenu::btnBack_Click() { figure::CloseOwnState(this, true, true); }

void frmOBMenu::btnHelp_Click() {
  figure::frmFigure* f = figureWindow();
  if (!f) return;
  List->setClosed(true);
  f->CloseStateByCode(QStringLiteral("Menu"), false);
  figure::HelpMenu();
}

void frmOBMenu::btnQuit_Click() {
  if (figure::frmFigure* f = figureWindow()) f->Quit();
}

void frmOBMenu::keyPressEvent(QKeyEvent* e) {
  // On the figure's menu, Left and Right switch between the quick-access menu and the
  // settings menu, as the two menu bubbles on the figure do.
  figure::frmFigure* f = figureWindow();
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const bool onFigureMenu = f && f->StateLoaded(QStringLiteral("Menu"));
  if (plain && onFigureMenu && menuType_ == 1 && e->key() == Qt::Key_Right) {
    List->setClosed(true);
    f->CloseStateByCode(QStringLiteral("QAMenu"), true);
    f->DoAction(QStringLiteral("ShowSetMenu"));
    return;
  }
  if (plain && onFigureMenu && menuType_ == 2 && e->key() == Qt::Key_Left) {
    List->setClosed(true);
    f->CloseStateByCode(QStringLiteral("SetMenu"), true);
    f->DoAction(QStringLiteral("ShowQAMenu"));
    return;
  }
  BubbleWindow::keyPressEvent(e);
}

void frmOBMenu::CloseByEscape() {
  // A sub-menu goes back as its back button does; the figure's menus close with the menu
  // bubbles they belong to.
  if (!btnBack->isHidden()) {
    btnBack_Click();
    return;
  }
  figure::frmFigure* f = figureWindow();
  const int own = f ? f->States().IndexOfWindow(this) : 0;
  const int menu = f ? f->GetStateIndex(QStringLiteral("Menu")) : 0;
  if (menu > 0 && menu < own)
    f->CloseStateByIndex(menu, true, true);
  else
    figure::CloseOwnState(this, true, true);
}

frmOBMenu* frmOBMenu::OpenNotesMenu() {
  figure::frmFigure* f = figureWindow();
  if (!f) return nullptr;
  auto* menu = new frmOBMenu;
  menu->Init(4);
  figure::NewStateArgs args = figure::WindowArgs(menu, true, false);
  args.DontClosePrevious = true;
  f->NewState(QStringLiteral("NotesMenu"), f->Animations().MessageAnimation, args);
  return menu;
}

}  // namespace engine
