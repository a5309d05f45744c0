#pragma once
// The one idiom for a window the program keeps once: derive from SingleWindow<Window>.
//   Window::Instance()  the window, made when there is none (the figure may have unloaded,
//                       that is deleted, the last one);
//   Window::Existing()  the window when there is one, else null.
// The window is owned by whoever shows it (the figure deletes a state's window when it
// unloads it); the pointer kept here clears itself when the window goes.
#include <QPointer>

namespace shell {

template <typename Window>
class SingleWindow {
 public:
  static Window* Instance() {
    QPointer<Window>& w = slot();
    if (!w) w = new Window();
    return w.data();
  }
  static Window* Existing() { return slot().data(); }

 private:
  static QPointer<Window>& slot() {
    static QPointer<Window> window;
    return window;
  }
};

}  // namespace shell
