// The help pages name the controls and menu entries as the windows show them: every name a
// page sets in bold is a text of a window whose help topic (its F1 page) is that page, each
// window opened as the program opens it (the window gallery's rows). A page that sets names
// in bold must belong to such a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

#include "Gallery.h"
#include "TestSupport.h"
#include "WindowTexts.h"
#include "figure/frmHelp.h"

namespace {

// The bold names of a help page, as plain text.
QStringList boldNames(const QString& html) {
  QStringList names;
  static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
  for (auto it = bold.globalMatch(html); it.hasNext();) {
    QTextDocument doc;
    doc.setHtml(it.next().captured(1));
    names << window_texts::Plain(doc.toPlainText());
  }
  return names;
}

}  // namespace

TEST(HelpPages, BoldNamesAreTextsOfTheirWindows) {
  gallery::GalleryProgram program;
  QHash<QString, QSet<QString>> textsByTopic;
  QHash<QString, QStringList> windowsByTopic;
  for (const gallery::GalleryWindow& row : gallery::AllWindows()) {
    program.Show(row, [&](QWidget* window) {
      QString topic;
      if (window->metaObject()->indexOfMethod("HelpTopic()") < 0 ||
          !QMetaObject::invokeMethod(window, "HelpTopic", Qt::DirectConnection, Q_RETURN_ARG(QString, topic)))
        return;
      topic = topic.toLower();

      textsByTopic[topic] += window_texts::TextsOf(window);
      windowsByTopic[topic] << row.Name;
    });
  }
  ASSERT_FALSE(textsByTopic.isEmpty());
  {
    // The help window is no figure state: the page it shows when a page is missing names its
    // own buttons.
    figure::frmHelp window;
    textsByTopic[QStringLiteral("error")] += window_texts::TextsOf(&window);
    windowsByTopic[QStringLiteral("error")] << QStringLiteral("frmHelp");
  }
  const QDir help(testsupport::sourceDir() + QStringLiteral("/data/help"));
  int checked = 0;
  for (const QString& file : help.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name)) {
    QFile f(help.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList names = boldNames(QString::fromUtf8(f.readAll()));
    if (names.isEmpty()) continue;
    const QString topic = QFileInfo(file).completeBaseName().toLower();
    const auto texts = textsByTopic.constFind(topic);
    if (texts == textsByTopic.constEnd()) {
      ADD_FAILURE() << file.toStdString() << " names controls in bold, but no window opens it with F1";
      continue;
    }
    for (const QString& name : names) {
      ++checked;
      EXPECT_TRUE(texts->contains(name)) << file.toStdString() << ": \"" << name.toStdString()
                                         << "\" is no text of " << windowsByTopic[topic].join(u' ').toStdString();
    }
  }
  EXPECT_GT(checked, 0);
}
