#pragma once
// How a window closes the figure state it is shown in: the one way for every state window.
#include <QWidget>

namespace figure {

// Closes the state whose window is Window, found when closing (an index handed out when the
// state opened may have moved since). DoUnload unloads the window with its state; ShowOther
// shows the state below. Without a figure or such a state the window is hidden and, with
// DoUnload, deleted once control returns to the event loop. True when a state was closed.
bool CloseOwnState(QWidget* Window, bool ShowOther = false, bool DoUnload = true);

}  // namespace figure
