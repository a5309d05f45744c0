/*
 * Hands each window request to calendar(), tools() or menus() and gives that part's answer back
 * unchanged. The accessor looks its part up again on each call, so a part set after this object
 * was installed, as WireProgram does with the tools and the menus, answers from the next call on.
 * Until then the quiet base object answers.
 */
#include "app/AppFigureWindows.h"

namespace app {

QWidget* AppFigureWindows::WelcomeWindow() { return calendar().WelcomeWindow(); }
bool AppFigureWindows::RemindLoaded() { return calendar().RemindLoaded(); }
QWidget* AppFigureWindows::RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool Replace) {
  return calendar().RemindInit(Appmnts, Replace);
}
QWidget* AppFigureWindows::RemindWindow() { return calendar().RemindWindow(); }
QWidget* AppFigureWindows::ClockWindow() { return tools().ClockWindow(); }
void AppFigureWindows::ClockSetDateTime() { tools().ClockSetDateTime(); }
QWidget* AppFigureWindows::StopWatchWindow() { return tools().StopWatchWindow(); }
QWidget* AppFigureWindows::InputAssistantWindow() { return menus().InputAssistantWindow(); }
QWidget* AppFigureWindows::MenuWindow(int MenuType) { return menus().MenuWindow(MenuType); }
engine::CICWordList AppFigureWindows::BuildCompletionList(const QString& Text) {
  return menus().BuildCompletionList(Text);
}
void AppFigureWindows::ShowCompletion(QWidget* figure, const engine::CICWordList& words, int MaxCount,
                                      const QString& RealText) {
  menus().ShowCompletion(figure, words, MaxCount, RealText);
}
void AppFigureWindows::CloseCompletion() { menus().CloseCompletion(); }

}  // namespace app
