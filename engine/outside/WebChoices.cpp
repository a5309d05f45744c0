/*
 * Builds the lists from which the user picks a browser, search engine or encyclopedia, and stores
 * the pick in the registry. A list is built with the current value preselected; ChosenValue then
 * turns the field's text into the value for StoreWebSetting.
 */
#include "engine/outside/WebChoices.h"

#include "engine/outside/DesktopApps.h"
#include "engine/outside/WebActions.h"
#include "shell/modRegTools.h"

namespace engine {

namespace {

// The first match wins. A value that matches no entry goes into Text as typed, while "|" selects
// the first entry as a suggestion.
void preselect(WebChoiceList& list, const QString& current, bool byCaseOnly) {
  for (int i = 0; i < list.Items.size(); ++i) {
    const QString& data = list.Items[i].Data;
    if (byCaseOnly ? data.compare(current, Qt::CaseInsensitive) == 0 : data == current) {
      list.Selected = i + 1;
      return;
    }
  }
  if (current == u"|" && !list.Items.isEmpty()) list.Selected = 1;
  else list.Text = current;
}

}  // namespace

WebChoiceList BrowserChoices(const QString& Current) {
  WebChoiceList list;
  list.Items.append({QStringLiteral("Standardbrowser des Systems"), QStringLiteral("xdg-open"),
                     QStringLiteral("web-browser")});
  for (const DesktopApp& app : WebBrowserEntries()) list.Items.append({app.Name, app.File, app.Icon});
  list.Items.append({QStringLiteral("Keinen Browser verwenden"), QString(), QString()});
  // "" is the value of the last entry, which stands for no browser, so its 1-based position equals
  // the list size.
  if (Current.isEmpty()) {
    list.Selected = int(list.Items.size());
    return list;
  }
  preselect(list, Current, true);
  return list;
}

// The part after "|" is a replacement rule: " =_" turns "New York" into "New_York" for the
// encyclopedia address.
WebChoiceList TemplateChoices(WebSetting What, const QString& Current) {
  WebChoiceList list;
  if (What == WebSetting::SearchEngine)
    list.Items.append({QStringLiteral("Google (www.google.de)"), QStringLiteral("http://www.google.de/search?q=*| =+"), QString()});
  else if (What == WebSetting::WebEncyclopedia)
    list.Items.append({QStringLiteral("Wikipedia (de.wikipedia.org)"), QStringLiteral("http://de.wikipedia.org/wiki/*| =_"),
                       QString()});
  preselect(list, Current, true);
  return list;
}

QString ChosenValue(const WebChoiceList& Choices, const QString& Text) {
  for (const WebChoice& c : Choices.Items)
    if (c.Caption.compare(Text, Qt::CaseInsensitive) == 0) return c.Data;
  return Text;
}

void StoreWebSetting(WebSetting What, const QString& Value) {
  // Indexed by the number of the enum value, so the order here must follow WebSetting.
  static const char* names[] = {"BrowserPath", "SearchEngine", "WebEncyclopedia"};
  shell::SaveRegString(QString::fromLatin1(SettingsKey), QString::fromLatin1(names[int(What)]), Value);
}

}  // namespace engine
