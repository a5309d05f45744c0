#pragma once
// Web search, encyclopedia lookup and opening web addresses ("websearch",
// "webencyclopediasearch", "browse"), and the three settings they rest on (current user,
// "Software\Calyra\Orbelin"): BrowserPath (a program name or file, or a desktop entry
// file; "" = no browser), SearchEngine and WebEncyclopedia (URL templates; "" = none).
// A missing value reads as "|": not chosen yet, so the selection window is opened.
//
// URL template: an address in which "*" stands for the search term, optionally followed
// by "|" and replacement rules "from=to" separated by "|", applied in order to the term.
#include <QString>

namespace engine {

// The finished address: the rules applied to the term, then the term put in at every
// "*". The term's own characters are percent-encoded, so the address decodes to exactly
// what was typed; what a rule puts in (such as "+" for a blank) stays as it is.
// An address longer than MaxWebAddressLength characters is not made: the result is then empty.
QString FillUrlTemplate(const QString& Template, const QString& Term);
constexpr qsizetype MaxWebAddressLength = 8192;

QString GetBrowserPath(bool ForceChoice);
QString GetSearchEngineUrl(bool ForceChoice);
QString GetWebEncyclopediaUrl(bool ForceChoice);

// The http or https address a typed web address means ("example.org" becomes
// "http://example.org"); "" for another scheme or no valid address.
QString WebAddressOf(const QString& Address);

// Opens a web address in the chosen browser. Only http and https addresses are opened.
bool OpenWebPage(const QString& Address, bool FromCommand, bool ShowErrors);
bool WebSearch(const QString& Term);
bool WebEncyclopediaSearch(const QString& Term);

// The registry key and value names of the settings.
inline constexpr const char* SettingsKey = "Software\\Calyra\\Orbelin";

}  // namespace engine
