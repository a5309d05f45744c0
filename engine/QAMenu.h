#pragma once
// The quick-access menu: the user's own list of favourite commands, each a text, a command
// sentence and an icon text. An entry with an empty text is a separator line; the command
// "%%IA%%" opens the input assistant instead of running a sentence.
//
// "QAMenu.obs": one entry per line, CR LF, the three fields joined by Tab (Text, Command,
// Icon; further Tabs belong to the icon). Blanks around a line and around each field are
// dropped on reading, empty lines skipped. The writer always writes both Tabs, so a
// separator is a line of two Tabs. The file is written whole and atomically; read from the
// user's data folder when present there, else from the program folder.
#include <QString>
#include <QVector>

namespace engine {

struct QAMenuItem {
  QString Text;
  QString Command;
  QString Icon;
};

inline constexpr const char* QAMenuFile = "QAMenu.obs";

// The list: entries 1..QAMenuCount() (element 0 is never used).
extern QVector<QAMenuItem> QAMenuItems;
int QAMenuCount();
// Room for the entries: the smallest multiple of 10 not below the count.
int QAMenuCapacity();
// Sets the number of entries; the storage follows in steps of 10, also when it shrinks.
void SetQAMenuCount(int n);

// Appends the entries of the file to the list; a file that cannot be read is reported in
// the figure's message bubble. False on such a failure.
bool LoadQAMenu();
// Writes the whole list to the file. A failed write keeps the old file and says so.
bool SaveQAMenu();
// Adds an entry: to the open quick-access menu editor when there is one (it reaches the
// list at the editor's OK), else to the list and the file.
void AddQAMenuItem(const QString& Command, const QString& Text, const QString& Icon);

// One line of the file as an entry (false for a line that is empty after trimming), and
// an entry as a line. Tab, CR and LF inside a field become a blank when stored, so an
// entry never shifts or splits on the next load.
bool ParseQAMenuLine(const QString& line, QAMenuItem& item);
QString QAMenuLine(const QAMenuItem& item);

// The open quick-access menu editor, as the window layer installs it. The quiet default
// has no editor.
class QAMenuEditorLink {
 public:
  virtual ~QAMenuEditorLink();
  // True while the editor window is open.
  virtual bool EditorOpen() { return false; }
  // Appends a row to the open editor and selects it.
  virtual void AddItem(const QString& Command, const QString& Text, const QString& Icon);
};
QAMenuEditorLink& qaMenuEditorLink();
// Installs the link; nullptr goes back to the quiet default. The caller keeps ownership.
void setQAMenuEditorLink(QAMenuEditorLink* link);

}  // namespace engine
