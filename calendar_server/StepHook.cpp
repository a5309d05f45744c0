/*
 * Keeps one process-wide hook, which passStep runs synchronously when set.
 */
#include "calendar_server/StepHook.h"

namespace cycalendar {
namespace {

// Built on first use, so even static initialisers can set it.
std::function<void(const QString&)>& stepHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

}  // namespace

void setStepHook(std::function<void(const QString& step)> hook) { stepHook() = std::move(hook); }

void passStep(const QString& step) {
  if (stepHook()) stepHook()(step);
}

}  // namespace cycalendar
