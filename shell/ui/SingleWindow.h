#pragma once
// The one idiom for a window the program keeps once: derive from SingleWindow<Window>.
//   Window::Instance()  the window, made when there is none (the figure may have unloaded,
//                       that is deleted, the last one);
//   Window::Existing()  the window when there is one, else null.
// The window is owned by whoever shows it (the figure deletes a state's window when it
// unloads it); the pointer kept here clears itself when the window goes. A window that
// deletes itself later once closed calls Forget() when it closes: from then on it is no
// longer the window, and Instance() makes a new one.
#include <QObject>
#include <QPointer>

namespace shell {

// The figure marks a window it unloads: from then on it is no longer the window, also while
// it still waits to be deleted, and Instance() makes a new one.
inline void MarkUnloaded(QObject* window) {
  if (window) window->setProperty("UnloadedWindow", true);
}
inline bool IsUnloaded(const QObject* window) { return window && window->property("UnloadedWindow").toBool(); }

template <typename Window>
class SingleWindow {
 public:
  static Window* Instance() {
    QPointer<Window>& w = slot();
    if (!w || IsUnloaded(w.data())) w = new Window();
    return w.data();
  }
  static Window* Existing() {
    Window* w = slot().data();
    return IsUnloaded(w) ? nullptr : w;
  }

 protected:
  void Forget() {
    if (slot().data() == static_cast<Window*>(this)) slot() = nullptr;
  }

 private:
  static QPointer<Window>& slot() {
    static QPointer<Window> window;
    return window;
  }
};

}  // namespace shell
