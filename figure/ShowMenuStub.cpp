/*
 * Answers a request for the menu with an information box offering only OK.
 */
#include "figure/ShowMenuStub.h"

#include "platform/MessageBox.h"

namespace figure {

void ShowMenu() {
  platform::messageBox(QStringLiteral("Das Menü der Figur ist noch nicht verfügbar."), QStringLiteral("Calyra Orbelin"),
                       platform::MbOk, platform::MbInformation);
}

}  // namespace figure
