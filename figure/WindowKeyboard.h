#pragma once
// Handing the keyboard to a window at once. Asking the window manager to activate a window
// takes a moment; when the window that has the keyboard is about to close, a key typed in
// that moment would reach no window at all. On X11 the figure therefore sets the input
// focus itself, on the same connection and so before the closing window is unmapped.
class QWidget;

namespace figure {

// Gives the window the keyboard now where the window system allows it (X11), and asks for
// its activation as usual.
void HandKeyboardNow(QWidget* Window);

// Whether the window system has the keyboard at a window of this program. Asked when the
// toolkit knows of no active window, as in the moment between a closing window and the
// next: the figure may have taken the keyboard already. False where it cannot be told.
bool KeyboardInProgram();

// Whether the window system has the keyboard at no program's window: at none, at the desktop
// or at the window manager's own window (where a window manager puts it when the window that
// had it goes and no other is there to take it). False where it cannot be told.
bool KeyboardAtNoWindow();

}  // namespace figure
