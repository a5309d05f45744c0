/*
 * Lets the user assign an action to three mouse buttons and try the buttons out on a picture of a
 * mouse. The lists are built from the stored action words, and OK checks the combination before it
 * writes any of them back. Independently of that, eventFilter turns presses and releases on the
 * picture into a highlight, a message and a coloured caption, which a timer clears after the
 * release. Both halves use the button numbers 1, 2 and 4 as keys.
 */
#include "tools/ui/frmMouse.h"

#include "controls/DialogParts.h"

#include <QMouseEvent>
#include <algorithm>

#include "engine/EngineHost.h"
#include "figure/FigureSettings.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace tools {

namespace {

struct MouseAction {
  const char* icon;
  const char* word;
  const char* text;
};

// The actions in list order: icon text, action word, list text.
const MouseAction Actions[] = {
    {"|20", "Input", "Eingabefeld anzeigen"}, {"|10", "Menu", "Menü anzeigen"},
    {"|24", "Minimize", "Minimieren"},        {"|4", "IA", "Eingabeassistent"},
    {"|7", "Clock", "Uhr anzeigen"},          {"|3", "Notes", "Ablage anzeigen"},
    {"", "NoAction", "(Keine Aktion)"},
};

// These numbers key both maps, and number - 1 is the index into ButtonActions: slots 0, 1 and 3.
// Slot 2 is neither read nor written here.
constexpr int MouseButtons[] = {1, 2, 4};
constexpr int MouseWidth = 73;
constexpr int MouseHeight = 106;
// The body: the three lists at the left, the mouse and its message at the right, the
// explanation across the whole width below.
constexpr int ListWidth = 210;
constexpr int ComboHeight = 21;
constexpr int ColumnGap = 20;
constexpr int KeyWidth = 150;
constexpr int Gap = 8;

const QString KeyTexts[] = {
    QStringLiteral("Sie haben die LINKE Maustaste gedrückt."),
    QStringLiteral("Sie haben die RECHTE Maustaste gedrückt."),
    QStringLiteral("Sie haben die MITTLERE Maustaste/das Mausrad gedrückt."),
};

int buttonNumber(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    // 0 is in none of the maps, so presses and releases of further buttons, such as side buttons,
    // have no effect.
    default: return 0;
  }
}

// The mouse with its mask as transparency: white in the mask shows the mouse, black
// lets the bubble show through.
QPixmap maskedMouse(const QImage& strip) {
  // The strip has to hold picture and mask side by side, 2 × 73 = 146 pixels wide and 106 high. A
  // smaller one, including the null image of a file that could not be loaded, gives a fully
  // transparent picture of the usual size, so the layout and the test clicks still work.
  QImage mouse(MouseWidth, MouseHeight, QImage::Format_ARGB32);
  mouse.fill(Qt::transparent);
  if (strip.width() < 2 * MouseWidth || strip.height() < MouseHeight) return QPixmap::fromImage(mouse);
  for (int y = 0; y < MouseHeight; ++y)
    for (int x = 0; x < MouseWidth; ++x) {
      const QRgb c = strip.pixel(x, y);
      // The mask pixel for column x lies at x + 73. Its blue value becomes the alpha: 255 is
      // opaque, 0 transparent, and a grey in between partly transparent.
      mouse.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), qBlue(strip.pixel(x + MouseWidth, y))));
    }
  return QPixmap::fromImage(mouse);
}

}  // namespace

void ShowMouseSettings() {
  figure::frmFigure* f = figure::frmFigure::instance();
  // Without a figure there is nothing to show the window, so Instance() is not even asked for it.
  if (!f) return;
  figure::NewStateArgs args = figure::WindowArgs(frmMouse::Instance(), true);
  f->NewState(QStringLiteral("MouseSettings"), f->Animations().MessageAnimation, args);
}

frmMouse::frmMouse(QWidget* parent) : BubbleWindow("frmMouse", parent) {
  SetIcon(6);
  Label1 = SetTitle(QStringLiteral("Mauseinstellungen"), "Label1");
  Label6 = FittedLabel(Body(), "Label6", QStringLiteral("Tastenbelegung:"), 0, 0, ListWidth);
  const int top = Label6->height() + Gap;
  const int listsBottom = BuildLists(top);
  // The mouse, centred over its message at the right.
  const int keyLeft = ListWidth + ColumnGap;
  const int keyBottom = BuildTestArea(keyLeft, top);

  // The explanation spans both columns, 210 + 20 + 150 = 380 pixels, and starts below the longer
  // of them.
  const int width = keyLeft + KeyWidth;
  Label7 = FittedLabel(
      Body(), "Label7",
      QStringLiteral("Je nach Modell stimmt die dargestellte Tastenbelegung möglicherweise nicht mit der Ihrer Maus "
                     "überein. Klicken Sie zum Testen auf das Maussymbol rechts und schauen Sie, welche Taste jeweils "
                     "aufleuchtet. (Je nach Maustreiber können Sie die mittlere Maustaste möglicherweise auch gar "
                     "nicht verwenden.)"),
      0, std::max(listsBottom, keyBottom) + Gap, width);
  // The message below the mouse takes its room even while it is hidden.
  SetBodySize(QSize(width, Label7->geometry().bottom() + 1));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  // The highlight stays for 750 ms after the release. The timer repeats by default, so
  // tmrMouseKey_Timer has to stop it.
  tmrMouseKey.setInterval(750);
  connect(&tmrMouseKey, &QTimer::timeout, this, &frmMouse::tmrMouseKey_Timer);
  connect(cmdOK, &ctlButton::Click, this, &frmMouse::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmMouse::cmdCancel_Click);
}

int frmMouse::BuildLists(int Top) {
  const QString captions[] = {QStringLiteral("Linke Maustaste:"), QStringLiteral("Rechte Maustaste:"),
                              QStringLiteral("Mittlere Maustaste/Mausrad:")};
  int y = Top;
  for (int i = 0; i < 3; ++i) {
    const int b = MouseButtons[i];
    QLabel* label = FittedLabel(Body(), QStringLiteral("lblAction%1").arg(b).toLatin1().constData(), captions[i], 0,
                                y, ListWidth);
    lblAction[b] = label;
    cmbAction[b] = ActionList(b, label->geometry().bottom() + 3);
    y = cmbAction[b]->geometry().bottom() + 1 + Gap;
  }
  // The loop adds a gap after each list; the last one is taken off again because the caller adds
  // its own.
  return y - Gap;
}

ctlOBCombo* frmMouse::ActionList(int Button, int Top) {
  const auto& icons = shell::SmallIcons;
  auto* combo = new ctlOBCombo(Body());
  combo->setObjectName(QStringLiteral("cmbAction%1").arg(Button));
  combo->setGeometry(0, Top, ListWidth, ComboHeight);
  combo->setUseIcons(true);
  combo->Clear();
  // The stored word is compared without outer spaces and without regard to case, so " menu"
  // selects the entry "Menu". A word that matches no action leaves the list without a selection,
  // and cmdOK_Click then keeps the stored word.
  const QString word = figure::Settings().ButtonActions[size_t(Button - 1)].trimmed();
  for (const MouseAction& a : Actions) {
    const QString iconRef = QString::fromLatin1(a.icon);
    const qint64 icon = icons && !iconRef.isEmpty() ? icons->GetIcon(iconRef) : 0;
    combo->Add(QString::fromUtf8(a.text), icon, QString::fromLatin1(a.word));
    // ListCount() is the number of the entry just added, as entries count from 1.
    if (word.compare(QLatin1String(a.word), Qt::CaseInsensitive) == 0) combo->setSelectedItem(combo->ListCount());
  }
  combo->setEditable(false);
  return combo;
}

int frmMouse::BuildTestArea(int Left, int Top) {
  QWidget* body = Body();
  picMouseSrc = QImage(platform::programFolder() + QStringLiteral("picMouse.png")).convertToFormat(QImage::Format_RGB32);
  shpMousePos = new QLabel(body);
  shpMousePos->setObjectName(QStringLiteral("shpMousePos"));
  shpMousePos->setPixmap(maskedMouse(picMouseSrc));
  shpMousePos->setGeometry(Left + (KeyWidth - MouseWidth) / 2, Top, MouseWidth, MouseHeight);
  shpMousePos->installEventFilter(this);
  // A child of the picture, so the positions set in shpMousePos_MouseDown are relative to the
  // picture's corner and do not depend on the layout of the window.
  shpMouseKey = new QWidget(shpMousePos);
  shpMouseKey->setObjectName(QStringLiteral("shpMouseKey"));
  // A plain child widget does not paint its own background by default; without this the green of
  // the palette would not be seen.
  shpMouseKey->setAutoFillBackground(true);
  QPalette keyPal = shpMouseKey->palette();
  keyPal.setColor(QPalette::Window, QColor(0, 160, 0));
  shpMouseKey->setPalette(keyPal);
  shpMouseKey->setGeometry(0, 0, 10, 12);
  // The highlight lies over the place being clicked. Mouse events have to pass through it to the
  // picture, or a second press there would not reach the event filter.
  shpMouseKey->setAttribute(Qt::WA_TransparentForMouseEvents);
  shpMouseKey->setVisible(false);
  // The message as high as the longest of its texts needs.
  lblKey = DialogLabel(body, "lblKey", QString(), QRect());
  lblKey->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  int keyHeight = 0;
  for (const QString& text : KeyTexts) {
    lblKey->setText(text);
    keyHeight = std::max(keyHeight, lblKey->heightForWidth(KeyWidth));
  }
  lblKey->clear();
  lblKey->setGeometry(Left, shpMousePos->geometry().bottom() + 1 + Gap, KeyWidth, keyHeight);
  lblKey->setVisible(false);
  return lblKey->geometry().bottom() + 1;
}

frmMouse::~frmMouse() = default;

void frmMouse::Form_Show() {
  for (auto& [b, combo] : cmbAction) combo->DrawMe(false);
  for (ctlButton* button : {cmdOK, cmdCancel}) button->Draw();
}

void frmMouse::cmdOK_Click() {
  // A reference to the live settings. The new choice is collected in chosen and copied only after
  // both checks, so returning early leaves the settings as they were.
  std::array<QString, 4>& stored = figure::Settings().ButtonActions;
  // A list without a selection keeps the button's stored action.
  std::map<int, QString> chosen;
  bool hasMenu = false;
  bool hasInput = false;
  for (int b : MouseButtons) {
    const ctlOBCombo* combo = cmbAction[b];
    const int selected = combo->SelectedItem();
    chosen[b] = selected > 0 ? combo->ItemStrData(selected) : stored[size_t(b - 1)];
    // Normalised for the comparison only. A kept stored word can have other case or spaces, and it
    // is written back as it was.
    const QString word = chosen[b].trimmed().toLower();
    hasMenu = hasMenu || word == QLatin1String("menu");
    hasInput = hasInput || word == QLatin1String("input");
  }
  engine::EngineHost& host = engine::engineHost();
  // At least one button has to open the menu or the input field. With neither, the window stays
  // open; with the input field alone, the user is asked next; with a menu button, nothing is
  // asked.
  if (!hasMenu && !hasInput) {
    host.ShowMessage(
        {.Text = QStringLiteral("Sie müssen zumindest EINE Maustaste mit \"Eingabefeld anzeigen\" oder \"Menü "
                                "anzeigen\" belegen."),
         .Title = QStringLiteral("|"),
         .Icon = platform::IconWarning,
         .Buttons = platform::MbOk,
         .Critical = true,
         .DontClosePreviousBubble = true});
    return;
  }
  if (!hasMenu) {
    const platform::MsgResult answer = host.ShowMessage(
        {.Text = QStringLiteral(
             "Sie haben keine Maustaste mit \"Menü anzeigen\" belegt. Um das Menü dennoch anzuzeigen, können "
             "Sie im Eingabefeld einfach \"Menü\" eingeben."),
         .Title = QStringLiteral("Hinweis"),
         .Icon = platform::IconInformation,
         .Buttons = platform::MbOkCancel,
         .Critical = true,
         .DontClosePreviousBubble = true});
    // Cancel leads back to the open window with the choices still in the lists.
    if (answer == platform::IdCancel) return;
  }
  for (int b : MouseButtons) stored[size_t(b - 1)] = chosen[b];
  figure::CloseOwnState(this, true, true);
}

void frmMouse::cmdCancel_Click() { figure::CloseOwnState(this, true, true); }

void frmMouse::setLabelColour(int Button, const QColor& colour) {
  QLabel* label = lblAction[Button];
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
}

void frmMouse::shpMousePos_MouseDown(int Button) {
  // The map is asked with count first, because reading a missing number with [] would insert a
  // null pointer.
  if (!cmbAction.count(Button)) return;
  // A timer still running from an earlier release would otherwise clear the new highlight too
  // early.
  tmrMouseKey.stop();
  for (int b : MouseButtons) setLabelColour(b, Qt::black);
  // The highlight's place on the mouse picture.
  if (Button == 1) {
    shpMouseKey->move(13, 29);
    lblKey->setText(KeyTexts[0]);
  } else if (Button == 2) {
    shpMouseKey->move(51, 30);
    lblKey->setText(KeyTexts[1]);
  } else {
    shpMouseKey->move(30, 25);
    lblKey->setText(KeyTexts[2]);
  }
  setLabelColour(Button, QColor(0, 128, 0));
  cmbAction[Button]->setFocus(Qt::MouseFocusReason);
  shpMouseKey->setVisible(true);
  lblKey->setVisible(true);
}

void frmMouse::shpMousePos_MouseUp() {
  // The countdown begins only on release, so the highlight stays for as long as the button is
  // held. If no message is showing, there is nothing to clear.
  if (!lblKey->isHidden()) tmrMouseKey.start();
}

void frmMouse::tmrMouseKey_Timer() {
  tmrMouseKey.stop();
  shpMouseKey->setVisible(false);
  lblKey->setVisible(false);
  for (int b : MouseButtons) setLabelColour(b, Qt::black);
}

bool frmMouse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == shpMousePos) {
    // Qt reports the second press of a quick pair as a double click, not as a press, so both types
    // are taken; otherwise every second fast click would show nothing.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      shpMousePos_MouseDown(buttonNumber(static_cast<QMouseEvent*>(event)->button()));
      return true;
    }
    // The picture keeps the mouse from the press on: the release arrives here wherever the
    // pointer is then.
    if (event->type() == QEvent::MouseButtonRelease) {
      // Releasing a further button must not start the countdown while one of the three is still
      // held down.
      if (buttonNumber(static_cast<QMouseEvent*>(event)->button()) != 0) shpMousePos_MouseUp();
      return true;
    }
  }
  return BubbleWindow::eventFilter(watched, event);
}

}  // namespace tools
