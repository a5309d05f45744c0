#include "tools/ui/OutsideWindowHost.h"

#include <QCoreApplication>
#include <QPointer>
#include <QEventLoop>
#include <QTimer>

#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "figure/OwnState.h"
#include "platform/Trace.h"
#include "shell/ui/IconCollection.h"
#include "tools/ui/frmSearchEngine.h"
#include "tools/ui/frmSelectBrowser.h"

namespace tools {

namespace {

// Opens the window as a modal state, processes events until it is closed (or the window
// went away with its state), then closes its state.
template <typename Form>
void openAndWait(figure::frmFigure* f, Form* form, const QString& code, const figure::AnimationPtr& animation) {
  QPointer<Form> guard(form);
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  f->NewState(code, animation, args);
  // A window of that code was open already (brought to the top instead): nothing to wait for.
  if (guard && f->States().IndexOfWindow(guard) <= 0) {
    delete guard.data();
    return;
  }
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&guard, &loop] {
    if (!guard || guard->Closed()) loop.quit();
  });
  check.start(50);
  loop.exec();
  if (guard) figure::CloseOwnState(guard, true, true);
}

}  // namespace

void OutsideWindowHost::ProgramStarted(const QString& File) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  QCoreApplication::processEvents();
  const shell::IconHandle icon = shell::GetFileIcon(File, false, false);
  f->CloseStateByCode(QStringLiteral("Input"), true);
  if (icon) {
    if (f->ShowIconHandle()) shell::DestroyIcon(f->ShowIconHandle());
    f->setShowIconHandle(icon);
    f->Player().setNextAnimation(f->Animations().ShowIconAnimation);
  } else {
    f->Player().setNextAnimation(f->Animations().FilmAnimation);
  }
  f->GoToNextAnimation();
}

void OutsideWindowHost::WebPageOpened() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  f->Player().setNextAnimation(f->Animations().WorldAnimation2);
  f->GoToNextAnimation();
}

void OutsideWindowHost::ChooseWebSetting(engine::WebSetting What, const QString& Current) {
  platform::trace(QStringLiteral("choose"), QString::number(int(What)) + u'\t' + Current);
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  // One selection window at a time.
  static bool open = false;
  if (open) return;
  open = true;
  if (What == engine::WebSetting::Browser) {
    auto* form = new frmSelectBrowser();
    form->Init(Current);
    openAndWait(f, form, QStringLiteral("SelectBrowser"), f->Animations().WorldAnimation);
  } else {
    auto* form = new frmSearchEngine();
    form->Init(Current, What == engine::WebSetting::SearchEngine ? 0 : 1);
    openAndWait(f, form, QStringLiteral("SelectSearchEngine"), f->Animations().MessageAnimation);
  }
  open = false;
}

}  // namespace tools
