// The daily help course in the welcome screen: the topics of "everyday.obs" (one a line),
// the first one not read yet, and the three entries of the help list.
#include <QFile>

#include "calendar_views/frmWelcome.h"
#include "figure/FigureSettings.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmHelpMenu.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"
#include "shell/modRegTools.h"

namespace calendar_views {

namespace {
const QString kEverydayKey = QStringLiteral("Software\\Calyra\\Orbelin\\HelpEveryday");
}  // namespace

void frmWelcome::LoadEverydayTopics() {
  Topics = shell::CStringStack();
  topicsRead_ = true;
  topicsLoaded_ = false;
  QFile file(platform::programFolder() + QStringLiteral("everyday.obs"));
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError) {
      for (QString line : platform::decodeTextFile(bytes).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.trimmed().isEmpty()) Topics.AddItem(line);
      }
      Topics.CloseStack();
      topicsLoaded_ = true;
      return;
    }
  }
  Topics = shell::CStringStack();
  Topics.AddItem(NoTopicsText());
}

int frmWelcome::GetFirstUnreadTopic() const {
  // The stand-in text of an unreadable course file is no topic: nothing to offer or mark.
  if (!topicsLoaded_) return 0;
  for (int n = 1; n <= Topics.Count(); ++n)
    if (shell::GetRegString(kEverydayKey, QString::number(n) + QStringLiteral("Topic")).isEmpty()) return n;
  return 0;
}

void frmWelcome::LoadHelpList() {
  // A window loaded without the help area has read no topics; its list stays as it is.
  if (!topicsRead_) return;
  CurrentTopic = GetFirstUnreadTopic();
  lstHelp->setUseTextPreview(true);
  lstHelp->Clear();
  // The list ends before the area's two buttons.
  const int width = btnHelpNext->x() - 6 - lstHelp->x();
  lstHelp->resize(width, std::max(lstHelp->height(), 20));
  lstHelp->setClosed(false);
  const auto add = [this](const QString& text, const QString& tag) {
    const int row = lstHelp->AddItem(text);
    lstHelp->setItemStringTag(row, tag);
  };
  add(QStringLiteral("Schnelleinführung in Calyra Orbelin"), QStringLiteral("intro"));
  if (CurrentTopic != 0)
    add(QStringLiteral("Täglich neues lernen:\r\n") + Topics.Item(CurrentTopic),
        QStringLiteral("KOB:everyday_") + QString::number(CurrentTopic));
  else if (!topicsLoaded_)
    add(QStringLiteral("Täglich neues lernen:\r\n") + NoTopicsText(), QStringLiteral("everyday_main"));
  else
    add(QStringLiteral("Täglich neues lernen - Lehrgang abgeschlossen!\r\nKlicken Sie hier für weitere Informationen"),
        QStringLiteral("everyday_end"));
  add(QStringLiteral("Hilfe - Kapitelübersicht"), QStringLiteral("helpmenu"));
  lstHelp->CalcSizes();
  lstHelp->resize(width, std::min(lstHelp->ListHeight(), 120));
  lstHelp->DrawList();
}

void frmWelcome::btnHelpNext_Click() {
  if (CurrentTopic != 0)
    shell::SaveRegString(kEverydayKey, QString::number(CurrentTopic) + QStringLiteral("Topic"), QStringLiteral("1"));
  LoadHelpList();
  if (isVisible()) {
    ArrangeWelcome();
    Form_Show(false);
  }
}

void frmWelcome::btnHelpClose_Click() {
  figure::Settings().WelcomeHelp = false;
  ShowHelpArea = false;
  hide();
  ArrangeWelcome();
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->ReloadCurrentState();
}

void frmWelcome::lstHelp_ItemClick(int Index) {
  const QString tag = lstHelp->ItemStringTag(Index);
  if (tag.isEmpty()) return;
  if (Index != 2) {
    lstHelp->setClosed(true);
    CloseWindow(false);
  }
  if (tag == u"helpmenu")
    figure::HelpMenu();
  else
    figure::ShowHelpTopic(tag);
}

}  // namespace calendar_views
