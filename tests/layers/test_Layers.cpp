// Every #include of a folder of the program points down the layer order written in
// ARCHITECTURE.md (or stays within its own layer). The order is read from that file's
// "layers" block, so the document and the check cannot drift apart.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "TestSupport.h"

namespace {

struct Layer {
  QString path;  // "engine", "engine/ui"
  int rank = 0;
};

QList<Layer> readLayers(const QString& architectureFile) {
  QFile file(architectureFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<Layer> layers;
  bool inBlock = false;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1String("```"))) {
      if (inBlock) break;
      inBlock = line == QLatin1String("```layers");
      continue;
    }
    if (!inBlock || line.isEmpty()) continue;
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int rank = parts.value(0).toInt(&ok);
    if (!ok) continue;
    for (const QString& path : parts.mid(1)) layers.append({path, rank});
  }
  return layers;
}

// The layer a path in the tree belongs to: the longest listed folder that holds it.
const Layer* layerOf(const QList<Layer>& layers, const QString& path) {
  const Layer* best = nullptr;
  for (const Layer& l : layers)
    if (path.startsWith(l.path + u'/') && (!best || l.path.size() > best->path.size())) best = &l;
  return best;
}

// One include that goes against the order, as "file:line: includes x (layer a above b)".
QStringList wrongIncludes(const QString& root, const QList<Layer>& layers) {
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([A-Za-z_]+(?:/[A-Za-z_]+)*)/[^">]+[">])"));
  QStringList found;
  QSet<QString> tops;
  for (const Layer& l : layers) tops.insert(l.path.section(u'/', 0, 0));
  for (const QString& top : tops) {
  QDirIterator it(root + u'/' + top, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString relative = file.mid(root.size() + 1);
    const Layer* from = layerOf(layers, relative);
    if (!from) continue;  // tests, build folders and host tools are not layers
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) continue;
    int lineNo = 0;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(u'\n')) {
      ++lineNo;
      const QRegularExpressionMatch m = include.match(line);
      if (!m.hasMatch()) continue;
      QString target = m.captured(1) + u'/';
      if (target.startsWith(QLatin1String("cycalendar/"))) target = QStringLiteral("calendar_server/include/");
      const Layer* to = layerOf(layers, target + QStringLiteral("x"));
      if (!to || to->path == from->path) continue;
      if (to->rank < from->rank) continue;
      found << QStringLiteral("%1:%2: includes %3 (layer %4, rank %5) from layer %6 (rank %7)")
                   .arg(relative)
                   .arg(lineNo)
                   .arg(line.trimmed(), to->path)
                   .arg(to->rank)
                   .arg(from->path)
                   .arg(from->rank);
    }
  }
  }
  return found;
}

}  // namespace

TEST(Layers, IncludeDirection) {
  const QString root = testsupport::sourceDir();
  const QList<Layer> layers = readLayers(root + QStringLiteral("/ARCHITECTURE.md"));
  ASSERT_GE(layers.size(), 10) << "the layers block of ARCHITECTURE.md was not found";
  const QStringList wrong = wrongIncludes(root, layers);
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The check itself: an upward include and a sibling include are found, a downward one not.
TEST(Layers, CheckFindsUpwardAndSiblingIncludes) {
  const QString root = testsupport::sandboxDir() + QStringLiteral("/tree");
  const auto write = [&root](const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(root + u'/' + path).absolutePath());
    QFile f(root + u'/' + path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write(QStringLiteral("engine/Good.cpp"), "#include \"shell/modOrbelin.h\"\n#include <cycalendar/Calendar.h>\n");
  write(QStringLiteral("engine/Up.cpp"), "// x\n#include \"figure/frmFigure.h\"\n");
  write(QStringLiteral("tools/Sibling.cpp"), "#include \"notes/NotesStub.h\"\n");
  write(QStringLiteral("tools/ui/Down.cpp"), "#include \"tools/ToolsStub.h\"\n#include \"figure/frmFigure.h\"\n");
  const QList<Layer> layers = {{QStringLiteral("calendar_server"), 2}, {QStringLiteral("shell"), 3},
                               {QStringLiteral("engine"), 4},          {QStringLiteral("notes"), 5},
                               {QStringLiteral("tools"), 5},           {QStringLiteral("figure"), 9},
                               {QStringLiteral("tools/ui"), 11}};
  QStringList wrong = wrongIncludes(root, layers);
  wrong.sort();
  ASSERT_EQ(wrong.size(), 2) << wrong.join(u'\n').toStdString();
  EXPECT_TRUE(wrong[0].startsWith(QStringLiteral("engine/Up.cpp:2: includes #include \"figure/frmFigure.h\"")));
  EXPECT_TRUE(wrong[1].startsWith(QStringLiteral("tools/Sibling.cpp:1: includes")));
}
