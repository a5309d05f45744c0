// A window or control keeps its controls and state to itself: no header of the window layers
// declares a data member in the public part of a QObject class. What other code needs of a
// window is a named method; tests find its controls by their names.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

#include "TestSupport.h"

namespace {

// The folders that hold windows and controls.
const QStringList& windowFolders() {
  static const QStringList folders = {
      QStringLiteral("platform/ui"), QStringLiteral("shell/ui"),   QStringLiteral("controls"),
      QStringLiteral("figure"),      QStringLiteral("engine/ui"),  QStringLiteral("calendar_commands/ui"),
      QStringLiteral("notes/ui"),    QStringLiteral("tools/ui"),   QStringLiteral("calendar_views")};
  return folders;
}

// One class being read: where its body starts, which part a line stands in, whether it is a
// QObject, and the public data members found so far.
struct OpenClass {
  QString name;
  int depth = 0;
  bool isPublic = false;
  bool isQObject = false;
  QStringList members;
};

QString withoutComment(const QString& line) {
  const int at = line.indexOf(QLatin1String("//"));
  return (at < 0 ? line : line.left(at)).trimmed();
}

// A line of a class body that declares a data member (not a function, type, alias or macro).
bool declaresDataMember(const QString& line) {
  static const QRegularExpression notData(QStringLiteral(
      R"(^(using|typedef|friend|static|enum|Q_\w+|signals|template|explicit|virtual|constexpr|return|~)\b)"));
  static const QRegularExpression initializer(QStringLiteral(R"(\s*(=|\{).*$)"));
  if (!line.endsWith(u';') || line.startsWith(u'}') || notData.match(line).hasMatch()) return false;
  static const QRegularExpression templateArguments(QStringLiteral(R"(<[^<>]*>)"));
  QString declaration = line;
  declaration.remove(initializer);
  while (declaration.contains(templateArguments)) declaration.remove(templateArguments);
  // A line with a closing bracket only ends a declaration begun on a line above.
  return !declaration.contains(u'(') && !declaration.contains(u')') && !declaration.isEmpty();
}

// "file:line: Class::member" for every public data member of a QObject class in the header text.
QStringList publicMembers(const QString& file, const QString& text) {
  static const QRegularExpression classHead(QStringLiteral(R"(^class\s+(\w+)[^;]*\{)"));
  static const QRegularExpression access(QStringLiteral(R"(^(public|private|protected)(\s+(slots|Q_SLOTS))?\s*:)"));
  QStringList found;
  std::vector<OpenClass> open;
  int depth = 0;
  int lineNo = 0;
  bool continuing = false;  // the line goes on a declaration begun above (a parameter list)
  for (const QString& raw : text.split(u'\n')) {
    ++lineNo;
    const QString line = withoutComment(raw);
    const bool continuation = continuing;
    if (!line.isEmpty() && !line.startsWith(u'#'))
      continuing = !(line.endsWith(u';') || line.endsWith(u'{') || line.endsWith(u'}') || line.endsWith(u':'));
    const QRegularExpressionMatch head = classHead.match(line);
    if (head.hasMatch()) {
      open.push_back({head.captured(1), depth, false, false, {}});
    } else if (!open.empty() && depth == open.back().depth + 1) {
      OpenClass& c = open.back();
      const QRegularExpressionMatch a = access.match(line);
      if (a.hasMatch()) {
        c.isPublic = a.captured(1) == QLatin1String("public");
      } else if (line.startsWith(QLatin1String("Q_OBJECT"))) {
        c.isQObject = true;
      } else if (c.isPublic && !continuation && declaresDataMember(line)) {
        c.members << QStringLiteral("%1:%2: %3 :: %4").arg(file).arg(lineNo).arg(c.name, line);
      }
    }
    depth += line.count(u'{') - line.count(u'}');
    while (!open.empty() && depth <= open.back().depth) {
      if (open.back().isQObject) found << open.back().members;
      open.pop_back();
    }
  }
  return found;
}

QStringList publicMembersInTree(const QString& root) {
  QStringList found;
  for (const QString& folder : windowFolders()) {
    QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile header(path);
      if (!header.open(QIODevice::ReadOnly)) continue;
      found << publicMembers(path.mid(root.size() + 1), QString::fromUtf8(header.readAll()));
    }
  }
  return found;
}

}  // namespace

TEST(WindowMembers, NoWindowOrControlHasPublicData) {
  const QStringList found = publicMembersInTree(testsupport::sourceDir());
  EXPECT_TRUE(found.isEmpty()) << found.size() << " public data members:\n"
                               << found.join(u'\n').toStdString();
}

// The check itself: public fields of a QObject class are found, at any nesting of namespaces;
// methods, signals, private fields and plain value structs are not.
TEST(WindowMembers, CheckFindsPublicFieldsOnly) {
  const QString header = QStringLiteral(
      "namespace x {\n"
      "struct Row {\n  int a = 0;\n};\n"
      "class frmDemo : public QWidget {\n"
      "  Q_OBJECT\n"
      "  Q_PROPERTY(int Index READ Index)\n"
      " public:\n"
      "  explicit frmDemo(QWidget* parent = nullptr);\n"
      "  int Index() const { return index_; }\n"
      "  static QString Title() { return {}; }\n"
      "  QLabel* lblName;\n"
      "  std::function<void(int)> onPick = {};\n"
      "  static frmDemo* Open(int Index,\n"
      "                       QWidget* Owner);\n"
      "  void Fill(int Item,\n"
      "            bool Redraw = true);\n"
      "  struct Inner {\n    int b;\n  };\n"
      " signals:\n"
      "  void Changed(int value);\n"
      " private:\n"
      "  int index_ = 0;\n"
      "};\n"
      "}\n");
  const QStringList found = publicMembers(QStringLiteral("demo.h"), header);
  ASSERT_EQ(found.size(), 2) << found.join(u'\n').toStdString();
  EXPECT_TRUE(found[0].startsWith(QStringLiteral("demo.h:12: frmDemo :: QLabel* lblName;")));
  EXPECT_TRUE(found[1].contains(QStringLiteral("onPick")));
}
