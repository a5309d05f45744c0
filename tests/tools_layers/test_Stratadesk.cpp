// Desktop layers against a fake desktop of 1024 × 768 pixels (cy = 768, a layer slot is
// 1536 pixels high): the layer of a position, switching with the windows' positions before
// and after, the windows that never move, gathering, the "layer" action, the watch on the
// front window, the prompt's answers and typed layer numbers.
#include <gtest/gtest.h>

#include "FakeLayerDesktop.h"
#include "TestSupport.h"
#include "engine/AlternativesList.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/Interpreter.h"
#include "engine/outside/OutsideActions.h"
#include "platform/Paths.h"
#include "tools/ToolsActions.h"
#include "tools/modStratadesk.h"

using namespace tools;

namespace {

class Stratadesk : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentLayer() = 1;
    LastLayerCheckWnd() = 0;
    engine::ClearAnswer();
  }
  FakeLayerDesktop desktop;
  RecordingLayerHost host;
  AnsweringEngineHost engineHost;
};

}  // namespace

TEST_F(Stratadesk, LayerOfAPosition) {
  struct Row {
    int top;
    bool minimized;
    int layer;
  } rows[] = {
      {100, false, 0},  {767, false, 0},  {768, false, 1},  {3172, false, 2}, {-700, false, 0},
      {-768, false, 0}, {-800, false, -1}, {100, true, -1}, {7000, false, 5},
  };
  for (const Row& r : rows) {
    LayerWindow w{1, QRect(0, r.top, 10, 10), r.minimized, false};
    EXPECT_EQ(GetWindowLayer(w, 768), r.layer) << r.top;
  }
  for (int layer : {-1, 0, 5}) EXPECT_FALSE(IsParkingLayer(layer)) << layer;
  for (int layer : {1, 4}) EXPECT_TRUE(IsParkingLayer(layer)) << layer;
}

TEST_F(Stratadesk, SwitchingParksTheVisibleWindowsAndBringsBackTheNewLayer) {
  const LayerWindowId visible = desktop.add(100);
  const LayerWindowId inThree = desktop.add(100 + 6 * 768);
  const LayerWindowId inTwo = desktop.add(100 + 4 * 768);
  const LayerWindowId dock = desktop.add(740, QStringLiteral("Leiste"), true);
  const LayerWindowId minimized = desktop.add(100, QStringLiteral("klein"), false, true);
  const LayerWindowId farAway = desktop.add(9 * 1536);  // placed there by another program

  ASSERT_TRUE(ChangeLayer(3, true));
  EXPECT_EQ(CurrentLayer(), 3);
  EXPECT_EQ(desktop.top(visible), 100 + 2 * 768);  // into layer 1's slot
  EXPECT_EQ(desktop.top(inThree), 100);
  EXPECT_EQ(desktop.top(inTwo), 100 + 4 * 768);
  EXPECT_EQ(desktop.top(dock), 740);
  EXPECT_EQ(desktop.top(minimized), 100);
  EXPECT_EQ(desktop.top(farAway), 9 * 1536);
  EXPECT_EQ(host.calls, (QStringList{"begin 1", "tray", "end 1"}));
  // The old picture slides out to the left in 15 steps.
  ASSERT_EQ(host.slide.size(), 15);
  EXPECT_EQ(host.slide.first(), -68);
  EXPECT_EQ(host.slide.last(), -68 * 15);

  // Back from 3 to 1 without the slide (a drag onto a layer bubble).
  host.calls.clear();
  host.slide.clear();
  ASSERT_TRUE(ChangeLayer(1, false));
  EXPECT_EQ(desktop.top(visible), 100);
  EXPECT_EQ(desktop.top(inThree), 100 + 6 * 768);
  EXPECT_TRUE(host.slide.isEmpty());
  EXPECT_EQ(host.calls, (QStringList{"begin 0", "tray", "end 0"}));

  // The current layer changes nothing at all; only layers 1 to 4 exist.
  host.calls.clear();
  const int moves = desktop.moves;
  EXPECT_TRUE(ChangeLayer(1, true));
  EXPECT_FALSE(ChangeLayer(0, true));
  EXPECT_FALSE(ChangeLayer(5, true));
  EXPECT_EQ(desktop.moves, moves);
  EXPECT_TRUE(host.calls.isEmpty());
  EXPECT_EQ(CurrentLayer(), 1);
}

TEST_F(Stratadesk, SlideGoesRightWhenTheNewLayerIsLower) {
  CurrentLayer() = 4;
  ASSERT_TRUE(ChangeLayer(2, true));
  ASSERT_EQ(host.slide.size(), 15);
  EXPECT_EQ(host.slide.last(), 68 * 15);
}

TEST_F(Stratadesk, ASecondChangeWhileOneRunsIsIgnored) {
  const LayerWindowId visible = desktop.add(100);
  const LayerWindowId inTwo = desktop.add(100 + 2 * 1536);
  bool inner = true;
  host.duringSwitch = [&inner] { inner = ChangeLayer(4, false); };
  ASSERT_TRUE(ChangeLayer(2, true));
  EXPECT_FALSE(inner);
  EXPECT_EQ(CurrentLayer(), 2);
  EXPECT_EQ(desktop.top(visible), 100 + 1536);
  EXPECT_EQ(desktop.top(inTwo), 100);
  EXPECT_FALSE(LayerChangeRunning());
}

TEST_F(Stratadesk, GatheringBringsEveryParkedWindowBack) {
  const LayerWindowId visible = desktop.add(100);
  const LayerWindowId inTwo = desktop.add(200 + 2 * 1536);
  const LayerWindowId inFour = desktop.add(-300 + 4 * 1536);
  const LayerWindowId parkedMinimized = desktop.add(50 + 1536, QStringLiteral("klein"), false, true);
  const LayerWindowId farAway = desktop.add(9 * 1536);
  CurrentLayer() = 3;
  GatherAllLayers();
  EXPECT_EQ(desktop.top(visible), 100);
  EXPECT_EQ(desktop.top(inTwo), 200);
  EXPECT_EQ(desktop.top(inFour), -300);
  EXPECT_EQ(desktop.top(parkedMinimized), 50);
  EXPECT_EQ(desktop.top(farAway), 9 * 1536);
  EXPECT_EQ(CurrentLayer(), 3);
  // A second run finds nothing left to move.
  const int moves = desktop.moves;
  GatherAllLayers();
  EXPECT_EQ(desktop.moves, moves);
}

TEST_F(Stratadesk, WhereLayersCannotWorkNothingMovesAndTheSettingStays) {
  const LayerWindowId parked = desktop.add(100 + 1536);
  for (int variant = 0; variant < 2; ++variant) {
    if (variant == 0) {
      desktop.reason = QStringLiteral("in dieser Sitzung können keine Bildschirmebenen verwendet werden.");
    } else {
      desktop.reason.clear();
      desktop.screen = QSize(4000, 3700);  // nine screen heights exceed X's 16-bit coordinates
    }
    SCOPED_TRACE(variant);
    EXPECT_FALSE(LayersAvailable());
    host.enabled = false;
    EXPECT_FALSE(SetStratadeskEnabled(true));
    EXPECT_FALSE(host.enabled);
    ASSERT_EQ(engineHost.asked.size(), variant + 1);
    EXPECT_TRUE(engineHost.asked.last().endsWith(LayersUnavailableReason()));

    host.enabled = true;
    engine::ClearAnswer();
    EXPECT_FALSE(SwitchLayer(QStringLiteral("2")));
    EXPECT_EQ(engine::AnswerText, LayersUnavailableReason());
    EXPECT_EQ(engine::AnswerIcon, engine::IconWarning);
    EXPECT_FALSE(ChangeLayer(2, true));
    GatherAllLayers();
    EXPECT_EQ(CurrentLayer(), 1);
    EXPECT_EQ(desktop.moves, 0);
  }
  EXPECT_EQ(desktop.top(parked), 100 + 1536);
}

TEST_F(Stratadesk, TheLayerAction) {
  // Only 1 to 4, read as German numbers.
  for (const char* bad : {"0", "5", "zwei", ""}) {
    engine::ClearAnswer();
    EXPECT_FALSE(SwitchLayer(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(engine::AnswerText,
              "die gewählte Bildschirmebene ist ungültig. Nur Ebenen von 1 bis 4 sind gültig.")
        << bad;
  }
  EXPECT_EQ(CurrentLayer(), 1);
  EXPECT_TRUE(SwitchLayer(QStringLiteral("4")));
  EXPECT_EQ(CurrentLayer(), 4);
  EXPECT_EQ(host.calls.last(), "film");
  EXPECT_TRUE(engineHost.asked.isEmpty());

  // Layers off: "no" leaves everything as it is and still succeeds.
  host.enabled = false;
  host.calls.clear();
  engineHost.answer = platform::IdNo;
  EXPECT_TRUE(SwitchLayer(QStringLiteral("2")));
  ASSERT_EQ(engineHost.asked.size(), 1);
  EXPECT_TRUE(engineHost.asked[0].startsWith("Die Unterstützung mehrerer Bildschirmebenen ist derzeit deaktiviert."));
  EXPECT_EQ(CurrentLayer(), 4);
  EXPECT_TRUE(host.calls.isEmpty());
  // "yes" switches layers on and the layer in the same action.
  engineHost.answer = platform::IdYes;
  EXPECT_TRUE(SwitchLayer(QStringLiteral("2")));
  EXPECT_TRUE(host.enabled);
  EXPECT_EQ(CurrentLayer(), 2);
  EXPECT_EQ(host.calls.first(), "apply 1");
}

TEST_F(Stratadesk, SwitchingOffGathersTheParkedWindows) {
  const LayerWindowId parked = desktop.add(100 + 3 * 1536);
  EXPECT_TRUE(SetStratadeskEnabled(false));
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(desktop.top(parked), 100);
}

TEST_F(Stratadesk, TheWatchOnTheFrontWindow) {
  const LayerWindowId visible = desktop.add(100);
  const LayerWindowId parked = desktop.add(100 + 2 * 1536, QStringLiteral("Rechner"));
  const LayerWindowId untitled = desktop.add(100 + 2 * 1536, QString());
  const LayerWindowId minimized = desktop.add(100, QStringLiteral("klein"), false, true);

  // A parked window that stays in front for 0.1 s brings the prompt; the watch stays off.
  desktop.foreground = parked;
  CheckForegroundLayer();
  EXPECT_EQ(host.calls, (QStringList{"check 0"}));
  runEventsFor(150);
  EXPECT_EQ(host.calls.last(), QStringLiteral("prompt %1 2 Rechner").arg(parked));
  // The same window is not examined again while it keeps the front.
  host.calls.clear();
  CheckForegroundLayer();
  runEventsFor(150);
  EXPECT_TRUE(host.calls.isEmpty());

  // A window that only flashes to the front is left alone.
  LastLayerCheckWnd() = 0;
  CheckForegroundLayer();
  desktop.foreground = visible;
  runEventsFor(150);
  EXPECT_EQ(host.calls, (QStringList{"check 0", "check 1"}));

  // A parked window without a title never brings the prompt.
  host.calls.clear();
  desktop.foreground = untitled;
  CheckForegroundLayer();
  runEventsFor(150);
  EXPECT_EQ(host.calls, (QStringList{"check 0", "check 1"}));

  // A minimised window in front makes the watch forget the window examined last.
  desktop.foreground = minimized;
  CheckForegroundLayer();
  EXPECT_EQ(LastLayerCheckWnd(), 0u);

  // Nothing is watched while layers are off.
  host.calls.clear();
  host.enabled = false;
  desktop.foreground = parked;
  CheckForegroundLayer();
  runEventsFor(150);
  EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Stratadesk, ThePromptsAnswers) {
  const LayerWindowId parked = desktop.add(100 + 2 * 1536);
  const LayerWindowId other = desktop.add(3172);  // layer 2 as well
  LayerPromptFetch(other);
  EXPECT_EQ(desktop.top(other), 100);
  EXPECT_EQ(desktop.foreground, other);

  LayerPromptChangeLayer(parked);
  EXPECT_EQ(CurrentLayer(), 2);
  EXPECT_EQ(desktop.top(parked), 100);
  EXPECT_EQ(desktop.foreground, parked);

  // A window in the visible layer's own slot is fetched instead of switching to nothing.
  const LayerWindowId leftover = desktop.add(100 + 2 * 1536);
  LayerPromptChangeLayer(leftover);
  EXPECT_EQ(desktop.top(leftover), 100);

  host.calls.clear();
  LayerPromptCancel();
  LayerPromptClosed();
  EXPECT_EQ(host.calls, (QStringList{"focus figure", "check 1"}));
}

// The prompt asked about a window of layer 3; before the user answered, they switched
// layers themselves. Each answer goes by where the window lies when it is given.
TEST_F(Stratadesk, ThePromptsAnswersReadTheLayerAgain) {
  // Switched to the window's layer: it is visible now, and either answer leaves it there
  // (it never lands above the screen).
  const LayerWindowId asked = desktop.add(100 + 3 * 1536, QStringLiteral("Rechner"));
  ASSERT_TRUE(ChangeLayer(3, false));
  ASSERT_EQ(desktop.top(asked), 100);
  desktop.foreground = 0;
  LayerPromptFetch(asked);
  EXPECT_EQ(desktop.top(asked), 100);
  LayerPromptChangeLayer(asked);
  EXPECT_EQ(desktop.top(asked), 100);
  EXPECT_EQ(CurrentLayer(), 3);
  EXPECT_EQ(desktop.foreground, 0u);

  // Switched elsewhere: the window was carried to layer 3's slot with the others of the
  // visible layer; "Ebene wechseln" goes to the layer it lies in now, "Fenster holen"
  // fetches it from there.
  ASSERT_TRUE(ChangeLayer(1, false));
  ASSERT_EQ(desktop.top(asked), 100 + 3 * 1536);
  const LayerWindowId second = desktop.add(100 + 4 * 1536, QStringLiteral("Notizen"));  // layer 4
  ASSERT_TRUE(ChangeLayer(2, false));
  LayerPromptChangeLayer(asked);
  EXPECT_EQ(CurrentLayer(), 3);
  EXPECT_EQ(desktop.top(asked), 100);
  EXPECT_EQ(desktop.foreground, asked);
  LayerPromptFetch(second);
  EXPECT_EQ(desktop.top(second), 100);
  EXPECT_EQ(desktop.foreground, second);

  // A window closed meanwhile: nothing happens.
  desktop.windows.remove(second);
  LayerPromptFetch(second);
  LayerPromptChangeLayer(second);
  EXPECT_EQ(CurrentLayer(), 3);
}

// Typed layer numbers go through the delivered command file: a number the layers do not
// have gets the layer answer, not the general "nothing to do with it".
TEST_F(Stratadesk, TypedLayerNumbers) {
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  engine::registerOutsideActions();
  registerActions();
  engine::LoadCommandBlocks();
  const QString range = QStringLiteral("die gewählte Bildschirmebene ist ungültig. Nur Ebenen von 1 bis 4 sind gültig.");
  const struct {
    const char* typed;
    bool done;
    int layer;  // the visible layer afterwards
  } rows[] = {
      {"ebene 0", false, 1}, {"Ebene 5", false, 1}, {"wechsle zu ebene 12", false, 1}, {"ebene -1", false, 1},
      {"ebene 3", true, 3},  {"desktop 2", true, 2}, {"zeige ebene 4", true, 4},
  };
  for (const auto& row : rows) {
    engine::ClearAnswer();
    engine::AlternativesList none;
    QString returnText, title = QStringLiteral("|");
    const bool done = engine::InterpretInput(QString::fromUtf8(row.typed), 0, 1, false, none, returnText, false, false,
                                             false, title, 0, QString(), false, false);
    EXPECT_EQ(done, row.done) << row.typed;
    if (!row.done) {
      EXPECT_EQ(engine::AnswerText, range) << row.typed;
    }
    EXPECT_EQ(CurrentLayer(), row.layer) << row.typed;
  }
  // A word that is no number is no layer: the sentence is not taken for one.
  engine::ClearAnswer();
  engine::AlternativesList none;
  QString returnText, title = QStringLiteral("|");
  engine::InterpretInput(QStringLiteral("ebene zwei"), 0, 1, false, none, returnText, false, false, false, title, 0,
                         QString(), false, false);
  EXPECT_NE(engine::AnswerText, range);
  EXPECT_EQ(CurrentLayer(), 4);
}
