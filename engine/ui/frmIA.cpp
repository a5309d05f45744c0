/*
 * Turns choices in a form into one command line and delivers it to a target field or to the
 * figure's input line. Choices run downwards: a category loads the actions into Model, an action
 * or an edited box makes Model work out the rows and lines anew, and showRows and then showLines
 * copy the result into the controls. Since filling a box can raise the same change notice as a
 * user's choice, syncing_ is set around such updates and the next step is called directly.
 */
#include "engine/ui/frmIA.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>

#include "controls/DialogParts.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/MenuTargets.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Paths.h"
#include "shell/ui/BrowseForFolder.h"

namespace engine {

namespace {

// The body below the icon: the boxes are as wide as the body, the rows of fields stand
// kRowStep apart, each a label above its box.
constexpr int kBodyWidth = 297;
constexpr int kBoxHeight = 22;
constexpr int kLabelHeight = 15;
// 15 for the label, 22 for the box and 3 of air. Row 2 has its label at 111 + 2 * 40 = 191 and its
// box from 206 to 228; the next label starts at 231.
constexpr int kRowStep = 40;
constexpr int kCategoryTop = 8;
constexpr int kActionTop = kCategoryTop + 45;
constexpr int kRowsLine = kActionTop + 46;
constexpr int kRowsTop = kRowsLine + 12;
constexpr int kLinesLine = kRowsTop + IADefinitions::RowCount * kRowStep + 8;
constexpr int kInputTop = kLinesLine + 9;
constexpr int kButtonsLine = kInputTop + kLabelHeight + kBoxHeight + 10;

ctlOBCombo* combo(QWidget* parent, const QString& name, int y) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(name);
  c->setGeometry(0, y, kBodyWidth, kBoxHeight);
  return c;
}

// A field's label above its box.
QRect labelAt(int y) { return QRect(0, y, kBodyWidth, kLabelHeight); }

}  // namespace

frmIA::frmIA(QWidget* parent) : BubbleWindow("frmIA", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  SetIcon(7);
  SetBodyBelowIcon(true);
  Label1 = SetTitle(QStringLiteral("Eingabeassistent"), "Label1");
  // The program's name at the right end of the title row.
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Calyra Orbelin"), QRect(), false);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const int titleWidth = Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2;
  // The name gets what the title leaves: the body width less the icon with its margin of 10, the
  // measured title and the gap between them.
  Label2->resize(kBodyWidth - (LargeIconSize.width() + 10) - titleWidth - RowGap, Label2->sizeHint().height());
  AddTitleWidget(Label2);

  Line4 = SeparatorLine(Body(), "Line4", QRect(0, 0, kBodyWidth, 1), RuleColour());
  Label3 = DialogLabel(Body(), "Label3", QStringLiteral("Kategorie:"), labelAt(kCategoryTop), false);
  cmbCategory = combo(Body(), QStringLiteral("cmbCategory"), kCategoryTop + kLabelHeight);
  Label4 = DialogLabel(Body(), "Label4", QStringLiteral("Was möchten Sie tun?"), labelAt(kActionTop), false);
  cmbAction = combo(Body(), QStringLiteral("cmbAction"), kActionTop + kLabelHeight);
  Line2 = SeparatorLine(Body(), "Line2", QRect(0, kRowsLine, kBodyWidth, 1), SeparatorColour());
  // The rows' labels carry their number in brackets: "Label3" and "Label4" are the labels of
  // the two boxes above them.
  for (int i = 0; i < IADefinitions::RowCount; ++i) {
    const int top = kRowsTop + kRowStep * i;
    Label[size_t(i)] =
        DialogLabel(Body(), QStringLiteral("Label(%1)").arg(i).toLatin1().constData(), QString(), labelAt(top), false);
    Combo[size_t(i)] = combo(Body(), QStringLiteral("Combo%1").arg(i), top + kLabelHeight);
    Combo[size_t(i)]->setFormularStyle(true);
  }
  lblDescription = DialogLabel(Body(), "lblDescription", QString(), QRect(0, kRowsTop, kBodyWidth, kLinesLine - kRowsTop - 1));
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line3 = SeparatorLine(Body(), "Line3", QRect(0, kLinesLine, kBodyWidth, 1), SeparatorColour());
  lblInput = DialogLabel(Body(), "lblInput", QStringLiteral("Eingabemöglichkeit:"), labelAt(kInputTop), false);
  cmbSyntax = combo(Body(), QStringLiteral("cmbSyntax"), kInputTop + kLabelHeight);
  cmbSyntax->setLocked(true);
  Line1 = SeparatorLine(Body(), "Line1", QRect(0, kButtonsLine, kBodyWidth, 1), RuleColour());
  SetBodySize(QSize(kBodyWidth, kButtonsLine + 1));

  cmdInput = AddButton("cmdInput", QStringLiteral("Eingeben"), ButtonRole::Default);
  cmdExec = AddButton("cmdExec", QStringLiteral("Ausführen"));
  cmdExec->setTag(QStringLiteral("%%CLOSE%%"));
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);

  cmbCategory->setEditable(false);
  cmbAction->setEditable(false);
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
  }
  connect(cmbSyntax, &ctlOBCombo::Change, this, [this] {
    if (syncing_) return;
    const int sel = cmbSyntax->SelectedItem();
    if (sel > 0) Model.SelectLine(sel - 1);
  });
  connect(cmdInput, &ctlButton::Click, this, &frmIA::cmdInput_Click);
  connect(cmdExec, &ctlButton::Click, this, &frmIA::cmdExec_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmIA::cmdCancel_Click);
  // Brings the rows into line with the fresh Model; until then each label and box made above would
  // count as showing.
  showRows();
}

frmIA::~frmIA() = default;

frmIA* frmIA::OpenFor(QWidget* Target, const QString& Group, const QString& Code) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  frmIA* form = Instance();
  // Set before Init, which reads it in showTarget to switch the buttons. The state is opened last,
  // when the window has its contents.
  form->ToField = Target;
  form->Init(Group, Code);
  f->NewState(QStringLiteral("InputAssistant"), f->Animations().MessageAnimation, figure::WindowArgs(form, true));
  return form;
}

void frmIA::Init(const QString& Group, const QString& Code) {
  // Stored before a category is chosen: cmbCategory_Change below calls LoadActions with the path
  // alone, so the wanted action has to reach it through the model.
  Model.InitCode = Code;
  showTarget();
  int selected = -1;
  const QVector<IACategory> categories = IADefinitions::ListCategories(platform::programFolder(), Group, selected);
  syncing_ = true;
  cmbCategory->Clear();
  for (const IACategory& c : categories) cmbCategory->Add(c.Title, 0, c.Path);
  cmbCategory->setText(QString());
  syncing_ = false;
  // selected counts from 0 and is negative when there is nothing to choose; the combo counts from
  // 1, so category 0 becomes item 1. The notice is muted and the handler called directly, so the
  // actions load exactly once whether or not setSelectedItem reports a change.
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
    // Action 0 stands for none. It is evaluated and shown all the same, since otherwise the former
    // category's rows would stay in the window.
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
      // The editor writes into the box itself, so there is no chosen text and the common end below
      // is skipped.
      menuTargets().EditRepetition(Combo[size_t(Row)], Combo[size_t(Row)]->Text());
      return;
    case IADialog::None: return;
  }
  // An empty result means that the dialog was cancelled; the box keeps its text.
  if (chosen.isEmpty()) return;
  Combo[size_t(Row)]->setText(chosen);  // its change notice rebuilds the lines
}

void frmIA::showRows() {
  // Filling a box can raise its Change, and Combo_Change would enter showRows again; the flag
  // stops that. It is released before showLines, which sets and clears it for itself.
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
    c->setEditable(b.Editable);
    c->setHasList(b.HasList);
    // A box offers either its list or the three dots; when the model asks for both, the list wins.
    c->setHas3Dots(b.Has3Dots && !b.HasList);
    c->setFormularStyle(b.Pattern);
    // Compared first so that the box being typed in, whose text the model has just received, is
    // not written again.
    if (c->Text() != b.Text) c->setText(b.Text);
  }
  if (Model.DescriptionVisible) {
    const int top = Model.BoxCount + 1 < IADefinitions::RowCount ? Label[size_t(Model.BoxCount + 1)]->y() + 1 : 0;
    lblDescription->setGeometry(0, top, kBodyWidth, kLinesLine - 1 - top);
  }
  lblDescription->setText(Model.Description);
  lblDescription->setVisible(Model.DescriptionVisible);
  // Typing goes into the first box the user can type into.
  QWidget* first = nullptr;
  for (int r = 0; r < IADefinitions::RowCount && !first; ++r)
    if (Model.Boxes[size_t(r)].Used && Model.Boxes[size_t(r)].Editable) first = Combo[size_t(r)];
  SetFirstField(first);
  syncing_ = false;
  showLines();
  Form_Show(false);
}

void frmIA::showLines() {
  syncing_ = true;
  cmbSyntax->Clear();
  cmbSyntax->setText(QString());
  // Lines and LineTemplates run in parallel: index i reads from both, so they must have the same
  // length.
  for (int i = 0; i < Model.Lines.size(); ++i) cmbSyntax->Add(Model.Lines[i], 0, Model.LineTemplates[i]);
  if (Model.SelectedLine >= 0) cmbSyntax->setText(Model.SelectedLineText());
  // One line leaves nothing to choose, so the drop-down comes with two or more. With none, the
  // caption below stays as it was.
  cmbSyntax->setHasList(Model.Lines.size() >= 2);
  if (!Model.Lines.isEmpty())
    lblInput->setText(Model.Lines.size() == 1 ? QStringLiteral("Eingabemöglichkeit:")
                                              : QStringLiteral("Eingabemöglichkeiten:"));
  syncing_ = false;
}

void frmIA::Form_Show(bool DoDraw) {
  if (DoDraw) update();
  for (ctlOBCombo* c : {cmbCategory, cmbAction, cmbSyntax}) c->DrawMe(false);
  // isVisibleTo asks whether the box would show once the window does; isVisible is false for all
  // of them while the window is still hidden.
  for (ctlOBCombo* c : Combo)
    if (c->isVisibleTo(this)) c->DrawMe(false);
  showTarget();
  for (ctlButton* b : {cmdInput, cmdExec, cmdCancel}) b->Draw();
}

void frmIA::showTarget() {
  if (!ToField) return;
  // With a target the window offers only "OK" and "Abbrechen".
  cmdExec->hide();
  cmdInput->setCaption(QStringLiteral("OK"));
  Arrange();
}

void frmIA::cmdInput_Click() {
  const QString text = cmbSyntax->Text();
  if (ToField) {
    // Set by property name, so the target can be of any widget class. It has to happen before the
    // window closes, as closeEvent drops ToField.
    ToField->setProperty("Text", text);
    figure::CloseOwnState(this, true, true);
    return;
  }
  // The assistant's state goes first, then the input line opens and takes the text with the cursor
  // behind it, ready for more typing. close() stands last because WA_DeleteOnClose gives the
  // window up.
  figure::CloseOwnState(this, false, false);
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->StartInput(true);
    f->txtInput()->setText(text);
    f->txtInput()->setCursorPosition(int(text.size()));
  }
  close();
}

// The same path as cmdInput_Click without a target, but the line is run at once. There is no
// branch for a target, since showTarget hides this button.
void frmIA::cmdExec_Click() {
  const QString text = cmbSyntax->Text();
  figure::CloseOwnState(this, false, false);
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    f->StartInput(true);
    f->txtInput()->setText(text);
    f->ExecInput();
  }
  close();
}

void frmIA::cmdCancel_Click() { figure::CloseOwnState(this, true, true); }

void frmIA::closeEvent(QCloseEvent* e) {
  // Unloaded: the next opener gets a new window, without a target.
  ToField = nullptr;
  QWidget::closeEvent(e);
}

}  // namespace engine
