// What the selection windows offer: the browsers of this desktop with the system's
// default and "no browser", the built-in templates, the preselection of the current
// value and what OK stores for a chosen entry or a typed text.
#include <gtest/gtest.h>

#include "OutsideFixtures.h"
#include "engine/outside/WebActions.h"
#include "engine/outside/WebChoices.h"
#include "shell/modRegTools.h"

using namespace engine;
using namespace outsidetest;

namespace {

// Checks the lists behind the browser, search engine and encyclopedia settings by comparing
// captions, stored data and preselection. Selected counts from 1, with 0 meaning that no entry
// matches and Text carries the value instead. A list built from the current value goes on to
// ChosenValue, which turns a caption or typed text back into the value to store; StoreWebSetting
// and the getters then close the circle.
QStringList captions(const WebChoiceList& l) {
  QStringList out;
  for (const WebChoice& c : l.Items) out << c.Caption;
  return out;
}

}  // namespace

TEST(WebChoices, BrowsersOfThisDesktop) {
  isolateDesktop();
  writeEntry(QStringLiteral("fuchs.desktop"), "Name=Fuchs\nExec=/bin/true %u\nMimeType=x-scheme-handler/http;text/html;\n");
  // Declares neither the http scheme nor text/html, so this entry must be missing from the
  // captions below.
  writeEntry(QStringLiteral("editor.desktop"), "Name=Editor\nExec=/bin/true %f\nMimeType=text/plain;\n");
  const QString fuchs = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/fuchs.desktop");

  WebChoiceList l = BrowserChoices(QStringLiteral("|"));
  EXPECT_EQ(captions(l), (QStringList{QStringLiteral("Standardbrowser des Systems"), QStringLiteral("Fuchs"),
                                      QStringLiteral("Keinen Browser verwenden")}));
  // The value of a browser entry is the path of its desktop file, not its Exec command.
  EXPECT_EQ(l.Items[1].Data, fuchs);
  EXPECT_EQ(l.Selected, 1);
  // An empty value is a choice of its own, the third entry, while "|" stands for the system's
  // default.
  EXPECT_EQ(BrowserChoices(QString()).Selected, 3);           // no browser
  EXPECT_EQ(BrowserChoices(fuchs.toUpper()).Selected, 2);      // other case
  l = BrowserChoices(QStringLiteral("/opt/mein/browser"));
  EXPECT_EQ(l.Selected, 0);
  EXPECT_EQ(l.Text, QStringLiteral("/opt/mein/browser"));

  // OK stores the entry's program, or what was typed.
  EXPECT_EQ(ChosenValue(l, QStringLiteral("keinen browser verwenden")), QString());
  EXPECT_EQ(ChosenValue(l, QStringLiteral("Fuchs")), fuchs);
  EXPECT_EQ(ChosenValue(l, QStringLiteral("/opt/mein/browser")), QStringLiteral("/opt/mein/browser"));
  StoreWebSetting(WebSetting::Browser, QString());
  EXPECT_EQ(GetBrowserPath(false), QString());
}

TEST(WebChoices, SearchEngineAndEncyclopedia) {
  WebChoiceList s = TemplateChoices(WebSetting::SearchEngine, QStringLiteral("|"));
  ASSERT_EQ(s.Items.size(), 1);
  EXPECT_EQ(s.Items[0].Data, QStringLiteral("http://www.google.de/search?q=*| =+"));
  EXPECT_EQ(s.Selected, 1);
  // Templates match without regard to case, so the built-in entry is preselected instead of being
  // treated as typed text.
  EXPECT_EQ(TemplateChoices(WebSetting::SearchEngine, QStringLiteral("HTTP://WWW.GOOGLE.DE/search?q=*| =+")).Selected, 1);
  s = TemplateChoices(WebSetting::SearchEngine, QStringLiteral("https://s.example/?q=*"));
  EXPECT_EQ(s.Selected, 0);
  EXPECT_EQ(s.Text, QStringLiteral("https://s.example/?q=*"));
  EXPECT_EQ(ChosenValue(s, s.Text), QStringLiteral("https://s.example/?q=*"));

  const WebChoiceList w = TemplateChoices(WebSetting::WebEncyclopedia, QStringLiteral("|"));
  EXPECT_EQ(w.Items[0].Data, QStringLiteral("http://de.wikipedia.org/wiki/*| =_"));
  // The text replaces the star, and the pair after the bar turns its space into an underscore.
  EXPECT_EQ(FillUrlTemplate(w.Items[0].Data, QStringLiteral("Schwarzes Loch")),
            QStringLiteral("http://de.wikipedia.org/wiki/Schwarzes_Loch"));
  StoreWebSetting(WebSetting::WebEncyclopedia, w.Items[0].Data);
  EXPECT_EQ(GetWebEncyclopediaUrl(false), w.Items[0].Data);
}
