#pragma once
// What the selection windows of the web settings offer and store: the browsers of this
// desktop (entries handling http), the system's default browser and "no browser"; the
// built-in search engine and encyclopedia templates. The windows only show these lists.
#include <QList>
#include <QString>

#include "engine/outside/OutsideHost.h"

namespace engine {

struct WebChoice {
  QString Caption;
  QString Data;  // the value stored when the entry is chosen
  QString Icon;  // an icon name or file (browsers only)
};

struct WebChoiceList {
  QList<WebChoice> Items;
  int Selected = 0;  // 1-based; 0 = none, Text holds the current value as typed
  QString Text;
};

// The browser choice for the current value of BrowserPath ("|" = not chosen yet).
WebChoiceList BrowserChoices(const QString& Current);
// The search engine (SearchEngine) or encyclopedia (WebEncyclopedia) choice.
WebChoiceList TemplateChoices(WebSetting What, const QString& Current);

// The value for what the user leaves in the field: the data of the entry whose caption
// equals the text (case ignored), else the text as typed.
QString ChosenValue(const WebChoiceList& Choices, const QString& Text);
// Stores the setting (current user).
void StoreWebSetting(WebSetting What, const QString& Value);

}  // namespace engine
