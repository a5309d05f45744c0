#include "engine/ui/frmIA.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "controls/DialogParts.h"
#include "engine/ui/MenuTargets.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Paths.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/BrowseForFolder.h"
#include "shell/ui/frmEmpty.h"

namespace engine {

namespace {

QPointer<frmIA> shared;
const QColor kRule(53, 107, 195);
const QColor kGrey(128, 128, 128);

// Twips of the layout to pixels.
constexpr int px(int twips) { return twips / 15; }

ctlOBCombo* combo(QWidget* parent, const QString& name, int x, int y) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(name);
  c->setGeometry(px(x), px(y), px(4455), 22);
  return c;
}

QWidget* line(QWidget* parent, int x1, int x2, int y, const QColor& color) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, color);
  w->setPalette(pal);
  w->setGeometry(px(x1), px(y), px(x2 - x1), 1);
  return w;
}

}  // namespace

frmIA::frmIA(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmIA");
  setAttribute(Qt::WA_DeleteOnClose);
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Eingabeassistent"), QRect(px(930), px(240), px(1965), 17), false);
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Calyra Orbelin"), QRect(px(2760), px(240), px(2175), 17), false);
  Label2->setAlignment(Qt::AlignRight);
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Kategorie:"), QRect(px(480), px(735), px(4455), 17), false);
  cmbCategory = combo(this, QStringLiteral("cmbCategory"), 480, 960);
  Label4 = DialogLabel(this, "Label4", QStringLiteral("Was möchten Sie tun?"), QRect(px(480), px(1410), px(4455), 17),
                       false);
  cmbAction = combo(this, QStringLiteral("cmbAction"), 480, 1635);
  line(this, 360, 5040, 2100, kGrey);
  for (int i = 0; i < IADefinitions::RowCount; ++i) {
    Label[size_t(i)] = DialogLabel(this, QStringLiteral("Label%1").arg(i).toLatin1().constData(), QString(),
                                   QRect(px(480), px(2280 + 600 * i), px(4455), 17), false);
    Combo[size_t(i)] = combo(this, QStringLiteral("Combo%1").arg(i), 480, 2505 + 600 * i);
    Combo[size_t(i)]->FormularStyle = true;
  }
  lblDescription = DialogLabel(this, "lblDescription", QString(), QRect(px(480), px(2280), px(4455), px(3015)));
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  line(this, 360, 5040, 5400, kGrey);
  lblInput = DialogLabel(this, "lblInput", QStringLiteral("Eingabemöglichkeit:"), QRect(px(480), px(5535), px(4455), 17),
                         false);
  cmbSyntax = combo(this, QStringLiteral("cmbSyntax"), 480, 5760);
  cmbSyntax->Locked = true;
  line(this, 360, 5040, 6240, kRule);
  cmdInput = DialogButton(this, "cmdInput", QStringLiteral("Eingeben"), QRect(px(1200), px(6360), px(1215), 25));
  cmdInput->setDefault(true);
  cmdExec = DialogButton(this, "cmdExec", QStringLiteral("Ausführen"), QRect(px(2520), px(6360), px(1215), 25));
  cmdExec->setProperty("Tag", QStringLiteral("%%CLOSE%%"));
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(px(3840), px(6360), px(1215), 25));
  cmdCancel->setCancel(true);
  resize(px(5415), px(7095));

  cmbCategory->Editable = false;
  cmbAction->Editable = false;
  connect(cmbCategory, &ctlOBCombo::Change, this, [this] {
    if (!syncing_) cmbCategory_Change();
  });
  connect(cmbAction, &ctlOBCombo::Change, this, [this] {
    if (!syncing_) cmbAction_Change();
  });
  for (int i = 0; i < IADefinitions::RowCount; ++i) {
    connect(Combo[size_t(i)], &ctlOBCombo::Change, this, [this, i] {
      if (!syncing_) Combo_Change(i);
    });
    connect(Combo[size_t(i)], &ctlOBCombo::Click3Dots, this, [this, i] { Combo_Click3Dots(i); });
    Combo[size_t(i)]->txt()->installEventFilter(this);
  }
  connect(cmbSyntax, &ctlOBCombo::Change, this, [this] {
    if (syncing_) return;
    const int sel = cmbSyntax->SelectedItem();
    if (sel > 0) Model.SelectLine(sel - 1);
  });
  connect(cmdInput, &ctlButton::Click, this, &frmIA::cmdInput_Click);
  connect(cmdExec, &ctlButton::Click, this, &frmIA::cmdExec_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmIA::cmdCancel_Click);
  showRows();
}

frmIA::~frmIA() = default;

frmIA* frmIA::instance() {
  if (!shared) shared = new frmIA;
  return shared;
}

bool frmIA::loaded() { return !shared.isNull(); }

frmIA* frmIA::OpenFor(QWidget* Target, const QString& Group, const QString& Code) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  frmIA* form = instance();
  form->ToField = Target;
  form->Init(Group, Code);
  f->NewState(QStringLiteral("InputAssistant"), f->Animations().MessageAnimation, figure::WindowArgs(form, true));
  return form;
}

void frmIA::Init(const QString& Group, const QString& Code) {
  Model.InitCode = Code;
  int selected = -1;
  const QVector<IACategory> categories = IADefinitions::ListCategories(platform::programFolder(), Group, selected);
  syncing_ = true;
  cmbCategory->Clear();
  for (const IACategory& c : categories) cmbCategory->Add(c.Title, 0, c.Path);
  cmbCategory->setText(QString());
  syncing_ = false;
  if (selected >= 0) {
    syncing_ = true;
    cmbCategory->setSelectedItem(selected + 1);
    syncing_ = false;
    cmbCategory_Change();
  }
}

void frmIA::cmbCategory_Change() {
  const int sel = cmbCategory->SelectedItem();
  if (sel < 1) return;
  const int chosen = Model.LoadActions(cmbCategory->ItemStrData(sel));
  syncing_ = true;
  cmbAction->Clear();
  cmbAction->setText(QString());
  for (const IAAction& a : Model.Actions) cmbAction->Add(a.Title);
  syncing_ = false;
  if (chosen >= 0) {
    syncing_ = true;
    cmbAction->setSelectedItem(chosen + 1);
    syncing_ = false;
    cmbAction_Change();
  } else {
    Model.SelectedAction = 0;
    Model.EvaluateAction(0);
    showRows();
  }
}

void frmIA::cmbAction_Change() {
  const int sel = cmbAction->SelectedItem();
  if (sel < 1) return;
  Model.SelectedAction = sel;
  Model.EvaluateAction(0);
  showRows();
}

void frmIA::Combo_Change(int Row) {
  Model.BoxTextChanged(Row, Combo[size_t(Row)]->Text());
  showRows();
}

void frmIA::Combo_Click3Dots(int Row) {
  QString chosen;
  switch (Model.RowDialog(Row)) {
    case IADialog::SelectFile:
      chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Datei auswählen"), QString(),
                                            QStringLiteral("Alle Dateien (*)"));
      break;
    case IADialog::SelectApp:
      chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Programm auswählen"), QStringLiteral("/usr/bin"),
                                            QStringLiteral("Programme (*.desktop *.sh *.AppImage);;Alle Dateien (*)"));
      break;
    case IADialog::SelectFolder:
      chosen = shell::BrowseForFolder(this, QStringLiteral("Bitte wählen Sie einen Ordner aus."));
      break;
    case IADialog::EditRepetition:
      menuTargets().EditRepetition(Combo[size_t(Row)], Combo[size_t(Row)]->Text());
      return;
    case IADialog::None: return;
  }
  if (chosen.isEmpty()) return;
  Combo[size_t(Row)]->setText(chosen);  // its change notice rebuilds the lines
}

void frmIA::showRows() {
  syncing_ = true;
  for (int r = 0; r < IADefinitions::RowCount; ++r) {
    const IABox& b = Model.Boxes[size_t(r)];
    ctlOBCombo* c = Combo[size_t(r)];
    Label[size_t(r)]->setText(b.Label);
    Label[size_t(r)]->setVisible(b.Used);
    c->setVisible(b.Used);
    if (!b.Used) continue;
    c->Clear();
    for (const IAListEntry& e : b.Entries) c->Add(e.Text, 0, e.Value);
    c->Editable = b.Editable;
    c->HasList = b.HasList;
    c->Has3Dots = b.Has3Dots && !b.HasList;
    c->FormularStyle = b.Pattern;
    if (c->Text() != b.Text) c->setText(b.Text);
  }
  if (Model.DescriptionVisible) {
    const int top = Model.BoxCount + 1 < IADefinitions::RowCount ? Label[size_t(Model.BoxCount + 1)]->y() + 1 : 0;
    lblDescription->setGeometry(lblDescription->x(), top, lblDescription->width(), px(5400) - 1 - top);
  }
  lblDescription->setText(Model.Description);
  lblDescription->setVisible(Model.DescriptionVisible);
  syncing_ = false;
  showLines();
  Form_Show(false);
}

void frmIA::showLines() {
  syncing_ = true;
  cmbSyntax->Clear();
  cmbSyntax->setText(QString());
  for (int i = 0; i < Model.Lines.size(); ++i) cmbSyntax->Add(Model.Lines[i], 0, Model.LineTemplates[i]);
  if (Model.SelectedLine >= 0) cmbSyntax->setText(Model.SelectedLineText());
  cmbSyntax->HasList = Model.Lines.size() >= 2;
  if (!Model.Lines.isEmpty())
    lblInput->setText(Model.Lines.size() == 1 ? QStringLiteral("Eingabemöglichkeit:")
                                              : QStringLiteral("Eingabemöglichkeiten:"));
  syncing_ = false;
}

void frmIA::Form_Show(bool DoDraw) {
  if (DoDraw) update();
  for (ctlOBCombo* c : {cmbCategory, cmbAction, cmbSyntax}) c->DrawMe(false);
  for (ctlOBCombo* c : Combo)
    if (c->isVisibleTo(this)) c->DrawMe(false);
  if (ToField) {
    cmdExec->hide();
    cmdInput->move(cmdExec->x(), cmdInput->y());
    cmdInput->setCaption(QStringLiteral("OK"));
  }
  for (ctlButton* b : {cmdInput, cmdExec, cmdCancel}) b->Draw();
}

void frmIA::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  p.setPen(kRule);
  p.drawLine(px(600), px(555), px(5040), px(555));
  QImage icon(39, 44, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  if (shell::frmEmpty::instance().DrawLgIcon(7, icon, 0, 0)) p.drawImage(19, 5, icon);
}

void frmIA::closeState(bool unload, bool showOther) {
  if (figure::frmFigure* f = figure::frmFigure::instance(); f && StateIndex > 0)
    f->CloseStateByIndex(StateIndex, unload, showOther);
  else if (unload)
    close();
}

void frmIA::cmdInput_Click() {
  const QString text = cmbSyntax->Text();
  if (ToField) {
    ToField->setProperty("Text", text);
    closeState(true, true);
    return;
  }
  closeState(false, false);
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->StartInput(true);
    f->txtInput()->setText(text);
    f->txtInput()->setCursorPosition(int(text.size()));
  }
  close();
}

void frmIA::cmdExec_Click() {
  const QString text = cmbSyntax->Text();
  closeState(false, false);
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->StartInput(true);
    f->txtInput()->setText(text);
    f->ExecInput();
  }
  close();
}

void frmIA::cmdCancel_Click() { closeState(true, true); }

void frmIA::closeEvent(QCloseEvent* e) {
  // Unloaded: the next opener gets a new window, without a target.
  if (shared == this) shared = nullptr;
  ToField = nullptr;
  QWidget::closeEvent(e);
}

void frmIA::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool frmIA::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (figure::HandleHelpKey(e->key(), e->modifiers())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
