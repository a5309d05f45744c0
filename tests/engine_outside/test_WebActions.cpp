// Web search, encyclopedia and addresses: URL templates with their rules and the
// encoding of the typed term, the schemes "browse" accepts, the settings and their
// selection windows, and the browser getting exactly one address as its argument.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include "OutsideFixtures.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "engine/outside/OutsideHost.h"
#include "engine/outside/WebActions.h"
#include "shell/modRegTools.h"

using namespace engine;
using namespace outsidetest;

namespace {

const QString kKey = QString::fromLatin1(SettingsKey);

void setSetting(const char* name, const QString& value) { shell::SaveRegString(kKey, QString::fromLatin1(name), value); }

// Records the selection windows opened and stores what a user would choose there.
struct ChoosingHost : QuietOutsideHost {
  QStringList opened;
  QString choice;  // stored on OK; a null text = Cancel
  void ChooseWebSetting(WebSetting What, const QString& Current) override {
    opened << QString::number(int(What)) + u':' + Current;
    static const char* names[] = {"BrowserPath", "SearchEngine", "WebEncyclopedia"};
    if (!choice.isNull()) setSetting(names[int(What)], choice);
  }
};

struct HostGuard {
  ChoosingHost host;
  HostGuard() { setOutsideHost(&host); }
  ~HostGuard() { setOutsideHost(nullptr); }
};

}  // namespace

TEST(UrlTemplate, RulesAndEncoding) {
  const struct {
    const char *templ, *term, *address;
  } cases[] = {
      {"http://s.example/search?q=*| =+", "Wetter Berlin", "http://s.example/search?q=Wetter+Berlin"},
      {"http://s.example/search?q=*", "Wetter Berlin", "http://s.example/search?q=Wetter%20Berlin"},
      {"http://de.wiki.example/wiki/*| =_", "Grüße aus Köln", "http://de.wiki.example/wiki/Gr%C3%BC%C3%9Fe_aus_K%C3%B6ln"},
      // What the term brings of query syntax is encoded, so the query holds only the term.
      {"http://s.example/search?q=*| =+", "a&b=c #d *e", "http://s.example/search?q=a%26b%3Dc+%23d+%2Ae"},
      {"http://s.example/?q=*|+=%2B| =+", "1+1 2", "http://s.example/?q=1%2B1+2"},
      // Several rules in order, each on the result of the one before.
      {"x/*|a=b|b=c", "ab", "x/cc"},
      {"x/*&y=*", "t", "x/t&y=t"},           // two "*" get the term twice
      {"http://example.org/", "egal", "http://example.org/"},  // no "*": unchanged
      {"x/*|=z", "abc", "x/abc"},             // empty from-text: no change
      {"x/*|b", "abcb", "x/ac"},              // no "=": deletes its text
  };
  for (const auto& c : cases)
    EXPECT_EQ(FillUrlTemplate(QString::fromUtf8(c.templ), QString::fromUtf8(c.term)), QString::fromUtf8(c.address)) << c.templ;
}

TEST(UrlTemplate, AnAddressThatWouldGrowPastItsLimitIsNotMade) {
  // Forty rules that each double the text would make an address of terabytes.
  QString runaway = QStringLiteral("https://s.example/?q=*");
  for (int i = 0; i < 40; ++i) runaway += QStringLiteral("|a=aa");
  EXPECT_EQ(FillUrlTemplate(runaway, QStringLiteral("a")), QString());
  // A long term, or a term put in many times, is refused the same way; a fitting one is made.
  EXPECT_EQ(FillUrlTemplate(QStringLiteral("x/*"), QString(MaxWebAddressLength, u'b')), QString());
  EXPECT_EQ(FillUrlTemplate(QStringLiteral("x/") + QString(40, u'*'), QString(400, u'b')), QString());
  EXPECT_EQ(FillUrlTemplate(QStringLiteral("x/*|a=aa|a=aa"), QStringLiteral("a")).size(), 6);
}

// Whatever is typed, the query of the finished address decodes (form rules: "+" is a
// blank) to exactly the term, and nothing of it becomes a fragment or another parameter.
TEST(UrlTemplate, QueryDecodesToTheTypedTerm) {
  const char* terms[] = {"Wetter Berlin", "ä ö ü ß", "a&b=c", "#anker", "50% * 2", "$(id); `id` \"x\" 'y'", "zeile\nzwei", "+plus+"};
  for (const char* t : terms) {
    const QUrl url(FillUrlTemplate(QStringLiteral("https://s.example/search?q=*| =+"), QString::fromUtf8(t)));
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 1) << t;
    const QString encoded = query.queryItemValue(QStringLiteral("q"), QUrl::FullyEncoded).replace(u'+', u' ');
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toUtf8()), QString::fromUtf8(t));
    EXPECT_FALSE(url.hasFragment()) << t;
  }
}

TEST(Browse, OnlyWebAddressesAreOpened) {
  const struct {
    const char *typed, *address;
  } cases[] = {
      {"www.example.org", "http://www.example.org"},
      {"example.org/seite?x=1", "http://example.org/seite?x=1"},
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"HTTP://example.org", "http://example.org"},
      {"localhost:8080/x", "http://localhost:8080/x"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"mailto:anna@example.org", ""},
      {"-new-instance", ""},  // no host
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WebAddressOf(QString::fromUtf8(c.typed)), QString::fromUtf8(c.address)) << c.typed;

  ClearAnswer();
  EXPECT_FALSE(OpenWebPage(QStringLiteral("file:///etc/passwd"), true, false));
  EXPECT_TRUE(AnswerText.contains(QStringLiteral("ist keine Webadresse")));
}

TEST(Browse, BrowserGetsTheAddressAsOneArgument) {
  const QString record = sandbox() + QStringLiteral("/browser");
  setSetting("BrowserPath", makeRecorder(QStringLiteral("browser"), record));
  setSetting("SearchEngine", QStringLiteral("https://s.example/search?q=*| =+"));
  const QString marker = sandbox() + QStringLiteral("/pwned");
  const QString term = QStringLiteral("x\"; touch ") + marker + QStringLiteral(" $(touch ") + marker + QStringLiteral(")\n`id`");
  EXPECT_TRUE(WebSearch(term));
  const QStringList args = recorded(record);
  ASSERT_EQ(args.size(), 1);
  EXPECT_TRUE(args[0].startsWith(QStringLiteral("https://s.example/search?q=x%22%3B+touch+")));
  QThread::msleep(100);
  EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(Browse, NoBrowserOrOneThatDoesNotStart) {
  HostGuard g;
  setSetting("BrowserPath", QString());
  ClearAnswer();
  EXPECT_FALSE(OpenWebPage(QStringLiteral("example.org"), true, false));
  EXPECT_TRUE(g.host.opened.isEmpty());  // an empty browser is a choice: nothing is asked
  EXPECT_TRUE(AnswerText.startsWith(QStringLiteral("die Seite konnte nicht aufgerufen werden, da kein Browser gewählt wurde.\r\n\r\n")));

  setSetting("BrowserPath", sandbox() + QStringLiteral("/gibtesnicht"));
  EXPECT_FALSE(OpenWebPage(QStringLiteral("example.org"), true, false));
  EXPECT_EQ(AnswerText, QStringLiteral("die Seite konnte nicht aufgerufen werden, da der Browser nicht gestartet werden konnte."));
  EXPECT_TRUE(g.host.opened.isEmpty());
}

// First use: the selection window opens; a cancelled choice stores nothing, the search
// does nothing and succeeds, and the next search asks again.
TEST(WebSettings, NotChosenYetOpensTheSelection) {
  HostGuard g;
  EXPECT_TRUE(WebSearch(QStringLiteral("Wetter")));
  EXPECT_TRUE(WebEncyclopediaSearch(QStringLiteral("Photosynthese")));
  EXPECT_TRUE(WebSearch(QStringLiteral("Wetter")));
  EXPECT_EQ(g.host.opened, (QStringList{QStringLiteral("1:|"), QStringLiteral("2:|"), QStringLiteral("1:|")}));
  EXPECT_EQ(shell::GetRegString(kKey, QStringLiteral("SearchEngine"), QStringLiteral("fehlt")), QStringLiteral("fehlt"));

  // A forced choice shows the current value; what the window stores is read back.
  g.host.choice = QStringLiteral("http://s.example/?q=*");
  EXPECT_EQ(GetSearchEngineUrl(true), QStringLiteral("http://s.example/?q=*"));
  EXPECT_EQ(GetSearchEngineUrl(false), QStringLiteral("http://s.example/?q=*"));
  EXPECT_EQ(g.host.opened.last(), QStringLiteral("1:|"));
  EXPECT_EQ(g.host.opened.size(), 4);
}

// From the notes windows a browser that does not start leads to the question; yes and a
// working choice open the page, no ends without one.
TEST(Browse, ChoosingAnotherBrowserAfterAFailedStart) {
  struct YesHost : QuietEngineHost {
    platform::MsgResult answer = platform::IdYes;
    QStringList asked;
    platform::MsgResult ShowMessage(const MessageRequest& Request) override {
      asked << Request.Text;
      return Request.Buttons == platform::MbYesNo ? answer : platform::IdOk;
    }
  } engineSide;
  setEngineHost(&engineSide);
  HostGuard g;
  const QString record = sandbox() + QStringLiteral("/browser");
  g.host.choice = makeRecorder(QStringLiteral("browser"), record);
  setSetting("BrowserPath", sandbox() + QStringLiteral("/gibtesnicht"));
  EXPECT_TRUE(OpenWebPage(QStringLiteral("https://example.org/notiz"), false, true));
  EXPECT_EQ(recorded(record), QStringList{QStringLiteral("https://example.org/notiz")});
  ASSERT_EQ(engineSide.asked.size(), 1);
  EXPECT_TRUE(engineSide.asked[0].endsWith(
      QStringLiteral("der Browser konnte nicht gestartet werden. Möchten Sie einen anderen Browser auswählen?")));
  EXPECT_EQ(g.host.opened, QStringList{QStringLiteral("0:") + sandbox() + QStringLiteral("/gibtesnicht")});

  setSetting("BrowserPath", sandbox() + QStringLiteral("/gibtesnicht"));
  engineSide.answer = platform::IdNo;
  EXPECT_FALSE(OpenWebPage(QStringLiteral("https://example.org/notiz"), false, true));
  EXPECT_EQ(g.host.opened.size(), 1);
  setEngineHost(nullptr);
}
