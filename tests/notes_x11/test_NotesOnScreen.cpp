// The real program on an X display with a window manager: a typed note is filed in its
// category file once its follow-up bubble closes, and "notizen" opens the notes browser.
#include <QFile>

#include "notes/CNotesCategory.h"

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

class NotesOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    shell::DeleteRegEntry(mainKey(), QStringLiteral("Left"));
    startProgram(traceOfThisTest());
  }
};

}  // namespace

TEST_F(NotesOnScreen, ATypedNoteIsFiledAndTheBrowserShowsIt) {
  ASSERT_TRUE(openInput()) << traceText().toStdString();
  typeAndEnter(QStringLiteral("notiz Milch kaufen"));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNewNote")); })) << traceText().toStdString();
  // The next click closes the bubble, which files the note and saves its category.
  ASSERT_TRUE(openInput()) << traceText().toStdString();
  const QString file =
      qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/orbelin/Notes/_Default.knc");
  const auto filed = [&] {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const notes::CNotePtr& n : notes::DecodeNotes(f.readAll()))
      if (n->Text == QStringLiteral("Milch kaufen")) return true;
    return false;
  };
  ASSERT_TRUE(waitFor(10000, filed)) << traceText().toStdString();
  typeAndEnter(QStringLiteral("notizen"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state opened\tNotes")); })) << traceText().toStdString();
}
