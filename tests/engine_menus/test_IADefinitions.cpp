// The input assistant's definitions: listing the category files, reading actions (codes,
// indentation, comments), the worked example from choosing "Dokument bearbeiten" to
// "drucken", the grouping and operators of conditions, presets, list values (one that
// names itself again; presets and the automatic choice take values as the user's choice
// does), data-only fields, and a sixth field that finds no row.
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "engine/IADefinitions.h"

using namespace engine;
using namespace menustest;

namespace {

const char* const kDocuments =
    "Dokumente\r\n"
    "{\r\n"
    "title=Dokument bearbeiten\r\n"
    "code=DocEdit\r\n"
    "comment=Öffnet oder druckt eine Datei.%<NEWLINE%>Wählen Sie die Datei aus.\r\n"
    "%1name=Datei\r\n"
    "%1dlg=selectfile\r\n"
    "%1placeholder=Dateiname\r\n"
    "%2name=Vorgang\r\n"
    "%2list=öffnen|drucken\r\n"
    "%2noedit\r\n"
    "%2sel=1\r\n"
    "if (%2sel=1) {\r\n"
    "syntax=öffne %1\r\n"
    "}\r\n"
    "if (%2sel=2) {\r\n"
    "%3name=Kopien\r\n"
    "%3text=1\r\n"
    "syntax=drucke %1\r\n"
    "syntax=drucke %1 %3 mal\r\n"
    "}\r\n"
    "}\r\n";

IADefinitions chosen(const QString& text, int action = 1) {
  IADefinitions ia;
  int selected = -1;
  ia.Actions = IADefinitions::ParseActions(text, QString(), selected);
  ia.SelectedAction = action;
  ia.EvaluateAction(0);
  return ia;
}

QStringList labels(const IADefinitions& ia) {
  QStringList out;
  for (const IABox& b : ia.Boxes)
    if (b.Used) out << b.Label + u'[' + b.Text + u']';
  return out;
}

TEST(IADefinitions, WorkedExampleFromOpenToPrint) {
  IADefinitions ia = chosen(QString::fromUtf8(kDocuments));
  EXPECT_EQ(labels(ia), (QStringList{QStringLiteral("Datei:[]"), QStringLiteral("Vorgang:[öffnen]")}));
  EXPECT_EQ(ia.Lines, QStringList{QStringLiteral("öffne Dateiname")});
  EXPECT_EQ(ia.Description, QStringLiteral("Öffnet oder druckt eine Datei.\r\nWählen Sie die Datei aus."));
  EXPECT_TRUE(ia.DescriptionVisible);
  EXPECT_EQ(ia.RowDialog(0), IADialog::SelectFile);
  EXPECT_FALSE(ia.Boxes[1].Editable);

  ia.BoxTextChanged(0, QStringLiteral("brief.odt"));  // no condition tests field 1: lines only
  EXPECT_EQ(ia.Lines, QStringList{QStringLiteral("öffne brief.odt")});
  ia.BoxTextChanged(0, QString());
  ia.BoxTextChanged(1, QStringLiteral("drucken"));  // re-evaluated: the preset outside the blocks stays unused
  EXPECT_EQ(labels(ia), (QStringList{QStringLiteral("Datei:[]"), QStringLiteral("Vorgang:[drucken]"),
                                     QStringLiteral("Kopien:[1]")}));
  EXPECT_EQ(ia.Lines, (QStringList{QStringLiteral("drucke Dateiname"), QStringLiteral("drucke Dateiname 1 mal")}));

  // The chosen line survives a rebuild while its template is offered.
  ia.SelectLine(1);
  ia.BoxTextChanged(2, QStringLiteral("3"));
  EXPECT_EQ(ia.SelectedLineText(), QStringLiteral("drucke Dateiname 3 mal"));
  ia.BoxTextChanged(1, QStringLiteral("öffnen"));
  EXPECT_EQ(ia.SelectedLineText(), QStringLiteral("öffne Dateiname"));
}

TEST(IADefinitions, ConditionsGroupFromTheLeftAndCompare) {
  IADefinitions ia;
  // Fields 1..3 in rows 0..2 with the selection indices 1, 2 and 3.
  for (int f = 1; f <= 3; ++f) {
    IABox& b = ia.Boxes[size_t(f - 1)];
    b.Used = true;
    b.Entries = {{QStringLiteral("a"), {}, false}, {QStringLiteral("b"), {}, false}, {QStringLiteral("c"), {}, false}};
    b.setSelectedIndex(f);
    ia.FieldBox[size_t(f)] = f - 1;
    ia.BoxField[size_t(f - 1)] = f;
  }
  struct Case {
    const char* condition;
    bool expected;
  };
  const Case cases[] = {
      {"%2sel=2", true},        {"%2sel==2", true},      {"%2sel!=2", false},  {"%2sel>2", false},
      {"%2sel<2", false},       {"%2sel>=2", true},      {"%2sel<=2", true},   {"%2SEL= 2", true},
      {"%2 sel=2", false},      {"%2sel~2", false},      {"%4sel=0", false},   {"sel=2", false},
      {"%1sel=1 || %2sel=1 && %3sel=1", false},  // (a || b) && c
      {"%1sel=1 || (%2sel=1 && %3sel=1)", true},
      {"(%1sel=2 || %2sel=2) && %3sel=3", true},
      {"((%1sel=1))", true},
      {"%1sel=9 || %3sel=3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    int layer = 1, lastTrue = 1, firstNeeded = 0;
    EXPECT_EQ(ia.EvalIf(QString::fromUtf8(c.condition), layer, lastTrue, firstNeeded, 0), c.expected);
  }
  // A test inside a block whose enclosing block failed is false, and still marks its field.
  ia.FieldInCondition.fill(false);
  int layer = 3, lastTrue = 1, firstNeeded = 0;
  EXPECT_FALSE(ia.EvalIf(QStringLiteral("%1sel=1"), layer, lastTrue, firstNeeded, 0));
  EXPECT_TRUE(ia.FieldInCondition[1]);
}

TEST(IADefinitions, NestedBlocksListsAndDataFields) {
  const QString text = QString::fromUtf8(
      "Test\r\n{\r\n title=Aktion   \r\n"
      "  %1name=Ansicht?\r\n  %1list=Tag%t|Woche%w|leer%\r\n  %1noedit\r\n"
      "  %2name=Ebene\r\n  %2list=eins|zwei\r\n  %2sel=2\r\n"
      "  %4data=vier\r\n  %5placeholder=fünf\r\n"
      "  ' a comment\r\n"
      "  if (%2sel=2) {\r\n    if (%1sel=1) {\r\n      syntax=innen %4\r\n    }\r\n    syntax=mitte\r\n  }\r\n"
      "  if (%2sel=1) {\r\n    syntax=andere\r\n  }\r\n  syntax=%0 und %4 %5\r\n}\r\n");
  IADefinitions ia = chosen(text);
  EXPECT_EQ(ia.Actions[0].Title, QStringLiteral("Aktion   "));  // trailing blanks stay
  // The pick-only box without a choice gets its first entry, and with it the entry's value.
  // A field without a row gives its "data=" value; a placeholder only stands in for an
  // empty box, and %0 stays.
  EXPECT_EQ(labels(ia), (QStringList{QStringLiteral("Ansicht?[t]"), QStringLiteral("Ebene:[zwei]")}));
  EXPECT_EQ(ia.Lines, (QStringList{QStringLiteral("mitte"), QStringLiteral("%0 und vier ")}));
  ia.BoxTextChanged(0, QStringLiteral("Tag"));  // the entry's value goes into the box
  EXPECT_EQ(ia.Boxes[0].Text, QStringLiteral("t"));
  ia.BoxTextChanged(0, QStringLiteral("leer"));  // an entry written with an empty value
  EXPECT_EQ(ia.Boxes[0].Text, QString());
  ia.BoxTextChanged(1, QStringLiteral("eins"));
  EXPECT_EQ(ia.Lines, (QStringList{QStringLiteral("andere"), QStringLiteral("%0 und vier ")}));
}

TEST(IADefinitions, AValueNamingAnotherEntryIsTakenOnce) {
  IADefinitions ia = chosen(QStringLiteral("T\r\n{\r\ntitle=x\r\n%1name=A\r\n%1list=a%b|b%a\r\nsyntax=%1\r\n}\r\n"));
  ia.BoxTextChanged(0, QStringLiteral("a"));
  EXPECT_EQ(ia.Boxes[0].Text, QStringLiteral("b"));
  EXPECT_EQ(ia.Lines, QStringList{QStringLiteral("b")});
}

TEST(IADefinitions, PresetsAndTheAutomaticChoiceTakeTheEntryValue) {
  const QString text = QString::fromUtf8(
      "T\r\n"
      "{\r\ntitle=Auswahl\r\n%1name=Was\r\n%1list=die Uhr%uhr|die Stoppuhr%stoppuhr\r\n%1noedit\r\n%1sel=2\r\n"
      "syntax=%1\r\n}\r\n"
      "{\r\ntitle=Erste\r\n%1name=Was\r\n%1list=die Uhr%uhr|die Stoppuhr%stoppuhr\r\n%1noedit\r\n"
      "syntax=zeige %1\r\n}\r\n"
      "{\r\ntitle=Text\r\n%1name=Wann\r\n%1list=Ende der Woche%freitag\r\n%1text=Ende der Woche\r\n"
      "syntax=bis %1\r\n}\r\n");
  struct Case {
    int action;
    const char* box;
    const char* line;
  };
  const Case cases[] = {{1, "stoppuhr", "stoppuhr"}, {2, "uhr", "zeige uhr"}, {3, "freitag", "bis freitag"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    IADefinitions ia = chosen(text, c.action);
    EXPECT_EQ(ia.Boxes[0].Text, QString::fromUtf8(c.box));
    EXPECT_EQ(ia.Lines, QStringList{QString::fromUtf8(c.line)});
  }
}

TEST(IADefinitions, ASixthFieldFindsNoRow) {
  QString text = QStringLiteral("T\r\n{\r\ntitle=x\r\n");
  for (int f = 1; f <= 6; ++f) text += QStringLiteral("%%1name=F%1\r\n%%1text=v%1\r\n").arg(f);
  text += QStringLiteral("syntax=%1 %5 %6\r\n}\r\n");
  IADefinitions ia = chosen(text);
  EXPECT_EQ(ia.BoxCount, 4);
  EXPECT_EQ(ia.FieldBox[6], -1);
  EXPECT_FALSE(ia.DescriptionVisible);
  EXPECT_EQ(ia.Lines, QStringList{QStringLiteral("v1 v5 ")});
}

TEST(IADefinitions, CategoriesAndActionsAreFoundByNameAndCode) {
  const QString folder = freshProgramFolder(QStringLiteral("iag"));
  writeFile(folder + QStringLiteral("Open.iag"), "Dateien \r\n{\r\ntitle=Eins\r\ncode=A\r\n}\r\n{\r\ntitle=Zwei\r\ncode=FileFlds\r\n}\r\n");
  writeFile(folder + QStringLiteral("Web.iag"), "Internet\r\n{\r\ntitle=Suchen\r\n}\r\n");
  writeFile(folder + QStringLiteral("_aus.iag"), "Aus\r\n");
  writeFile(folder + QStringLiteral(".versteckt.iag"), "Versteckt\r\n");
  int selected = -1;
  QVector<IACategory> list = IADefinitions::ListCategories(folder, QStringLiteral("open"), selected);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].Title, QStringLiteral("Dateien "));  // line 1 as read
  EXPECT_EQ(selected, 0);
  IADefinitions::ListCategories(folder, QStringLiteral("Web"), selected);
  EXPECT_EQ(selected, 1);
  IADefinitions::ListCategories(folder, QString(), selected);
  EXPECT_EQ(selected, 0);

  IADefinitions ia;
  ia.InitCode = QStringLiteral(" fileflds ");
  EXPECT_EQ(ia.LoadActions(list[0].Path), 1);
  EXPECT_TRUE(ia.InitCode.isEmpty());  // forgotten after the first file
  EXPECT_EQ(ia.LoadActions(list[0].Path), 0);

  RecordingHost host;
  setEngineHost(&host);
  EXPECT_EQ(ia.LoadActions(folder + QStringLiteral("fehlt.iag")), -1);
  setEngineHost(nullptr);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].endsWith(QStringLiteral("fehlt.iag\r\nkonnte nicht geladen werden.")));
}

}  // namespace
