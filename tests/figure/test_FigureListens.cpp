// The figure listens: its action words, the input line, clicks and drags, reminders on
// timers, quitting and the first start; driven on the offscreen platform with the
// program's own pictures and command files, a pinned clock and the real calendar.
#include "FigureListensFixture.h"

using namespace figuretest;

TEST_F(FigureListens, ActionWordsIgnoreCaseAndBlanksAndOpenTheirStateOnce) {
  for (const char* word : {"ShowQAMenu", "SHOWQAMENU", "  showqamenu \t"}) {
    figure->CloseStateByCode(QStringLiteral("QAMenu"));
    const qsizetype made = windows.menusMade.size();
    figure->DoAction(QString::fromLatin1(word));
    EXPECT_TRUE(figure->StateLoaded(QStringLiteral("QAMenu"))) << word;
    figure->DoAction(QString::fromLatin1(word));
    EXPECT_EQ(windows.menusMade.size(), made + 1) << word << ": not again while open";
  }
  EXPECT_EQ(figure->State(figure->StateCount()).BubbleX, 34);
  EXPECT_EQ(figure->State(figure->StateCount()).DefaultBubblePos, 3);

  const int states = figure->StateCount();
  for (const char* word : {"", "   ", "gibtsnicht", "showqamenu2"}) figure->DoAction(QString::fromLatin1(word));
  EXPECT_EQ(figure->StateCount(), states);
  EXPECT_TRUE(host.messages.isEmpty());

  // The hint name after the prefix keeps its case and blanks.
  figure->DoAction(QStringLiteral("BubbleClosed: Mein Hinweis "));
  EXPECT_EQ(shell::GetRegString(HintKey, QStringLiteral(" Mein Hinweis "), QStringLiteral("INV")), "");
  EXPECT_EQ(shell::GetRegString(HintKey, QStringLiteral("Mein Hinweis"), QStringLiteral("INV")), "INV");

  // Layer bubbles only while desktop layers are on.
  Settings().StratadeskEnabled = false;
  figure->DoAction(QStringLiteral("showlayerbubbles"));
  EXPECT_FALSE(figure->ShowLayerBubbles());
  Settings().StratadeskEnabled = true;
  figure->DoAction(QStringLiteral("ShowLayerBubbles"));
  EXPECT_TRUE(figure->ShowLayerBubbles());
  Settings().StratadeskEnabled = false;

  // Back from the screen centre, once.
  const QPoint home = figure->pos();
  Access::setSavedPlace(*figure, home);
  figure->move(300, 300);
  figure->DoAction(QStringLiteral("backfromscreenctr"));
  EXPECT_EQ(figure->pos(), home);
  EXPECT_EQ(figure->SavedLeft(), -1000);
  EXPECT_EQ(figure->SavedTop(), -1000);
}

TEST_F(FigureListens, EnterRunsTheLineAndKeepsItInTheHistory) {
  openInputLine();
  QLineEdit* line = figure->txtInput();
  ASSERT_TRUE(line->isVisible());
  typeText(line, QStringLiteral("Rechne 3 + 4"));
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(line->text(), "");
  EXPECT_EQ(figure->History().LastTyped(), QStringList{"Rechne 3 + 4"});
  EXPECT_TRUE(figure->StatusFlags() & 2) << "the three dots";
  EXPECT_TRUE(timer("tmr3Dots")->isActive());

  // A line the engine does not understand stays, unrecorded.
  QTest::keyClicks(line, QStringLiteral("quakquak"));
  QTest::keyClick(line, Qt::Key_Return);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].contains(QStringLiteral("nichts anfangen"))) << host.messages[0].toStdString();
  EXPECT_EQ(line->text(), "quakquak");
  EXPECT_EQ(figure->History().LastTyped().size(), 1);

  // Up steps into the history and selects the whole line; Down brings the draft back.
  QTest::keyClick(line, Qt::Key_Up);
  EXPECT_EQ(line->text(), "Rechne 3 + 4");
  EXPECT_EQ(line->selectedText(), "Rechne 3 + 4");
  QTest::keyClick(line, Qt::Key_Down);
  EXPECT_EQ(line->text(), "quakquak");

  // Keys typed while the engine is at work wait, Enter included, and reach the line in
  // their order once it is done.
  engine::EngineBusy = true;
  line->clear();
  QTest::keyClicks(line, QStringLiteral("abc"));
  QTest::keyClick(line, Qt::Key_Return);
  QTest::keyClicks(line, QStringLiteral("de"));
  QTest::qWait(100);
  EXPECT_EQ(line->text(), "");
  EXPECT_EQ(host.messages.size(), 1);
  engine::EngineBusy = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !figure->HoldsKeys(); }));
  ASSERT_EQ(host.messages.size(), 2) << "Enter ran the line typed before it";
  EXPECT_EQ(line->text(), "abcde") << "what was typed after Enter follows the line it kept";
  line->clear();

  // Enter on an empty line opens the input assistant; the greeting code greets.
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(windows.assistantOpened, 1);
  // The assistant's pose takes the line away until the assistant closes.
  EXPECT_FALSE(line->isVisible());
  figure->CloseStateByIndex(figure->GetStateIndex(QStringLiteral("InputAssistant")), false, true);
  ASSERT_TRUE(tickUntil([&] { return line->isVisible(); }));
  shell::GreetingCode = QStringLiteral("54321");
  QTest::keyClicks(line, QStringLiteral("54321"));
  answerBubble(0);
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(bubbles, QStringList{"Easter Egg: Frohe Ostern!"});
  EXPECT_EQ(line->text(), "54321");
}

// A window that opens while the figure is in another pose (here a frame of its intro, for
// one typed right after the start) sits above the base pose too, which the figure takes
// again while the window is open.
TEST_F(FigureListens, AWindowOpenedInAnotherPoseClearsTheBasePose) {
  const long base = figure->Animations().DefaultAnimation->StartFrame;
  const int baseTop = Access::contourTopOf(*figure, base);
  long lower = 0;
  for (long frame = 1; frame < base && lower == 0; ++frame)
    if (Access::contourTopOf(*figure, frame) > baseTop) lower = frame;
  ASSERT_GT(lower, 0) << "an intro frame that stands lower than the base pose";
  Access::contourTopOf(*figure, lower, true);
  auto* form = new QWidget;
  form->resize(240, 80);
  figure->NewState(QStringLiteral("Result"), nullptr, WindowArgs(form, false, true));
  ASSERT_TRUE(form->isVisible());
  EXPECT_LE(form->y() + form->height(), figure->y() + baseTop);
}

// No key is lost and none goes into a line nobody sees: a character typed while the figure
// or a bubble without a text field has the keyboard opens the input line with it; a line
// the animation hid gives the keyboard back to the figure and starts afresh.
TEST_F(FigureListens, ATypedCharacterAlwaysLandsInTheVisibleLine) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  QLineEdit* line = figure->txtInput();
  typeText(figure.get(), QStringLiteral("w"));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Input")));
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(figure->mask().intersected(line->geometry()), QRegion(line->geometry()))
      << "the line is seen whole before the figure holds it up, not cut to the figure's body";
  typeText(figure->focusWidget(), QStringLiteral("oche"));
  EXPECT_EQ(line->text(), QStringLiteral("woche"));
  EXPECT_TRUE(tickUntil([&] { return figure->InputShown(); }));
  EXPECT_EQ(line->text(), QStringLiteral("woche")) << "the animation showing the line keeps what was typed";

  // A failed line stays while the line is in sight; hidden (a bubble over it), it is gone
  // for the next key, and the hidden line does not keep the keyboard.
  line->setText(QStringLiteral("jeden"));
  line->setFocus();
  QTest::keyClick(line, Qt::Key_Return);
  figure->DoAction(QStringLiteral("hidetext"));
  EXPECT_EQ(figure->mask(), figure->FigureRegion()) << "a hidden line leaves the figure's own shape";
  EXPECT_NE(figure->focusWidget(), line);
  typeText(line, QStringLiteral("a"));  // as if it still had it
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), QStringLiteral("a"));
  QTest::keyClick(line, Qt::Key_Return);
  figure->DoAction(QStringLiteral("hidetext"));
  typeText(figure.get(), QStringLiteral("uhr"));
  EXPECT_EQ(line->text(), QStringLiteral("uhr"));
  // The figure's pose takes a line out of sight while it holds what was just typed: the
  // next key brings it back with that text, not afresh.
  figure->DoAction(QStringLiteral("hidetext"));
  typeText(figure.get(), QStringLiteral(" an"));
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), QStringLiteral("uhr an"));

  // Over the clock: typing closes the clock and goes to the line.
  figure->DoAction(QStringLiteral("hidetext"));
  figure->ClockOn();
  auto* clock = new BubbleWindow("frmClock");  // the state unloads it
  clock->AddCloseButton();
  NewStateArgs args = WindowArgs(clock, false, true);
  args.DontClosePrevious = true;
  figure->NewState(QStringLiteral("ClockBubble"), nullptr, args);
  ASSERT_EQ(codes().last(), QStringLiteral("ClockBubble"));
  QPointer<BubbleWindow> closing = clock;
  typeText(clock->CloseButton(), QStringLiteral("woche"));
  EXPECT_EQ(codes().last(), QStringLiteral("Input"));
  EXPECT_TRUE(line->isVisible());
  // The keys that still reached the closed clock follow the first one into the line.
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == QStringLiteral("woche"); })) << line->text().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); })) << "the closed clock is unloaded";

  // Escape at the figure closes what waits for the next click; a modal state takes no key.
  figure->DoAction(QStringLiteral("hidetext"));
  windows.menuAvailable = false;  // the pose alone
  figure->ShowMenu();
  ASSERT_EQ(codes().last(), QStringLiteral("Menu"));
  QTest::keyClick(figure.get(), Qt::Key_Escape);
  // (typed while the figure turns to the menu, the key waits for the menu's pose)
  EXPECT_TRUE(QTest::qWaitFor([&] {
    figure->Player().tmrAni_Timer();
    return !figure->StateLoaded(QStringLiteral("Menu"));
  }));
  figure->CloseStateByCode(QStringLiteral("Input"));
  figure->NewState(QStringLiteral("About"), nullptr, WindowArgs(new QWidget, true));
  typeText(figure.get(), QStringLiteral("x"));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Input")));
  figure->CloseStateByCode(QStringLiteral("About"));
  setBubbleKeyHost(nullptr);
}

// The line comes back into sight (a message over it closed) while the figure has the
// keyboard: the first key typed takes the keyboard into the line and stays there; the old
// text is replaced, but not that key ("uhr" became "hr").
TEST_F(FigureListens, TheKeyThatTakesTheKeyboardIntoTheLineStaysInIt) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  QLineEdit* line = figure->txtInput();
  typeText(figure.get(), QStringLiteral("xyz"));
  QTest::keyClick(line, Qt::Key_Return);
  figure->DoAction(QStringLiteral("hidetext"));
  figure->DoAction(QStringLiteral("showtext"));
  figure->setFocus();
  ASSERT_TRUE(line->isVisible());
  typeText(figure.get(), QStringLiteral("u"));
  QCoreApplication::processEvents();
  typeText(figure->focusWidget(), QStringLiteral("hr"));
  EXPECT_EQ(line->text(), QStringLiteral("uhr"));
  setBubbleKeyHost(nullptr);
}

// A window held back while the program seemed away (as in the moment a bubble closed and
// the keyboard went to the figure) comes once the figure has the keyboard; what is typed at
// the figure meanwhile is that window's. The input line's pose reaching the line after such
// a window showed leaves the window the keyboard.
TEST_F(FigureListens, KeysWaitForTheWindowHeldBackAndTheLineLeavesItTheKeyboard) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  openInputLine();
  auto* form = new BubbleWindow("frmWeek");  // the state unloads it
  form->SetBodySize(QSize(200, 80));
  auto* field = new QLineEdit(form->Body());
  field->setObjectName(QStringLiteral("txtField"));
  NewStateArgs args = WindowArgs(form);
  args.DontClosePrevious = true;
  // Opened while no window of the program is active: held back.
  timer("tmrCheckFocus")->stop();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, 2000));
  figure->NewState(QStringLiteral("CalendarWeek"), nullptr, args);
  ASSERT_FALSE(form->isVisible());
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get(), 2000));
  // (where the window system puts them: the line, which has the keyboard in the figure)
  typeText(figure->focusWidget() ? figure->focusWidget() : figure.get(), QStringLiteral("ab"));
  EXPECT_EQ(codes().last(), QStringLiteral("CalendarWeek")) << "the keys went elsewhere";
  figure->GetFocus();
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("ab"); })) << field->text().toStdString();

  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form, 2000));
  figure->DoAction(QStringLiteral("showtext"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->isActiveWindow()) << "the line took the keyboard";
  EXPECT_FALSE(figure->txtInput()->hasFocus());
  figure->CloseStateByCode(QStringLiteral("CalendarWeek"));
  setBubbleKeyHost(nullptr);
}

// A window shown waits for the keyboard only until it has it: when the keyboard then goes
// back to the figure (the user clicked it while the window came), what is typed there is the
// line's at once.
TEST_F(FigureListens, KeysTypedAtTheFigureAfterANewWindowHadTheKeyboardReachTheLine) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  openInputLine();
  auto* form = new BubbleWindow("frmResult");  // the state unloads it
  form->SetBodySize(QSize(200, 80));
  auto* field = new QLineEdit(form->Body());
  NewStateArgs args = WindowArgs(form, false, true);
  args.DontClosePrevious = true;
  figure->NewState(QStringLiteral("Result"), nullptr, args);
  form->activateWindow();  // (the window system hands it the keyboard)
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }, 2000));
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == figure.get(); }, 2000));
  QLineEdit* line = figure->txtInput();
  ASSERT_TRUE(line->isVisible());
  typeText(figure->focusWidget() ? figure->focusWidget() : figure.get(), QStringLiteral("2,5"));
  EXPECT_EQ(line->text(), QStringLiteral("2,5")) << "held for the window";
  EXPECT_TRUE(field->text().isEmpty()) << field->text().toStdString();
  figure->CloseStateByCode(QStringLiteral("Result"));
  setBubbleKeyHost(nullptr);
}

// A view shown beside the input line (the week view from the menu) leaves the keyboard to the
// line: a key typed at the figure before its pose raised the line waits for the line, where
// Escape closes the line and the view.
TEST_F(FigureListens, KeysTypedBeforeTheLineBesideAViewWaitForTheLine) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  figure->StartInput(true);
  auto* form = new BubbleWindow("frmWeek");  // the state unloads it
  form->SetBodySize(QSize(200, 80));
  NewStateArgs args = WindowArgs(form, false, true);
  args.LeaveKeyboard = true;
  figure->NewState(QStringLiteral("CalendarWeek"), nullptr, args);
  ASSERT_FALSE(figure->InputShown());
  QTest::keyClick(figure.get(), Qt::Key_Escape);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("CalendarWeek")));
  ASSERT_TRUE(tickUntil([&] { return figure->InputShown(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !figure->StateLoaded(QStringLiteral("Input")); }))
      << "the Escape was lost: " << codes().join(',').toStdString();
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("CalendarWeek")));
  setBubbleKeyHost(nullptr);
}

// The line belongs to the input pose: a message over it takes it out of sight at once, also
// when a key showed it before the figure reached that pose (whose end, which hides the line,
// then never comes); closing the message brings the line back holding its text.
TEST_F(FigureListens, AMessageHidesTheLineWhetherOrNotThePoseShowedIt) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  QLineEdit* line = figure->txtInput();
  for (const bool poseReached : {false, true}) {
    SCOPED_TRACE(poseReached ? "in the input pose" : "before the input pose");
    typeText(figure.get(), QStringLiteral("x"));
    typeText(figure->focusWidget(), QStringLiteral("yzzy"));
    ASSERT_TRUE(line->isVisible());
    if (poseReached) {
      ASSERT_TRUE(tickUntil([&] { return figure->Player().CurrentFrame() == 35; }));
    }
    auto* msg = new QWidget;  // the state unloads it
    figure->NewState(QString(), figure->Animations().CritMessageAnimation, WindowArgs(msg, true));
    EXPECT_FALSE(line->isVisible());
    EXPECT_NE(figure->focusWidget(), line);
    EXPECT_FALSE(tickUntil([&] { return line->isVisible(); })) << "the line comes back under the message";
    figure->CloseStateByIndex(figure->StateCount(), true, true);
    EXPECT_TRUE(tickUntil([&] { return line->isVisible(); }));
    EXPECT_EQ(line->text(), QStringLiteral("xyzzy"));
    figure->CloseStateByCode(QStringLiteral("Input"));
    ticks(40);
  }
  setBubbleKeyHost(nullptr);
}

// A window hidden while another window was in front (the help) comes back exactly as it was:
// same place, same bubble with its tail, although the figure now stands lower than when
// the window was placed.
TEST_F(FigureListens, AWindowHiddenForAnotherComesBackWhereAndAsItWas) {
  Access::contourTopOf(*figure, 35, true);  // the raised input line
  auto* form = new BubbleWindow("frmSettings");  // the state unloads it
  form->SetBodySize(QSize(300, 200));
  figure->NewState(QStringLiteral("Settings"), nullptr, WindowArgs(form, true));
  ASSERT_TRUE(form->isVisible());
  const auto placedAs = [&] { return figure->State(figure->StateCount()).Placed->place; };
  const QPoint placed = form->pos();
  const BubblePlacement first = placedAs();
  ASSERT_FALSE(first.noArrow);
  const int top = Access::contourTopOf(*figure, 70, true);  // the message pose, lower
  ASSERT_GT(top, Access::contourTopOf(*figure, 35));
  Access::contourTopOf(*figure, 70, true);

  figure->LoseFocus();
  ASSERT_FALSE(form->isVisible());
  figure->GetFocus();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->pos(), placed);
  const BubblePlacement again = placedAs();
  EXPECT_EQ(again.topLeft, first.topLeft);
  EXPECT_EQ(again.arrowDir, first.arrowDir) << "the tail points elsewhere";
  EXPECT_EQ(again.arrowPos, first.arrowPos);
  EXPECT_FALSE(again.noArrow) << "the bubble lost its tail";

  // Moved with the figure, it is placed anew.
  figure->LoseFocus();
  figure->move(figure->pos() - QPoint(300, 0));
  figure->GetFocus();
  EXPECT_EQ(form->x(), figure->x() + 59 - form->width() / 2);
  figure->CloseStateByCode(QStringLiteral("Settings"));
}

TEST_F(FigureListens, EscapeAndAForgottenLineCloseTheInputState) {
  openInputLine();
  QTest::keyClicks(figure->txtInput(), QStringLiteral("halb fertig"));
  QTest::keyClick(figure->txtInput(), Qt::Key_Escape);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Input")));
  EXPECT_TRUE(figure->History().LastTyped().isEmpty());

  openInputLine();
  figure->NewState(QStringLiteral("Anderes"), nullptr, PoseArgs(false, false));
  Access::closeInputTick(*figure);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Input"))) << "only while the input line is on top";
  figure->CloseStateByCode(QStringLiteral("Anderes"));
  timer("tmrCloseInput")->start();
  Access::closeInputTick(*figure);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Input")));
  EXPECT_FALSE(timer("tmrCloseInput")->isActive());
}

TEST_F(FigureListens, APressBecomesADragBeyondThreePixels) {
  struct Case { int dx, dy; bool drag; } cases[] = {{3, 3, false}, {-3, 0, false}, {4, 0, true}, {0, -4, true}, {2, 5, true}};
  for (const Case& c : cases) EXPECT_EQ(IsDragStart(60, 40, 60 + c.dx, 40 + c.dy), c.drag) << c.dx << "," << c.dy;
  EXPECT_FALSE(IsDragStart(-1000, -1000, 500, 500)) << "no press recorded";

  // Three pixels away: still a click, which opens the input line.
  const QPoint start = figure->pos();
  QTest::mousePress(figure.get(), Qt::LeftButton, {}, QPoint(60, 40));
  QTest::mouseMove(figure.get(), QPoint(63, 43));
  QTest::mouseRelease(figure.get(), Qt::LeftButton, {}, QPoint(63, 43));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Input")));
  EXPECT_EQ(figure->pos(), start);
  figure->CloseStateByCode(QStringLiteral("Input"));

  // Four pixels: the window follows the pointer, and the release is no click.
  QTest::mousePress(figure.get(), Qt::LeftButton, {}, QPoint(60, 40));
  QTest::mouseMove(figure.get(), QPoint(64, 40));
  ASSERT_EQ(figure->pos(), start + QPoint(4, 0));
  QTest::mouseMove(figure.get(), figure->mapFromGlobal(start + QPoint(80, 60)));
  QTest::mouseRelease(figure.get(), Qt::LeftButton, {}, figure->mapFromGlobal(start + QPoint(80, 60)));
  EXPECT_EQ(figure->pos(), start + QPoint(20, 20));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Input")));
}

TEST_F(FigureListens, ClicksFollowTheStatesAndTheButtonActions) {
  // Left opens the input line, a second left click closes it (it waits for the next click).
  click(1);
  EXPECT_EQ(codes(), (QStringList{"Default", "Input"}));
  click(1);
  EXPECT_EQ(codes(), QStringList{"Default"});
  // Right with the input line open: the line closes and the menu opens.
  click(1);
  click(2);
  EXPECT_EQ(codes(), (QStringList{"Default", "Menu"}));
  // The quit bubble of the menu plays the good-bye; an open help window closes first.
  NavigateHelp(QStringLiteral("intro"));
  ASSERT_TRUE(frmHelp::Existing());
  frmHelp::Existing()->setShowWelcomeAfterClose(true);
  ASSERT_TRUE(tickUntil([&] { return figure->Player().CurrentFrame() >= 185; }));
  QTest::mouseClick(figure.get(), Qt::LeftButton, {}, QPoint(90, 40));
  EXPECT_EQ(frmHelp::Existing(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Welcome")));
  ASSERT_TRUE(figure->Player().NextAnimation());
  const long first = figure->Player().NextAnimation()->StartFrame;
  EXPECT_TRUE(first == 51 || first == 196) << first;
  EXPECT_EQ(figure->Player().NextAnimation()->EndAction, "End");
}

TEST_F(FigureListens, TheHelpBubbleOfTheMenuAndTheInputHintReachTheHelp) {
  click(2);
  ASSERT_EQ(codes(), (QStringList{"Default", "Menu"}));
  ASSERT_TRUE(tickUntil([&] { return figure->Player().CurrentFrame() >= 185; }));
  QTest::mouseClick(figure.get(), Qt::LeftButton, {}, QPoint(28, 40));
  EXPECT_EQ(codes(), (QStringList{"Default", "HelpMenu"}));

  // "Mehr..." of the input hint opens the help window at the page about the input line.
  figure->DoAction(QStringLiteral("HelpTo:commands"));
  ASSERT_TRUE(frmHelp::Existing());
  EXPECT_TRUE(frmHelp::Existing()->isVisible());
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(QLatin1Char('\n')).toStdString();
  frmHelp::Existing()->close();
}

TEST_F(FigureListens, AClickBesideAModalStateIsRefusedAndTinted) {
  QWidget dialog;
  figure->NewState(QStringLiteral("Dialog"), nullptr, WindowArgs(&dialog, true));
  click(1);
  click(2);
  EXPECT_EQ(codes(), (QStringList{"Default", "Dialog"})) << "no button action runs";
  EXPECT_TRUE(Access::clickTint(*figure));
  EXPECT_TRUE(timer("tmrUnmark")->isActive());
  EXPECT_EQ(timer("tmrUnmark")->interval(), 300);
  Access::unmarkTick(*figure);
  EXPECT_FALSE(Access::clickTint(*figure));
  EXPECT_FALSE(timer("tmrUnmark")->isActive());
}

TEST_F(FigureListens, TheHoverTipDescribesTheLeftButton) {
  struct Case { const char* left; const char* right; const char* tip; } cases[] = {
      {"Clock", "Input", " Klicken, um die Uhr anzuzeigen "},
      {" notes ", "Menu", " Klicken, um die Ablage anzuzeigen "},
      {"IA", "Clock", " Klicken, um den Eingabeassistenten anzuzeigen "},
      {"NoAction", "Input", ""},
  };
  for (const Case& c : cases) {
    Settings().ButtonActions[0] = QString::fromLatin1(c.left);
    Settings().ButtonActions[1] = QString::fromLatin1(c.right);
    hover(QPoint(62, 40));
    EXPECT_EQ(figure->toolTip(), QString::fromUtf8(c.tip)) << c.left;
  }
  Settings().ButtonActions[0] = QStringLiteral("Input");
  click(1);
  hover(QPoint(62, 40));
  EXPECT_EQ(figure->toolTip(), " Klicken, um das Eingabefeld zu schließen ");
}

TEST_F(FigureListens, TwoRemindersTenSecondsApartShareOneWindowAndOneTripToTheCentre) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  Settings().RemindMessage = Settings().RemindAnimation = Settings().RemindScreenCenter = true;
  const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
  ASSERT_TRUE(calendar);
  const double now = platform::Clock::nowOle();
  for (const auto& [title, offset] : {std::pair{"Erster", 5}, std::pair{"Zweiter", 15}}) {
    auto a = calendar->Appointment(now + 600 / 86400.0, now + 1200 / 86400.0, false, false);
    a->setTitle(QString::fromLatin1(title));
    a->setRemind(true);
    a->setRemindAt(-600 + offset);
    a->AfterDateTimeChange();
  }
  const QPoint home = figure->pos();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QPoint centre(screen.x() + (screen.width() - 124) / 2, screen.y() + (screen.height() - 96) / 2);

  platform::Clock::advance(10000);
  Access::remindTick(*figure);
  EXPECT_EQ(windows.reminders, QStringList{"Erster"});
  EXPECT_EQ(codes().count(QStringLiteral("Remind")), 1);
  EXPECT_TRUE(figure->State(figure->GetStateIndex(QStringLiteral("Remind"))).Modal);
  EXPECT_EQ(figure->pos(), centre);

  platform::Clock::advance(10000);
  Access::remindTick(*figure);
  EXPECT_EQ(windows.reminders, (QStringList{"Erster", "Zweiter"}));
  EXPECT_EQ(codes().count(QStringLiteral("Remind")), 1) << "the open window takes the second one";
  EXPECT_EQ(figure->pos(), centre);
  EXPECT_EQ(QPoint(figure->SavedLeft(), figure->SavedTop()), home) << "the saved place is kept";

  figure->CloseStateByCode(QStringLiteral("Remind"));
  EXPECT_EQ(figure->pos(), home);
  EXPECT_EQ(figure->SavedLeft(), -1000);

  platform::Clock::advance(10000);
  windows.reminders.clear();
  Access::remindTick(*figure);
  EXPECT_TRUE(windows.reminders.isEmpty()) << "a reminder comes once";
}

TEST_F(FigureListens, ReminderSettingsChooseTheState) {
  struct Case {
    bool message, animation, windowExists;
    const char* state;  // the "Remind" state's kind: "" none, "modal", "click"
  } cases[] = {
      {true, true, true, "modal"},
      {false, true, true, "click"},
      {true, false, true, "modal"},
      {false, false, true, ""},
      {true, true, false, "click"},  // no reminder window: no modal state that waits for it
  };
  for (const Case& c : cases) {
    figure->CloseStateByIndex(2, true, true);
    windows.remindOpen = false;
    windows.remindAvailable = c.windowExists;
    Settings().RemindMessage = c.message;
    Settings().RemindAnimation = c.animation;
    Settings().RemindScreenCenter = true;
    const QPoint home = figure->pos();
    cycalendar::AppointmentCollection due;
    due.Add(calendar_commands::CommandsCalendar()->Appointment(platform::Clock::nowOle(), platform::Clock::nowOle() + 0.1, false,
                                                  false));
    figure->ShowReminder(due, false);
    const int i = figure->GetStateIndex(QStringLiteral("Remind"));
    const std::string row = std::to_string(c.message) + std::to_string(c.animation) + std::to_string(c.windowExists);
    if (std::string(c.state).empty()) {
      EXPECT_EQ(i, 0) << row;
      EXPECT_EQ(figure->pos(), home) << row << ": no state would bring it back";
    } else {
      ASSERT_GT(i, 0) << row;
      EXPECT_EQ(figure->State(i).Modal, std::string(c.state) == "modal") << row;
      EXPECT_EQ(figure->State(i).CloseAtNextClick, std::string(c.state) == "click") << row;
      EXPECT_EQ(figure->State(i).EndAction, "backfromscreenctr") << row;
    }
    figure->CloseStateByIndex(2, true, true);
    EXPECT_EQ(figure->pos(), home) << row;
  }
}

// A calendar that cannot start (no notifier hub can run) is told once, whatever the figure
// and its reminder timer try after; once it can, it starts on the next tick without a word.
class FigureWithoutCalendar : public FigureListens {
 protected:
  void SetUp() override {
    runtime = qgetenv("XDG_RUNTIME_DIR");
    // No socket can be made in a folder whose path is this long.
    const QString unusable = testsupport::sandboxDir() + QLatin1Char('/') + QString(120, QLatin1Char('x'));
    QDir().mkpath(unusable);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unusable));
    FigureListens::SetUp();
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", runtime);
    FigureListens::TearDown();
  }
  QByteArray runtime;
};

TEST_F(FigureWithoutCalendar, ACalendarThatCannotStartIsToldOnce) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  // The load tried (for the reminders' icon), and so does the timer; each try takes a while.
  Access::remindTick(*figure);
  EXPECT_FALSE(cycalendar::CalendarStarted);
  ASSERT_EQ(host.messages.size(), 1) << host.messages.join(u'\n').toStdString();
  EXPECT_TRUE(host.messages[0].contains(QStringLiteral("der Kalender konnte nicht gestartet werden (")))
      << host.messages[0].toStdString();
  qputenv("XDG_RUNTIME_DIR", runtime);
  Access::remindTick(*figure);
  EXPECT_TRUE(cycalendar::CalendarStarted);
  EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(FigureListens, PostponedRemindersLeaveTheListOnlyWhenShown) {
  const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
  ASSERT_TRUE(calendar);
  const double now = platform::Clock::nowOle();
  auto postpone = [&](const char* title) {
    auto a = calendar->Appointment(now + 1, now + 1.1, false, false);
    a->setTitle(QString::fromUtf8(title));
    a->AfterDateTimeChange();
    auto entry = std::make_shared<cycalendar::SpecialRemindTime>();
    entry->setAppointment(a);
    entry->setRemindAt(now + 0.5);
    calendar->SpecialRemindTimes().Add(entry);
  };
  postpone("Später A");
  postpone("Später B");
  figure->RefreshRemindIcon();
  EXPECT_TRUE(figure->StatusFlags() & 8);
  Settings().RemindIcon = false;
  figure->RefreshRemindIcon();
  EXPECT_FALSE(figure->StatusFlags() & 8) << "the icon is switched off";
  Settings().RemindIcon = true;

  // The reminder message off: nothing is shown, so nothing is taken from the list.
  Settings().RemindMessage = false;
  Settings().RemindScreenCenter = true;
  const QPoint home = figure->pos();
  figure->ShowPostponedReminders();
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 2);

  Settings().RemindMessage = true;
  figure->ShowPostponedReminders();
  EXPECT_EQ(windows.reminders, QStringList{"Später A,Später B"});
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 0);
  EXPECT_EQ(figure->pos(), home) << "shown silently, in place";
  EXPECT_FALSE(figure->StatusFlags() & 8);
}

TEST_F(FigureListens, ClosingTheWindowQuitsAndAsksAboutTheAutostartOnce) {
  shell::DeleteRegEntry(HintKey, QStringLiteral("WinStart"));
  figure->CloseStateByIndex(2);
  answerBubble(0);  // "Ja"
  figure->close();
  EXPECT_TRUE(figure->isVisible()) << "the good-bye plays first";
  EXPECT_EQ(bubbles, QStringList{"Calyra Orbelin beenden: Möchten Sie, dass Calyra Orbelin bei jeder Anmeldung "
                                 "automatisch gestartet wird?"});
  EXPECT_FALSE(shell::GetRegString(RunKey, QStringLiteral("Calyra Orbelin")).isEmpty());
  EXPECT_EQ(shell::GetRegString(HintKey, QStringLiteral("WinStart"), QStringLiteral("INV")), "")
      << "the ticked box keeps the question from coming again";
  EXPECT_FALSE(timer("tmrRemind")->isActive());
  EXPECT_FALSE(timer("tmrSave")->isActive());
  figure->Player().setStandByState(2);
  ASSERT_TRUE(tickUntil([&] { return !figure->isVisible(); })) << "the good-bye's end action closes the window";
  EXPECT_EQ(shell::GetRegString(MainKey, QStringLiteral("StandbyState")), "2") << "settings written at the end";
  EXPECT_FALSE(shell::GetRegString(MainKey, QStringLiteral("Left")).isEmpty());

}

TEST_F(FigureListens, TheAutostartQuestionSetsOrRemovesTheEntryUnlessSuppressed) {
  EXPECT_FALSE(figure->QuitMessage());
  EXPECT_TRUE(bubbles.isEmpty()) << "suppressed by the hint value";
  shell::DeleteRegEntry(HintKey, QStringLiteral("WinStart"));
  Access::autostart(*figure, true);
  answerBubble(1);  // "Nein"
  EXPECT_FALSE(figure->QuitMessage());
  EXPECT_EQ(bubbles.size(), 1);
  EXPECT_EQ(shell::GetRegString(RunKey, QStringLiteral("Calyra Orbelin"), QStringLiteral("INV")), "INV");
}

TEST_F(FigureListens, SettingsReachTheRegistryOnlyAtTheEnd) {
  Settings().FastMenu = true;
  figure->Player().setNoActionState(3);
  EXPECT_EQ(shell::GetRegString(MainKey, QStringLiteral("FastMenu"), QStringLiteral("INV")), "INV");
  figure.reset();
  EXPECT_EQ(shell::GetRegString(MainKey, QStringLiteral("FastMenu")), "1");
  EXPECT_EQ(shell::GetRegString(MainKey, QStringLiteral("NoActionState")), "3");
  Settings().FastMenu = false;
}

TEST(FigureFirstStart, PreparesHintsAutostartAndEndsTheIntroInTheFirstStartWindow) {
  platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
  shell::DeleteRegEntry(MainKey, QString());
  RecordingHost host;
  engine::setEngineHost(&host);
  {
    frmFigure figure;
    figure.Form_Load();
    figure.Player().StopTicking();
    EXPECT_EQ(shell::GetRegString(MainKey, QStringLiteral("FirstStart")), "NO");
    EXPECT_FALSE(shell::GetRegString(RunKey, QStringLiteral("Calyra Orbelin")).isEmpty());
    ASSERT_TRUE(figure.Player().CurrentAnimation());
    EXPECT_EQ(figure.Player().CurrentAnimation()->EndAction, "showfirststart");
    const double now = platform::Clock::nowOle();
    const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
    ASSERT_TRUE(calendar);
    const auto found = calendar->FindAppointment(QStringLiteral("Möchten Sie einen neuen Termin erstellen?"), 0, now);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->AllDay());
    // From today to five days later, whole days: the editor's end date (the end less a day)
    // and the week view name the same six days, Monday 1 to Saturday 6 June.
    const double monday = std::floor(now);
    EXPECT_EQ(found->DateTime()->StartDateTime(), monday);
    EXPECT_EQ(found->DateTime()->EndDateTime(), monday + 6);
    const std::vector<cycalendar::Date> days = calendar_commands::WeekDays(monday);
    const std::vector<cycalendar::AppointmentsPtr> week = calendar_commands::WeekAppointments(days);
    ASSERT_EQ(week.size(), 7u);
    QString shownOn;
    for (size_t i = 0; i < week.size(); ++i) shownOn += week[i] && week[i]->Count() > 0 ? QLatin1Char('x') : QLatin1Char('-');
    EXPECT_EQ(shownOn.toStdString(), "xxxxxx-");
  }
  engine::setEngineHost(nullptr);
  platform::Clock::reset();
}
