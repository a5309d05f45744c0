/*
 * Turns search terms and typed addresses into web addresses and hands them to the user's chosen
 * browser. A search reads its template from the registry, fills it with FillUrlTemplate and passes
 * the result to OpenWebPage, where WebAddressOf checks it like any typed address. The settings
 * share one path, readSetting, which opens the selection window when nothing has been chosen yet.
 * Failures go to the answer, to a message or to both, depending on FromCommand and ShowErrors.
 */
#include "engine/outside/WebActions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <utility>
#include <vector>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "engine/outside/DesktopApps.h"
#include "engine/outside/Launcher.h"
#include "engine/outside/OutsideHost.h"
#include "platform/MessageBox.h"
#include "shell/modRegTools.h"

namespace engine {

namespace {

const QString kKey = QString::fromLatin1(SettingsKey);

// These names must match the ones StoreWebSetting writes, or a choice would never be found again.
QString valueName(WebSetting what) {
  switch (what) {
    case WebSetting::Browser: return QStringLiteral("BrowserPath");
    case WebSetting::SearchEngine: return QStringLiteral("SearchEngine");
    case WebSetting::WebEncyclopedia: return QStringLiteral("WebEncyclopedia");
  }
  return QString();
}

// The selection window's choice is read back from the registry, not returned by the call. If the
// value is still missing or "|" afterwards, the caller gets "", the same as for a deliberate
// "none". A stored "" differs from "|" and so does not open the window unless forceChoice is set.
QString readSetting(WebSetting what, bool forceChoice) {
  QString value = shell::GetRegString(kKey, valueName(what), QStringLiteral("|"));
  if (value == u"|" || forceChoice) {
    outsideHost().ChooseWebSetting(what, value);
    value = shell::GetRegString(kKey, valueName(what), QString());
  }
  if (value == u"|") value.clear();
  return value;
}

// One piece of the term: typed text (encoded later) or text a rule put in (kept).
struct Piece {
  QString text;
  bool typed;
};

// False (pieces then unchanged) when the term would grow past the longest address.
bool applyRule(std::vector<Piece>& pieces, const QString& from, const QString& to) {
  // Counted before anything is made: a rule that lengthens the text cannot run away.
  qsizetype length = 0;
  // Each match changes the length by the difference between the two texts: "a b c" with the rule "
  // =%20" gives 5 + 2 * (3 - 1) = 9.
  for (const Piece& p : pieces) length += p.text.size() + p.text.count(from) * (to.size() - from.size());
  if (length > MaxWebAddressLength) return false;
  std::vector<Piece> out;
  for (const Piece& p : pieces) {
    if (!p.typed) {
      // Text from an earlier rule can be changed by a later one, but stays marked as kept and is
      // not encoded.
      out.push_back({QString(p.text).replace(from, to), false});
      continue;
    }
    // Cuts typed text at each match: "a b" with " =+" becomes typed "a", kept "+", typed "b". An
    // empty replacement adds no piece, so the match just disappears. The caller must not pass an
    // empty from, which would match at the same place forever.
    qsizetype start = 0;
    for (qsizetype at = p.text.indexOf(from); at >= 0; at = p.text.indexOf(from, start)) {
      if (at > start) out.push_back({p.text.mid(start, at - start), true});
      if (!to.isEmpty()) out.push_back({to, false});
      start = at + from.size();
    }
    if (start < p.text.size()) out.push_back({p.text.mid(start), true});
  }
  pieces = std::move(out);
  return true;
}

// A desktop entry is launched through its file; other values, such as a plain program name, are
// started as a program with the address as the one argument.
bool startBrowser(const QString& browser, const QString& address) {
  if (browser.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive) && QFileInfo(browser).isFile())
    return LaunchDesktopEntry(browser, {address});
  return StartDetached(browser, {address});
}

const QString kNoBrowser = QStringLiteral("die Seite konnte nicht aufgerufen werden, da kein Browser gewählt wurde.");

}  // namespace

QString FillUrlTemplate(const QString& Template, const QString& Term) {
  const qsizetype bar = Template.indexOf(u'|');
  const QString address = bar < 0 ? Template : Template.left(bar);
  std::vector<Piece> pieces;
  if (!Term.isEmpty()) pieces.push_back({Term, true});
  if (bar >= 0) {
    for (const QString& rule : Template.mid(bar + 1).split(u'|')) {
      // Split at the first "=", so the replacement may itself contain "=" but the searched text
      // cannot. A rule without "=" deletes its text, and one with nothing before "=" is skipped.
      const qsizetype eq = rule.indexOf(u'=');
      const QString from = eq < 0 ? rule : rule.left(eq);
      const QString to = eq < 0 ? QString() : rule.mid(eq + 1);
      if (!from.isEmpty() && !applyRule(pieces, from, to)) return QString();
    }
  }
  QString term;
  for (const Piece& p : pieces) {
    term += p.typed ? QString::fromLatin1(QUrl::toPercentEncoding(p.text)) : p.text;
    // Checked again here because encoding lengthens the text: one "ä" becomes the six characters
    // "%C3%A4".
    if (term.size() > MaxWebAddressLength) return QString();
  }
  // Each "*" gives way to the whole term, which adds its length less one. For the example above
  // that is 31 + 1 * (7 - 1) = 37 characters, known before the string is built.
  const qsizetype stars = address.count(u'*');
  if (address.size() + stars * (term.size() - 1) > MaxWebAddressLength) return QString();
  return QString(address).replace(u'*', term);
}

QString GetBrowserPath(bool ForceChoice) { return readSetting(WebSetting::Browser, ForceChoice); }
QString GetSearchEngineUrl(bool ForceChoice) { return readSetting(WebSetting::SearchEngine, ForceChoice); }
QString GetWebEncyclopediaUrl(bool ForceChoice) { return readSetting(WebSetting::WebEncyclopedia, ForceChoice); }

QString WebAddressOf(const QString& Address) {
  QString text = Address.trimmed();
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const auto m = scheme.match(text);
  // "example.org:8080" and "localhost:8080" name a host and a port, not a scheme.
  const bool hasScheme = m.hasMatch() && !m.captured(1).contains(u'.') &&
                         !(text.size() > m.capturedLength() && text[m.capturedLength()].isDigit());
  if (hasScheme) {
    const QString s = m.captured(1).toLower();
    if (s != u"http" && s != u"https") return QString();
  } else {
    text = QStringLiteral("http://") + text;
  }
  const QUrl url(text, QUrl::TolerantMode);
  if (!url.isValid() || url.host().isEmpty()) return QString();
  return url.toString(QUrl::FullyEncoded);
}

// Returns true once a browser has been started. Without ShowErrors there is no question to the
// user, so the first failed start ends the attempt.
bool OpenWebPage(const QString& Address, bool FromCommand, bool ShowErrors) {
  const QString address = WebAddressOf(Address);
  if (address.isEmpty()) {
    const QString text = QStringLiteral("die Adresse \"") + Address +
                         QStringLiteral("\" ist keine Webadresse. Im Browser werden nur Adressen geöffnet, "
                                        "die mit http:// oder https:// beginnen.");
    if (FromCommand) SetAnswer(text, IconWarning);
    else if (ShowErrors)
      ShowApologyWarning(text);
    return false;
  }
  QString browser = GetBrowserPath(false);
  if (browser.isEmpty()) {
    const QString text = kNoBrowser +
                         QStringLiteral("\r\n\r\nKlicken Sie im Menü \"Einstellungen\" auf \"Interneteinstellungen\" und "
                                        "anschließend auf \"Browserauswahl\", um einen Browser auszuwählen.");
    if (ShowErrors) ShowApologyWarning(text);
    if (FromCommand) SetAnswer(text, IconWarning);
    return false;
  }
  // Repeats as long as the start fails, the user answers Yes and then picks a browser. The answer
  // starts as IdNone, so a silent call leaves after one round.
  for (;;) {
    if (startBrowser(browser, address)) {
      engineHost().StopInput();
      outsideHost().WebPageOpened();
      return true;
    }
    platform::MsgResult answer = platform::IdNone;
    if (ShowErrors)
      answer = engineHost().ShowMessage(
          {.Text = GetApology() +
                   QStringLiteral(
                       "der Browser konnte nicht gestartet werden. Möchten Sie einen anderen Browser auswählen?"),
           .Title = QStringLiteral("|"),
           .Icon = IconWarning,
           .Buttons = platform::MbYesNo,
           .Critical = true,
           .DontClosePreviousBubble = true});
    if (FromCommand)
      SetAnswer(QStringLiteral("die Seite konnte nicht aufgerufen werden, da der Browser nicht gestartet werden konnte."),
                IconWarning);
    if (answer != platform::IdYes) return false;
    // Forced, because the stored browser is the one that has just failed.
    browser = GetBrowserPath(true);
    if (browser.isEmpty()) return false;
  }
}

namespace {

bool searchWith(const QString& templ, const QString& term) {
  // An empty template means that no service is wanted: nothing is opened, and this does not count
  // as a failure.
  if (templ.isEmpty()) return true;
  const QString address = FillUrlTemplate(templ, term);
  if (address.isEmpty()) {
    SetAnswer(QStringLiteral("die Suchadresse würde länger als ") + QString::number(MaxWebAddressLength) +
                  QStringLiteral(" Zeichen. Bitte kürzen Sie den Suchbegriff oder prüfen Sie die Vorlage der "
                                 "Suchadresse in den Interneteinstellungen."),
              IconWarning);
    return false;
  }
  // Errors go into the answer and not into a message, which also rules out the question about
  // another browser.
  return OpenWebPage(address, true, false);
}

}  // namespace

bool WebSearch(const QString& Term) { return searchWith(GetSearchEngineUrl(false), Term); }

bool WebEncyclopediaSearch(const QString& Term) { return searchWith(GetWebEncyclopediaUrl(false), Term); }

}  // namespace engine
