/*
 * Replaces the window system, the program's side of layers and the message box with objects that
 * register themselves on construction and set the registration to null on destruction. A test puts
 * windows on the desktop, runs the layer code, then reads back positions and the log of host
 * calls, whose order counts. runEventsFor lets the code's delayed checks happen in between.
 */
#pragma once
// A desktop of a few windows for the layer tests: positions, minimised and fixed windows,
// the window in front, and what the program's side of a switch was asked to do.
#include <QEventLoop>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include "engine/EngineHost.h"
#include "tools/LayerDesktop.h"
#include "tools/LayerHost.h"

class FakeLayerDesktop : public tools::LayerDesktop {
 public:
  FakeLayerDesktop() { tools::setLayerDesktop(this); }
  ~FakeLayerDesktop() override { tools::setLayerDesktop(nullptr); }

  tools::LayerWindowId add(int top, const QString& title = QStringLiteral("Fenster"), bool fixed = false,
                           bool minimized = false) {
    // Ids start at 1, so 0 can stand for no window in front. They stay unique only while order
    // never shrinks; a test closes a window by removing it from windows alone.
    const tools::LayerWindowId id = tools::LayerWindowId(order.size() + 1);
    windows[id] = tools::LayerWindow{id, QRect(50, top, 300, 200), minimized, fixed};
    titles[id] = title;
    order << id;
    return id;
  }
  int top(tools::LayerWindowId id) const { return windows[id].Rect.top(); }

  QString UnavailableReason() override { return reason; }
  QSize ScreenSize() override { return screen; }
  QList<tools::LayerWindowId> TopWindows() override { return order; }
  std::optional<tools::LayerWindow> Window(tools::LayerWindowId id) override {
    if (!windows.contains(id)) return std::nullopt;
    return windows[id];
  }
  // Fixed and minimised windows are moved like others, so a caller that fails to skip them shows
  // up in the positions. Each successful call counts in moves, even one to the same place.
  bool MoveWindow(tools::LayerWindowId id, QPoint to) override {
    if (!windows.contains(id)) return false;
    windows[id].Rect.moveTopLeft(to);
    ++moves;
    return true;
  }
  tools::LayerWindowId ForegroundWindow() override { return foreground; }
  QString WindowTitle(tools::LayerWindowId id) override { return titles.value(id); }
  void ActivateWindow(tools::LayerWindowId id) override { foreground = id; }

  QString reason;
  QSize screen{1024, 768};
  QMap<tools::LayerWindowId, tools::LayerWindow> windows;
  QMap<tools::LayerWindowId, QString> titles;
  QList<tools::LayerWindowId> order;
  tools::LayerWindowId foreground = 0;
  int moves = 0;
};

class RecordingLayerHost : public tools::LayerHost {
 public:
  RecordingLayerHost() { tools::setLayerHost(this); }
  ~RecordingLayerHost() override { tools::setLayerHost(nullptr); }

  bool StratadeskEnabled() override { return enabled; }
  void ApplyStratadesk(bool on) override {
    enabled = on;
    calls << QStringLiteral("apply %1").arg(on);
  }
  void LayerCheck(bool on) override {
    // The log keeps the requested value while check also needs layers enabled, so "check 1" can be
    // logged with check still false.
    check = on && enabled;
    calls << QStringLiteral("check %1").arg(on);
  }
  void BeginSwitch(bool animate) override {
    calls << QStringLiteral("begin %1").arg(animate);
    // Runs in the middle of a switch, which lets a test attempt a second change before the first
    // has ended.
    if (duringSwitch) duringSwitch();
  }
  // Kept apart from calls, so the 15 steps of a slide do not clutter the order of the other
  // entries.
  void SlidePicture(int left) override { slide << left; }
  void EndSwitch(bool animate) override { calls << QStringLiteral("end %1").arg(animate); }
  void LayerChanged() override { calls << QStringLiteral("tray"); }
  void AfterLayerAction() override { calls << QStringLiteral("film"); }
  void ShowLayerPrompt(tools::LayerWindowId handle, int layer, const QString& title) override {
    calls << QStringLiteral("prompt %1 %2 %3").arg(handle).arg(layer).arg(title);
  }
  void FocusFigure() override { calls << QStringLiteral("focus figure"); }

  bool enabled = true;
  bool check = false;
  QStringList calls;
  QList<int> slide;
  std::function<void()> duringSwitch;
};

// Answers the figure's questions with a fixed button and keeps the texts.
class AnsweringEngineHost : public engine::QuietEngineHost {
 public:
  AnsweringEngineHost() { engine::setEngineHost(this); }
  ~AnsweringEngineHost() override { engine::setEngineHost(nullptr); }
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    asked << Request.Text;
    return answer;
  }
  platform::MsgResult answer = platform::IdYes;
  QStringList asked;
};

// Lets queued timers run for ms milliseconds.
inline void runEventsFor(int ms) {
  // A nested loop is needed because timers fire only while events are processed; sleeping would
  // hold them back.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
