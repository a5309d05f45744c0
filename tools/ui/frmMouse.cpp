#include "tools/ui/frmMouse.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "controls/DialogParts.h"
#include "engine/EngineHost.h"
#include "figure/FigureSettings.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Paths.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modBlend.h"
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

constexpr int Buttons[] = {1, 2, 4};
constexpr int MouseWidth = 73;
constexpr int MouseHeight = 106;

int buttonNumber(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

void ShowMouseSettings() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  figure::NewStateArgs args = figure::WindowArgs(frmMouse::instance(), true);
  f->NewState(QStringLiteral("MouseSettings"), f->Animations().MessageAnimation, args);
}

frmMouse::frmMouse(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmMouse");
  Image1 = DialogLabel(this, "Image1", QString(), QRect(16, 12, 32, 32));
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Mauseinstellungen"), QRect(56, 12, 330, 16));
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Tastenbelegung:"), QRect(56, 36, 200, 14));
  const QString captions[] = {QStringLiteral("Linke Maustaste:"), QStringLiteral("Rechte Maustaste:"),
                              QStringLiteral("Mittlere Maustaste/Mausrad:")};
  const auto& icons = shell::SmallIcons;
  const std::array<QString, 4>& stored = figure::Settings().ButtonActions;
  int y = 58;
  for (int i = 0; i < 3; ++i) {
    const int b = Buttons[i];
    lblAction[b] = DialogLabel(this, QStringLiteral("lblAction%1").arg(b).toLatin1().constData(), captions[i],
                               QRect(56, y, 200, 14), false);
    auto* combo = new ctlOBCombo(this);
    combo->setObjectName(QStringLiteral("cmbAction%1").arg(b));
    combo->setGeometry(56, y + 16, 200, 21);
    combo->UseIcons = true;
    combo->Clear();
    const QString word = stored[size_t(b - 1)].trimmed();
    for (const MouseAction& a : Actions) {
      const QString iconRef = QString::fromLatin1(a.icon);
      const qint64 icon = icons && !iconRef.isEmpty() ? icons->GetIcon(iconRef) : 0;
      combo->Add(QString::fromUtf8(a.text), icon, QString::fromLatin1(a.word));
      if (word.compare(QLatin1String(a.word), Qt::CaseInsensitive) == 0) combo->setSelectedItem(combo->ListCount());
    }
    combo->Editable = false;
    cmbAction[b] = combo;
    y += 44;
  }
  shpMousePos = QRect(300, 58, MouseWidth, MouseHeight);
  picMouseSrc = QImage(platform::programFolder() + QStringLiteral("picMouse.png")).convertToFormat(QImage::Format_RGB32);
  shpMouseKey = new QWidget(this);
  shpMouseKey->setObjectName(QStringLiteral("shpMouseKey"));
  shpMouseKey->setAutoFillBackground(true);
  QPalette keyPal = shpMouseKey->palette();
  keyPal.setColor(QPalette::Window, QColor(0, 160, 0));
  shpMouseKey->setPalette(keyPal);
  shpMouseKey->setGeometry(0, 0, 10, 12);
  shpMouseKey->setVisible(false);
  lblKey = DialogLabel(this, "lblKey", QString(), QRect(262, 168, 140, 42));
  lblKey->setVisible(false);
  Label7 = DialogLabel(
      this, "Label7",
      QStringLiteral("Je nach Modell stimmt die dargestellte Tastenbelegung möglicherweise nicht mit der Ihrer Maus "
                     "überein. Klicken Sie zum Testen auf das Maussymbol rechts und schauen Sie, welche Taste jeweils "
                     "aufleuchtet. (Je nach Maustreiber können Sie die mittlere Maustaste möglicherweise auch gar "
                     "nicht verwenden.)"),
      QRect(56, 214, 340, 82));
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(238, 302, 76, 24));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(320, 302, 76, 24));
  cmdCancel->setCancel(true);
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Hilfe mit F1"), QRect(16, 336, 150, 14));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Calyra Orbelin"), QRect(296, 336, 100, 14));
  Label3->setAlignment(Qt::AlignRight);
  resize(412, 358);

  tmrMouseKey.setInterval(750);
  connect(&tmrMouseKey, &QTimer::timeout, this, &frmMouse::tmrMouseKey_Timer);
  connect(cmdOK, &ctlButton::Click, this, &frmMouse::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmMouse::cmdCancel_Click);
}

frmMouse::~frmMouse() = default;

frmMouse* frmMouse::instance() {
  static QPointer<frmMouse> window;
  if (!window) window = new frmMouse;
  return window;
}

void frmMouse::Form_Show() {
  for (auto& [b, combo] : cmbAction) combo->DrawMe(false);
  for (ctlButton* button : {cmdOK, cmdCancel}) button->Draw();
  update();
}

void frmMouse::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picMouseSrc.isNull()) return;
  // The mouse through its mask over the window's own background.
  QImage area(shpMousePos.size(), QImage::Format_RGB32);
  area.fill(palette().color(QPalette::Window));
  shell::MixBltMask(area, 0, 0, MouseWidth, MouseHeight, picMouseSrc, 0, 0, area, 0, 0, picMouseSrc, MouseWidth, 0);
  p.drawImage(shpMousePos.topLeft(), area);
}

void frmMouse::cmdOK_Click() {
  std::array<QString, 4>& stored = figure::Settings().ButtonActions;
  // A list without a selection keeps the button's stored action.
  std::map<int, QString> chosen;
  bool hasMenu = false;
  bool hasInput = false;
  for (int b : Buttons) {
    const ctlOBCombo* combo = cmbAction[b];
    const int selected = combo->SelectedItem();
    chosen[b] = selected > 0 ? combo->ItemStrData(selected) : stored[size_t(b - 1)];
    const QString word = chosen[b].trimmed().toLower();
    hasMenu = hasMenu || word == QLatin1String("menu");
    hasInput = hasInput || word == QLatin1String("input");
  }
  engine::EngineHost& host = engine::engineHost();
  if (!hasMenu && !hasInput) {
    host.ShowMessage(QStringLiteral("Sie müssen zumindest EINE Maustaste mit \"Eingabefeld anzeigen\" oder \"Menü "
                                    "anzeigen\" belegen."),
                     QStringLiteral("|"), 32515, 0, true, true);
    return;
  }
  if (!hasMenu) {
    const int answer = host.ShowMessage(
        QStringLiteral("Sie haben keine Maustaste mit \"Menü anzeigen\" belegt. Um das Menü dennoch anzuzeigen, können "
                       "Sie im Eingabefeld einfach \"Menü\" eingeben."),
        QStringLiteral("Hinweis"), 32516, 1, true, true);
    if (answer == 2) return;
  }
  for (int b : Buttons) stored[size_t(b - 1)] = chosen[b];
  if (figure::frmFigure* f = figure::frmFigure::instance())
    f->CloseStateByIndex(StateIndex, true, true);
  else
    close();
}

void frmMouse::cmdCancel_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance())
    f->CloseStateByIndex(StateIndex, true, true);
  else
    close();
}

void frmMouse::setLabelColour(int Button, const QColor& colour) {
  QLabel* label = lblAction[Button];
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
}

void frmMouse::shpMousePos_MouseDown(int Button) {
  if (!cmbAction.count(Button)) return;
  tmrMouseKey.stop();
  for (int b : Buttons) setLabelColour(b, Qt::black);
  const int L = shpMousePos.left();
  const int T = shpMousePos.top();
  if (Button == 1) {
    shpMouseKey->move(L + 13, T + 29);
    lblKey->setText(QStringLiteral("Sie haben die LINKE Maustaste gedrückt."));
  } else if (Button == 2) {
    shpMouseKey->move(L + 51, T + 30);
    lblKey->setText(QStringLiteral("Sie haben die RECHTE Maustaste gedrückt."));
  } else {
    shpMouseKey->move(L + 30, T + 25);
    lblKey->setText(QStringLiteral("Sie haben die MITTLERE Maustaste/das Mausrad gedrückt."));
  }
  setLabelColour(Button, QColor(0, 128, 0));
  cmbAction[Button]->setFocus(Qt::MouseFocusReason);
  shpMouseKey->setVisible(true);
  shpMouseKey->raise();
  lblKey->setVisible(true);
}

void frmMouse::shpMousePos_MouseUp() {
  if (!lblKey->isHidden()) tmrMouseKey.start();
}

void frmMouse::tmrMouseKey_Timer() {
  tmrMouseKey.stop();
  shpMouseKey->setVisible(false);
  lblKey->setVisible(false);
  for (int b : Buttons) setLabelColour(b, Qt::black);
}

void frmMouse::mousePressEvent(QMouseEvent* e) {
  if (shpMousePos.contains(e->position().toPoint())) {
    shpMousePos_MouseDown(buttonNumber(e->button()));
    return;
  }
  QWidget::mousePressEvent(e);
}

void frmMouse::mouseReleaseEvent(QMouseEvent* e) {
  if (shpMousePos.contains(e->position().toPoint()) && buttonNumber(e->button()) != 0) {
    shpMousePos_MouseUp();
    return;
  }
  QWidget::mouseReleaseEvent(e);
}

void frmMouse::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace tools
