/*
 * Builds the greeting bubble once in the constructor, then fills, measures and places its controls
 * again on each load. LoadWelcome reads the day's data into the controls and the Has... flags,
 * ArrangeWelcome turns flags and control heights into positions from top to bottom, and Form_Show
 * draws the result or has the figure reload its state. The calendar's change signals run Refresh,
 * which repeats this path while the window is loaded. Clicks go to commands that open other
 * windows; CloseWindow may destroy this object, so the handlers use locals and free functions
 * after it. Form_Unload cuts the signals and timer and gives up the single instance.
 */
#include "calendar_views/frmWelcome.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <exception>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/WelcomeQueries.h"
#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_views/CalendarViewParts.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Notificator.h"
#include "cycalendar/Task.h"
#include "figure/FigureSettings.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace calendar_views {

namespace {

// The body: a column of large icons at the left, the text column right of it and, while
// there are pictures of the day, their panel right of the text column.
constexpr int kTextLeft = 49;        // the icons are 39 wide
// The text column runs from 49 to 349. Lists start at 41 and are 308 wide, so they end at 349 too.
constexpr int kColumn = 300;         // width of the text column
constexpr int kListLeft = kTextLeft - 8;  // the lists draw their rows 8 pixels in
constexpr int kListWidth = kColumn + 8;
constexpr int kLinkWidth = 16;
constexpr int kPicturesGap = 16;
constexpr int kPicturesWidth = 180;
constexpr int kPicButton = 19;

// The first free row below the widget: y 10 and height 16 give 26. QRect::bottom() would give 25,
// which would shift every distance in ArrangeWelcome by one.
int bottomOf(const QWidget* w) { return w->y() + w->height(); }

// The parent owns the panel. Children placed in it use the panel's own coordinates and disappear
// with it, so a whole section is switched by one setVisible.
QWidget* panel(QWidget* parent, const char* name) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(name));
  return p;
}

ctlOBList* list(QWidget* parent, const char* name) {
  auto* l = new ctlOBList(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// A large icon of the host window's strip in the icon column.
QLabel* icon(QWidget* parent, const char* name, int number) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setPixmap(shell::frmEmpty::instance().LgIconPixmap(number));
  // Mouse events pass through the icon to the widget beneath it.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->resize(BubbleWindow::LargeIconSize);
  return l;
}

// A link shown as an arrow with the hand cursor.
QLabel* link(QWidget* parent, const char* name, const QString& tip) {
  auto* l = new QLabel(QStringLiteral("»"), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setToolTip(tip);
  l->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 10, true));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, QColor(53, 107, 195));
  l->setPalette(pal);
  l->setCursor(shell::frmEmpty::instance().curHand());
  // The arrow is at least 16 high, and more if the font needs it. The width is fixed because the
  // labels beside the links are shortened by kLinkWidth.
  l->resize(kLinkWidth, std::max(16, l->sizeHint().height()));
  return l;
}

// Takes the result of a calendar command: false means nothing was opened, and the command's answer
// is then shown in a bubble.
void showAnswerIfFailed(bool opened) {
  if (!opened) ShowAnswerBubble();
}

}  // namespace

// The order matters: the Build methods create the controls that ConnectControls wires up, and
// Form_Load comes last because it fills, measures and starts nearly all of them.
frmWelcome::frmWelcome(QWidget* parent) : BubbleWindow("frmWelcome", parent) {
  SetBodyBelowIcon(true);
  lblWelcome = SetTitle(QStringLiteral("Herzlich Willkommen!"), "lblWelcome");
  cmdClose = AddCloseButton();
  BuildDayColumn();
  BuildHelpAndWish();
  BuildPictures();
  QWidget* body = Body();
  chkDontShowAgain = new ctlOBCheckBox(body);
  chkDontShowAgain->setObjectName(QStringLiteral("chkDontShowAgain"));
  chkDontShowAgain->setCaption(QStringLiteral("Diesen Dialog in Zukunft bitte nicht mehr anzeigen"));
  chkDontShowAgain->resize(
      chkDontShowAgain->fontMetrics().horizontalAdvance(chkDontShowAgain->Caption()) + 26, 17);

  tmrClose = new QTimer(this);
  tmrClose->setObjectName(QStringLiteral("tmrClose"));
  // Thirty seconds a tick; tmrClose_Timer closes the window at the sixth, after three minutes.
  tmrClose->setInterval(30000);
  ConnectControls();
  Form_Load();
}

void frmWelcome::BuildDayColumn() {
  QWidget* body = Body();
  imgToday = icon(body, "imgToday", 1);
  // The labels of the text column wrap at its width; LayOut gives each the height its text needs.
  lblToday = DialogLabel(body, "lblToday", QString(), QRect(kTextLeft, 0, kColumn, 16));
  // Narrower than the column to leave room for the arrow: 300 - 16 - 4 = 280, so the text ends at
  // 329 and the link starts at 333. Label1 in the tasks panel is shortened in the same way.
  lblAppmnts = DialogLabel(body, "lblAppmnts", QString(), QRect(kTextLeft, 0, kColumn - kLinkWidth - 4, 16));
  lblAppmnts->setFont(DialogBoldFont());
  lnkAppmnts = link(body, "lnkAppmnts", QStringLiteral(" Terminkalender anzeigen "));
  lstAppmnts = list(body, "lstAppmnts");

  // The task section has a panel of its own, so ArrangeWelcome can hide it or move it down as one
  // piece.
  picTasks = panel(body, "picTasks");
  imgTasks = icon(picTasks, "imgTasks", 10);
  Label1 = DialogLabel(picTasks, "Label1", QStringLiteral("Folgende Aufgaben warten darauf, erledigt zu werden:"),
                       QRect(kTextLeft, 0, kColumn - kLinkWidth - 4, 16));
  lstTasks = list(picTasks, "lstTasks");
  lnkTasks = link(picTasks, "lnkTasks", QStringLiteral(" Aufgabenliste anzeigen "));

  Line2 = SeparatorLine(body, "Line2");
  imgDoYouWant = icon(body, "imgDoYouWant", 6);
  lblDoYouWant =
      DialogLabel(body, "lblDoYouWant", QStringLiteral("Möchten Sie vielleicht..."), QRect(kTextLeft, 0, kColumn, 16));
  lstDo = list(body, "lstDo");
}

void frmWelcome::BuildHelpAndWish() {
  QWidget* body = Body();
  picHelp = panel(body, "picHelp");
  imgHelp = icon(picHelp, "imgHelp", 8);
  lstHelp = list(picHelp, "lstHelp");
  lstHelp->move(kListLeft, 4);
  btnHelpNext = TitleButton(picHelp, "btnHelpNext", QStringLiteral("\\R"), QStringLiteral(" Nächstes Thema "));
  // The two buttons share the list's first row at the right: this one covers 299 to 318, the close
  // button starts at 322. LoadHelpList takes its list width from this x position, so moving the
  // button changes the list too.
  btnHelpNext->setGeometry(kListLeft + kColumn - 2 * kPicButton - 4, 4, kPicButton, kPicButton);
  btnHelpClose =
      TitleButton(picHelp, "btnHelpClose", QStringLiteral("\\C"), QStringLiteral(" Hilfebereich nicht mehr anzeigen "));
  btnHelpClose->setGeometry(kListLeft + kColumn - kPicButton, 4, kPicButton, kPicButton);

  Line3 = SeparatorLine(body, "Line3");
  lblWish = DialogLabel(body, "lblWish",
                        QStringLiteral("Wenn Sie sonstige Wünsche haben, klicken Sie einfach auf mich. Ich wünsche "
                                       "Ihnen einen schönen Tag und eine angenehme Arbeit!"),
                        QRect(kTextLeft, 0, kColumn, 16));
}

void frmWelcome::BuildPictures() {
  picPics = panel(Body(), "picPics");
  lblPics = DialogLabel(picPics, "lblPics", QString(), QRect(0, 0, 0, 16), false);
  lblPics->setFont(DialogBoldFont());
  picView = new CYPicView(picPics);
  picView->setObjectName(QStringLiteral("picView"));
  lblPicTitle = DialogLabel(picPics, "lblPicTitle", QString(), QRect(0, 0, kPicturesWidth, 16));
  lblPicTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblPicTitle->setCursor(shell::frmEmpty::instance().curHand());
  lblPicInd = DialogLabel(picPics, "lblPicInd", QString(), QRect(0, 0, 0, 16), false);
  lblPicInd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  btnBack = TitleButton(picPics, "btnBack", QStringLiteral("\\C"), QStringLiteral(" Bilder schließen "));
  // ArrangeWelcome places both buttons again, from kPicturesWidth and the same gap of 3: 139 for
  // btnBack and 161 for btnFwd.
  btnBack->setGeometry(kPicturesWidth - 2 * kPicButton - 3, 0, kPicButton, kPicButton);
  btnFwd = TitleButton(picPics, "btnFwd", QStringLiteral("\\R"), QStringLiteral(" Nächstes Bild "));
  btnFwd->setGeometry(kPicturesWidth - kPicButton, 0, kPicButton, kPicButton);
}

void frmWelcome::ConnectControls() {
  // These are plain labels without a click signal; their mouse events are handled in eventFilter.
  for (QLabel* l : {lnkAppmnts, lnkTasks, lblPicTitle}) l->installEventFilter(this);
  connect(lstDo, &ctlOBList::ItemClick, this, &frmWelcome::lstDo_ItemClick);
  connect(lstHelp, &ctlOBList::ItemClick, this, &frmWelcome::lstHelp_ItemClick);
  connect(lstAppmnts, &ctlOBList::ItemClick, this, &frmWelcome::lstAppmnts_ItemClick);
  // A right click on an appointment or a task does the same as a left click.
  connect(lstAppmnts, &ctlOBList::ItemRightClick, this, &frmWelcome::lstAppmnts_ItemClick);
  connect(lstTasks, &ctlOBList::ItemClick, this, &frmWelcome::lstTasks_ItemClick);
  connect(lstTasks, &ctlOBList::ItemRightClick, this, &frmWelcome::lstTasks_ItemClick);
  connect(lstTasks, &ctlOBList::ItemCheck, this, &frmWelcome::lstTasks_ItemCheck);
  connect(btnBack, &ctlButton::Click, this, &frmWelcome::btnBack_Click);
  connect(btnFwd, &ctlButton::Click, this, &frmWelcome::btnFwd_Click);
  connect(btnHelpNext, &ctlButton::Click, this, &frmWelcome::btnHelpNext_Click);
  connect(btnHelpClose, &ctlButton::Click, this, &frmWelcome::btnHelpClose_Click);
  connect(chkDontShowAgain, &ctlOBCheckBox::Click, this, &frmWelcome::chkDontShowAgain_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmWelcome::cmdClose_Click);
  connect(tmrClose, &QTimer::timeout, this, &frmWelcome::tmrClose_Timer);
}

frmWelcome::~frmWelcome() = default;

// Without a calendar or a notificator the window still loads, but it does not follow changes. The
// connections are kept so that Form_Unload can cut exactly these two.
void frmWelcome::Form_Load() {
  if (const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar()) {
    if (const cycalendar::NotificatorPtr n = calendar->Notificator()) {
      change_ = connect(n.get(), &cycalendar::Notificator::Change, this, &frmWelcome::Refresh);
      tasksChange_ = connect(n.get(), &cycalendar::Notificator::TasksChange, this, &frmWelcome::Refresh);
    }
  }
  // Refresh and CloseWindow test this flag: a change signal is ignored while it is false, and
  // CloseWindow closes the widget itself only while it is true.
  Loaded_ = true;
  CloseTicks = 0;
  // Form_Show stops this timer, so it closes a window that was loaded but for which Form_Show has
  // not run within the three minutes.
  tmrClose->start();
  ShowHelpArea = figure::Settings().WelcomeHelp;
  // The box says "do not show again" while the setting says "show", hence the negation here and in
  // chkDontShowAgain_Click.
  chkDontShowAgain->setChecked(!figure::Settings().WelcomeDlg);
  btnHelpClose->setPlain(true);
  btnHelpNext->setPlain(true);
  LoadWelcome();
}

// Runs at loading and on every Refresh, so each part must also undo what an earlier run left:
// lists are hidden or refilled and the flags set anew. Nothing is drawn here except through
// LoadHelpList and, in a visible window, ShowDayPicture.
void frmWelcome::LoadWelcome() {
  SetTitle(calendar_commands::WelcomeGreeting(platform::Clock::now().time()), "lblWelcome");
  // The whole part of an OLE date is the day and the fraction the time: 45000.75 is 18:00 on day
  // 45000, and the floor keeps the day.
  const cycalendar::Date today = std::floor(platform::Clock::nowOle());
  lblToday->setText(calendar_commands::WelcomeDateLine(today));

  if (shell::SmallIcons) {
    lstAppmnts->setHIcoRemind(shell::SmallIcons->GetIcon(QStringLiteral("|15")));
    lstAppmnts->setHIcoOnlyRemind(shell::SmallIcons->GetIcon(QStringLiteral("|16")));
  }
  lstAppmnts->setListStyle(2);
  const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
  calendar_commands::WelcomeDay day = calendar_commands::QueryWelcomeDay(calendar, today);
  const cycalendar::AppointmentsPtr& found = day.Appointments;
  // An unread calendar counts as 0 here, but the branch for it is tested first, so it is not
  // announced as a day without appointments.
  const int n = found && !day.Unread ? found->Count() : 0;
  if (day.Unread) {
    // Another program keeps the calendar's files: no day is shown as without entries; the
    // welcome fills itself once the calendar can be read.
    HasAppointments = false;
    lstAppmnts->setVisible(false);
    lblAppmnts->setText(calendar_commands::CalendarUnreadText());
  } else if (n >= 1) {
    lblAppmnts->setText(calendar_commands::WelcomeAppointmentsHeading(n));
    lstAppmnts->resize(kListWidth, std::max(lstAppmnts->height(), 20));
    lstAppmnts->SetAppointments(*found, today);
    // The height the rows need, capped at 120: rows of 90 pixels in total give 90, rows of 300
    // give 120. ArrangeWelcome places everything below by this height, so it must be settled
    // before that call.
    lstAppmnts->resize(kListWidth, std::min(lstAppmnts->ListHeight(), 120));
    lstAppmnts->setVisible(true);
    HasAppointments = true;
  } else {
    HasAppointments = false;
    lstAppmnts->setVisible(false);
    lblAppmnts->setText(calendar_commands::WelcomeAppointmentsHeading(0));
  }

  // The two lists run in parallel: the file and the appointment of a picture stand at the same
  // index. They must be replaced together.
  PictureFiles = day.PictureFiles;
  PictureAppointments = day.PictureAppointments;
  PictureCount = int(PictureFiles.size());

  lstDo->Clear();
  // Undoes the setClosed(true) that lstDo_ItemClick sets when an action closes the window.
  lstDo->setClosed(false);
  lstDo->resize(kListWidth, std::max(lstDo->height(), 20));
  // The tag, not the row number or the text, tells lstDo_ItemClick what to do. A new action needs
  // a tag here and a branch there.
  const auto addDo = [this](const QString& text, const QString& tag) {
    const int row = lstDo->AddItem(text);
    lstDo->setItemStringTag(row, tag);
  };
  addDo(QStringLiteral("das Schnellzugriffsmenü anzeigen?"), QStringLiteral("%%QAM%%"));
  addDo(QStringLiteral("das Eingabefeld verwenden?"), QStringLiteral("%%EB%%"));
  if (PictureCount == 1) addDo(QStringLiteral("das Bild des Tages betrachten?"), QStringLiteral("%%POD%%"));
  if (PictureCount > 1) addDo(QStringLiteral("die Bilder des Tages betrachten?"), QStringLiteral("%%POD%%"));
  lstDo->CalcSizes();
  lstDo->resize(kListWidth, std::min(lstDo->ListHeight(), 120));

  if (ShowHelpArea) {
    // The topics must be read first, since LoadHelpList returns at once as long as no attempt to
    // read them was made.
    LoadEverydayTopics();
    LoadHelpList();
  }

  lstTasks->setListStyle(4);
  cycalendar::TaskCollection& tasks = day.Tasks;
  // Tasks of an unread calendar are not shown; the section is left out then.
  HasTasks = !day.Unread && tasks.Count() > 0;
  if (HasTasks) {
    lstTasks->resize(kListWidth, std::max(lstTasks->height(), 20));
    lstTasks->SetTasks(&tasks, nullptr);
    lstTasks->resize(kListWidth, std::min(lstTasks->ListHeight(), 80));
  }

  if (PictureCount == 1) lblPics->setText(QStringLiteral("Das Bild des Tages:"));
  if (PictureCount > 1) lblPics->setText(QStringLiteral("Die Bilder des Tages:"));
  // Set from the data on every load, so a refresh opens the panel again after ClosePictures and
  // goes back to the first picture.
  HasPictures = PictureCount >= 1;
  platform::trace(QStringLiteral("welcome"), lblAppmnts->text());
  ArrangeWelcome();
  if (PictureCount > 0) ShowDayPicture(1);
}

// Works downwards: each block starts where the one above ended, so the list heights must be final
// beforehand. It reads the flags and changes no data, which is why it can run again after a flag
// alone has changed, as when the pictures are closed.
void frmWelcome::ArrangeWelcome() {
  lblToday->resize(kColumn, lblToday->heightForWidth(kColumn));
  lblToday->move(kTextLeft, 4);
  imgToday->move(0, 0);
  lblAppmnts->resize(lblAppmnts->width(), lblAppmnts->heightForWidth(lblAppmnts->width()));
  lblAppmnts->move(kTextLeft, bottomOf(lblToday) + 7);
  lnkAppmnts->move(kTextLeft + kColumn - kLinkWidth, lblAppmnts->y());
  int doYouWantTop;
  if (HasAppointments) {
    lstAppmnts->move(kListLeft, bottomOf(lblAppmnts) + 2);
    doYouWantTop = bottomOf(lstAppmnts) + 15;
  } else {
    doYouWantTop = bottomOf(lblAppmnts) + 15;
  }
  // Pictures of the day take the room right of the column; the icons below the first stay
  // away then.
  imgDoYouWant->setVisible(!HasPictures);
  imgTasks->setVisible(!HasPictures);
  imgHelp->setVisible(!HasPictures);
  if (HasTasks) {
    // The panel takes the place of the separator, 7 above the next heading, and pushes that
    // heading down. With doYouWantTop at 100 and a panel 70 high, the panel covers 93 to 163 and
    // the heading moves to 170.
    const int top = doYouWantTop - 7;
    Label1->resize(Label1->width(), Label1->heightForWidth(Label1->width()));
    Label1->move(kTextLeft, 7);
    lnkTasks->move(kTextLeft + kColumn - kLinkWidth, Label1->y());
    imgTasks->move(0, 6);
    lstTasks->move(kListLeft, bottomOf(Label1) + 2);
    // At least 56 high, however short the list is.
    picTasks->setGeometry(0, top, kListLeft + kListWidth, std::max(bottomOf(lstTasks) + 3, 56));
    doYouWantTop = picTasks->y() + picTasks->height() + 7;
    picTasks->setVisible(true);
  } else {
    picTasks->setVisible(false);
  }
  lblDoYouWant->resize(kColumn, lblDoYouWant->heightForWidth(kColumn));
  lblDoYouWant->move(kTextLeft, doYouWantTop);
  imgDoYouWant->move(0, doYouWantTop - 2);
  Line2->setGeometry(0, doYouWantTop - 7, kListLeft + kListWidth, 1);
  lstDo->move(kListLeft, bottomOf(lblDoYouWant));
  int wishTop;
  if (ShowHelpArea) {
    imgHelp->move(0, 6);
    // The icon's position counts even while pictures hide it, so the area keeps its height when
    // they are opened or closed.
    picHelp->setGeometry(0, bottomOf(lstDo) + 4, kListLeft + kListWidth,
                         std::max(bottomOf(lstHelp), bottomOf(imgHelp)) + 3);
    picHelp->setVisible(true);
    wishTop = bottomOf(picHelp) + 10;
  } else {
    picHelp->setVisible(false);
    wishTop = bottomOf(lstDo) + 10;
  }
  // The icon beside "Möchten Sie vielleicht..." may reach past the actions.
  if (!HasPictures) wishTop = std::max(wishTop, bottomOf(imgDoYouWant) + 10);
  lblWish->resize(kColumn, lblWish->heightForWidth(kColumn));
  lblWish->move(kTextLeft, wishTop);
  Line3->setGeometry(0, wishTop - 7, kListLeft + kListWidth, 1);
  chkDontShowAgain->move(kTextLeft - 4, bottomOf(lblWish) + 6);

  picPics->setVisible(HasPictures);
  if (HasPictures) {
    // The panel starts level with the appointments heading and reaches down to the end of the
    // wish, but is at least 160 high. Its left edge is 41 + 308 + 16 = 365.
    const int top = lblAppmnts->y();
    const int height = std::max(bottomOf(lblWish) - top, 160);
    picPics->setGeometry(kListLeft + kListWidth + kPicturesGap, top, kPicturesWidth, height);
    lblPics->resize(lblPics->sizeHint().width(), std::max(kPicButton, lblPics->sizeHint().height()));
    lblPics->move(0, 0);
    btnFwd->move(kPicturesWidth - kPicButton, 0);
    btnBack->move(btnFwd->x() - 3 - kPicButton, 0);
    // A minimum of 28 keeps short texts such as "2/5" from making the field narrower; it is placed
    // leftwards from btnBack.
    lblPicInd->resize(std::max(lblPicInd->sizeHint().width(), 28), kPicButton);
    lblPicInd->move(btnBack->x() - 4 - lblPicInd->width(), 0);
    lblPicTitle->resize(kPicturesWidth, lblPicTitle->heightForWidth(kPicturesWidth));
    // The title stands at the bottom and the picture gets what is left between it and the heading,
    // at least 20 pixels.
    lblPicTitle->move(0, height - lblPicTitle->height());
    const int viewTop = bottomOf(lblPics) + 4;
    picView->setGeometry(0, viewTop, kPicturesWidth, std::max(lblPicTitle->y() - 2 - viewTop, 20));
  }
  // Comes last, when positions and visibility are settled. Refresh compares the window's height
  // before and after this pass.
  FitBody();
}

// With DoDraw the controls are drawn in place; without it the figure is asked to reload its
// current state, which is needed when the layout has changed. Without a figure, the second case
// does nothing more than stop the timer.
void frmWelcome::Form_Show(bool DoDraw) {
  tmrClose->stop();
  if (!DoDraw) {
    if (figure::frmFigure* f = figure::frmFigure::instance()) f->ReloadCurrentState();
    return;
  }
  if (HasPictures) picView->DrawPic();
  // isHidden() asks for the button's own state, such as btnBack's with a single picture. A hidden
  // panel around a button does not by itself skip it.
  for (ctlButton* b : {btnBack, btnFwd, btnHelpNext, btnHelpClose, cmdClose})
    if (!b->isHidden()) b->Draw();
  if (HasAppointments) lstAppmnts->DrawList();
  if (HasTasks) lstTasks->DrawList();
  if (ShowHelpArea) lstHelp->DrawList();
  lstDo->DrawList();
  chkDontShowAgain->Draw();
}

// Index counts from 1 while the lists count from 0; an index out of range changes nothing. At
// either end a button turns into a close button: of three pictures, the first shows "1/3" with
// close and next, the last "3/3" with previous and close. A single picture has no number and just
// btnFwd, as close.
void frmWelcome::ShowDayPicture(int Index) {
  if (Index < 1 || Index > PictureCount) return;
  picView->SetFile(PictureFiles.at(Index - 1));
  const cycalendar::AppointmentPtr a = PictureAppointments.at(Index - 1);
  lblPicTitle->setText(calendar_commands::WelcomePictureCaption(a, std::floor(platform::Clock::nowOle())));
  QFont font = lblPicTitle->font();
  // Bold marks an all-day appointment; a null appointment gets the normal font.
  font.setBold(a && a->AllDay());
  lblPicTitle->setFont(font);
  lblPicInd->setText(PictureCount > 1 ? QStringLiteral("%1/%2").arg(Index).arg(PictureCount) : QString());
  btnBack->setCaption(Index > 1 ? QStringLiteral("\\L") : QStringLiteral("\\C"));
  btnBack->setToolTip(Index > 1 ? QStringLiteral(" Vorheriges Bild ") : QStringLiteral(" Bilder schließen "));
  btnFwd->setCaption(Index < PictureCount ? QStringLiteral("\\R") : QStringLiteral("\\C"));
  btnFwd->setToolTip(Index < PictureCount ? QStringLiteral(" Nächstes Bild ") : QStringLiteral(" Bilder schließen "));
  btnBack->setVisible(PictureCount != 1);
  CurrentPicture = Index;
  // During the first load the window is not visible yet, and Form_Show does the drawing later.
  if (isVisible()) {
    picView->DrawPic();
    btnBack->Draw();
    btnFwd->Draw();
  }
}

// Hides the panel but keeps the files and appointments, so the "%%POD%%" action can open it again
// without a query. Clearing the flag brings the icons in the left column back.
void frmWelcome::ClosePictures() {
  HasPictures = false;
  picPics->setVisible(false);
  ArrangeWelcome();
  Form_Show(false);
}

void frmWelcome::btnBack_Click() {
  // The same limit by which ShowDayPicture labels the button as close; both must change together.
  // btnFwd_Click does likewise with the last picture.
  if (CurrentPicture < 2)
    ClosePictures();
  else
    ShowDayPicture(CurrentPicture - 1);
}

void frmWelcome::btnFwd_Click() {
  if (CurrentPicture >= PictureCount)
    ClosePictures();
  else
    ShowDayPicture(CurrentPicture + 1);
}

// Reloads even while the window is hidden, so that it has current data when it is next shown.
void frmWelcome::Refresh() {
  if (!Loaded_) return;
  // Must be read before LoadWelcome, which fits the body to the new contents.
  const int before = height();
  LoadWelcome();
  if (!isVisible()) return;
  // A new height needs a new bubble; at the same height the lists are drawn again in place.
  if (height() == before)
    Form_Show(true);
  else if (figure::frmFigure* f = figure::frmFigure::instance())
    f->ReloadCurrentState();
}

// CloseOwnState may end in this object's destruction. The QPointer becomes null then, and members
// are touched only after that test.
void frmWelcome::CloseWindow(bool ShowOther) {
  QPointer<frmWelcome> self(this);
  figure::CloseOwnState(this, ShowOther);
  // A window on no state of the figure unloads itself (the figure's closing unloads it
  // otherwise).
  if (self && self->Loaded_) self->close();
}

void frmWelcome::lstDo_ItemClick(int Index) {
  const QString tag = lstDo->ItemStringTag(Index);
  // Fetched before the window closes; after CloseWindow the branches use this local pointer and no
  // member. The tag is a copy for the same reason.
  figure::frmFigure* f = figure::frmFigure::instance();
  if (tag == u"%%QAM%%") {
    lstDo->setClosed(true);
    CloseWindow(true);
    if (f) f->ShowMenu();
  } else if (tag == u"%%EB%%") {
    lstDo->setClosed(true);
    CloseWindow(true);
    if (f) f->StartInput(false);
  } else if (tag == u"%%POD%%") {
    // The picture is set before the layout because ArrangeWelcome measures the title's height,
    // which depends on the caption of this picture.
    ShowDayPicture(1);
    HasPictures = true;
    picPics->setVisible(true);
    ArrangeWelcome();
    Form_Show(false);
  }
}

void frmWelcome::lstAppmnts_ItemClick(int Index) {
  // A row with no appointment behind it gives null, and the click is ignored.
  const auto a = lstAppmnts->ItemObjectTag(Index).as<cycalendar::Appointment>();
  if (a) showAnswerIfFailed(calendar_commands::ShowAppointment(a, true, false, false, false));
}

void frmWelcome::lblPicTitle_Click() {
  // CurrentPicture is 0 before the first picture and keeps its old value when a reload finds none:
  // 2 with a count of 0 fails the second test.
  if (CurrentPicture < 1 || CurrentPicture > PictureCount) return;
  showAnswerIfFailed(
      calendar_commands::ShowAppointment(PictureAppointments.at(CurrentPicture - 1), true, false, false, true));
}

void frmWelcome::lstTasks_ItemClick(int Index) {
  if (Index < 1) return;
  const auto t = lstTasks->ItemObjectTag(Index).as<cycalendar::Task>();
  if (t) showAnswerIfFailed(calendar_commands::ShowTask(t, true, false, false));
}

void frmWelcome::lstTasks_ItemCheck(int Index) {
  if (Index == 0) return;
  const auto t = lstTasks->ItemObjectTag(Index).as<cycalendar::Task>();
  if (!t) return;
  // The task's own state decides, not the tick in the row. The list itself is not touched here;
  // the notificator's TasksChange leads to Refresh, which fills it again.
  if (t->Completed())
    t->InComplete();
  else
    t->Complete();
}

void frmWelcome::lnkAppmnts_MouseDown() {
  // This window goes first, then the calendar opens. Nothing after this call may use a member,
  // since the object can be gone.
  CloseWindow(false);
  showAnswerIfFailed(calendar_commands::ShowCalendarDay(std::floor(platform::Clock::nowOle()), nullptr));
}

void frmWelcome::lnkTasks_MouseDown() {
  CloseWindow(false);
  showAnswerIfFailed(calendar_commands::ShowTasks());
}

// The title acts like a button, on release; the two arrows act on the press. Handled events return
// true and so do not reach the label; everything else goes on to the base class.
bool frmWelcome::eventFilter(QObject* watched, QEvent* e) {
  // Past this test the event is a mouse event, which the cast below relies on.
  if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(watched, e);
  auto* me = static_cast<QMouseEvent*>(e);
  if (me->button() != Qt::LeftButton) return QWidget::eventFilter(watched, e);
  const bool down = e->type() == QEvent::MouseButtonPress;
  if (watched == lblPicTitle) {
    QFont font = lblPicTitle->font();
    font.setUnderline(down);
    lblPicTitle->setFont(font);
    QPalette pal = lblPicTitle->palette();
    pal.setColor(QPalette::WindowText, down ? QColor(0, 0, 143) : QColor(Qt::black));
    lblPicTitle->setPalette(pal);
    // Releasing outside the label cancels the click: the underline and colour are reset, but the
    // appointment is not opened.
    if (!down && lblPicTitle->rect().contains(me->position().toPoint())) lblPicTitle_Click();
    return true;
  }
  // The handler may destroy this window, so the filter returns at once without looking at watched
  // or any member again.
  if (down && watched == lnkAppmnts) {
    lnkAppmnts_MouseDown();
    return true;
  }
  if (down && watched == lnkTasks) {
    lnkTasks_MouseDown();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void frmWelcome::chkDontShowAgain_Click() { figure::Settings().WelcomeDlg = !chkDontShowAgain->Checked(); }

void frmWelcome::cmdClose_Click() { CloseWindow(true); }

// Counts to six ticks of 30 seconds, 180 seconds in all. The timer is stopped before closing so
// that no further tick can follow.
void frmWelcome::tmrClose_Timer() {
  ++CloseTicks;
  if (CloseTicks < 6) return;
  tmrClose->stop();
  CloseWindow(true);
}

// Every accepted close passes through here, whether it comes from CloseWindow or from elsewhere,
// so the unloading has one place.
void frmWelcome::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

// Clearing Loaded_ keeps a later Refresh from filling the window again. Disconnecting a connection
// that was not made, as without a calendar, does nothing. After Forget the next request for the
// single instance makes a new window.
void frmWelcome::Form_Unload() {
  disconnect(change_);
  disconnect(tasksChange_);
  tmrClose->stop();
  Loaded_ = false;
  Forget();
}

}  // namespace calendar_views
