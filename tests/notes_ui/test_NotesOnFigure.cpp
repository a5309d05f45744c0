// The notes windows as states of a figure: the editor takes the keyboard in the note's text,
// the category manager keeps the notes browser below, and a mini note shows the note as it
// is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "../notes/NotesTestSupport.h"
#include "FindControl.h"
#include "UserInput.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesWindows.h"
#include "notes/ui/NotesUiWindows.h"
#include "notes/ui/frmNote.h"
#include "notes/ui/frmNotes.h"
#include "notes/ui/frmNotesCategories2.h"
#include "platform/MessageBox.h"

using namespace notes;
using namespace notes_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

// A host that answers every question of the figure's message bubble with Answer.
struct AnsweringHost : notestest::RecordingHost {
  platform::MsgResult answer = platform::IdYes;
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    // The base class still records the request, so the texts can be checked; only its return value
    // is replaced.
    RecordingHost::ShowMessage(Request);
    return answer;
  }
};

// A fresh store, the notes windows installed and a figure in front to show them.
class NotesOnFigure : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setEngineHost(&host);
    setNotesWindows(&windows);
    figure = std::make_unique<figure::frmFigure>();
    figure->show();
    figure->activateWindow();
    // The tests check real keyboard focus, which needs an active window. If the figure does not
    // become active, the ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get()));
  }
  // States are closed from the highest index down, counting from 1. The short wait lets pending
  // events run while the figure still exists, and the windows are unregistered before the member
  // they point to is destroyed.
  void TearDown() override {
    while (figure->StateCount() > 0) figure->CloseStateByIndex(figure->StateCount(), true, false);
    QTest::qWait(20);
    figure.reset();
    setNotesWindows(nullptr);
  }

  template <typename Window>
  Window* stateWindow(const char* Code) const {
    // An index of 0 means that the state is not loaded. The result is also null if the state shows
    // a window of another class, so one ASSERT on it covers both.
    const int i = figure->GetStateIndex(QString::fromLatin1(Code));
    return i > 0 ? qobject_cast<Window*>(figure->State(i).BubbleForm.data()) : nullptr;
  }

  // Appends the note in memory only: nothing is saved and no flag is set, so a later change comes
  // from the editor.
  CNotePtr storedNote(const QString& Text) {
    const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
    auto n = std::make_shared<CNote>();
    n->Text = Text;
    c->Notes.append(n);
    return n;
  }

  // Members are destroyed from the bottom up, so the store outlives the host, the windows and the
  // figure that use it.
  notestest::FreshStore store;
  AnsweringHost host;
  NotesUiWindows windows;
  std::unique_ptr<figure::frmFigure> figure;
};

}  // namespace

TEST_F(NotesOnFigure, TheEditorTakesTheKeyboardInTheNoteTextWithItSelected) {
  ASSERT_TRUE(NewNoteOrLink(false, false));
  frmNote* editor = stateWindow<frmNote>("Note");
  ASSERT_TRUE(editor);
  auto* text = findControl<QPlainTextEdit>(editor, "txtNotes");
  ASSERT_TRUE(text);
  // The window system hands over activation and focus some time after the window opens, so the
  // test waits for both instead of checking once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isActiveWindow() && text->hasFocus(); }));
  EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("Neue Notiz"));
  // The keys go to whatever widget has the focus, not to the text field by name. As the default
  // text is selected, the first key replaces it.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Milch kaufen"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Milch kaufen"));
  EXPECT_TRUE(findControl<ctlOBCombo>(editor, "txtLink")->Text().isEmpty());
}

TEST_F(NotesOnFigure, TheCategoryManagerKeepsTheBrowserBelow) {
  ASSERT_TRUE(ShowNotes(QStringLiteral("_Default")));
  ASSERT_TRUE(stateWindow<frmNotes>("Notes"));
  ShowNotesCategories();
  frmNotesCategories2* manager = stateWindow<frmNotesCategories2>("NotesCategories");
  ASSERT_TRUE(manager);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Notes")));
  clickControl(manager, "cmdCancel");
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("NotesCategories")));
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Notes")));
  // The browser stays loaded the whole time, but it becomes visible again only after events have
  // run, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return frmNotes::Instance()->isVisible(); }));
}

// Minimizing a changed note asks whether to save it: the mini note shows what is stored.
TEST_F(NotesOnFigure, AMiniNoteShowsTheNoteAsStored) {
  struct Case {
    platform::MsgResult answer;
    const char* stored;
  };
  // Both rounds type the same words. With No the note and the mini note stay at "Milch"; with Yes
  // both show "Milch und Honig".
  for (const Case& c : {Case{platform::IdNo, "Milch"}, Case{platform::IdYes, "Milch und Honig"}}) {
    SCOPED_TRACE(c.answer);
    const CNotePtr note = storedNote(QStringLiteral("Milch"));
    ASSERT_TRUE(EditNote(note, false, false));
    frmNote* editor = stateWindow<frmNote>("Note");
    ASSERT_TRUE(editor);
    auto* text = findControl<QPlainTextEdit>(editor, "txtNotes");
    // Ctrl+End drops a selection and goes to the end, so the words are added to "Milch" instead of
    // replacing it.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral(" und Honig"));
    host.answer = c.answer;
    clickControl(editor, "btnMinimize");
    EXPECT_EQ(note->Text, QString::fromUtf8(c.stored));
    EXPECT_TRUE(figure->StateLoaded(QStringLiteral("MiniNote")));
    EXPECT_EQ(figure->MiniNoteText(), QString::fromUtf8(c.stored));
    while (figure->StateCount() > 0) figure->CloseStateByIndex(figure->StateCount(), true, false);
    // Lets the closed windows finish before the next round looks for a "Note" state again.
    QTest::qWait(20);
  }
}
