/*
 * Binds action words to the functions that carry them out. Each handler first asks c.has for the
 * highest argument it reads, so a call that fails this test returns false before an argument is
 * touched. After that the handler passes the arguments on and returns the function's own result;
 * words that produce text hand over c.out for it.
 */
#include "engine/outside/OutsideActions.h"

#include "engine/ActionRegistry.h"
#include "engine/outside/MailActions.h"
#include "engine/outside/ProgramActions.h"
#include "engine/outside/UserCommands.h"
#include "engine/outside/WebActions.h"

namespace engine {

void registerOutsideActions() {
  auto add = [](const char* word, ActionHandler handler) {
    registerAction(QString::fromLatin1(word), std::move(handler));
  };
  add("exec", [](ActionCall& c) { return c.has(2) && RunProgram(c.A(1), c.A(2)); });
  // With FromCommand set, a failure becomes the answer and ShowErrors has no effect.
  add("loadfile", [](ActionCall& c) { return c.has(2) && OpenDocument(c.A(1), c.A(2), true, true); });
  add("checkapp", [](ActionCall& c) { return c.has(1) && CheckApp(c.A(1), c.out); });
  add("pathfromapp", [](ActionCall& c) { return c.has(1) && PathFromApp(c.A(1), c.out); });
  add("testinteger", [](ActionCall& c) { return c.has(3) && TestNumberRange(c.A(1), c.A(2), c.A(3)); });
  // Shares the integer test, so "2,5" counts as 2 here too.
  add("testnumber", [](ActionCall& c) { return c.has(3) && TestNumberRange(c.A(1), c.A(2), c.A(3)); });
  add("testfilename", [](ActionCall& c) { return c.has(1) && IsValidFileName(c.A(1)); });
  add("websearch", [](ActionCall& c) { return c.has(1) && WebSearch(c.A(1)); });
  add("webencyclopediasearch", [](ActionCall& c) { return c.has(1) && WebEncyclopediaSearch(c.A(1)); });
  add("browse", [](ActionCall& c) { return c.has(1) && OpenWebPage(c.A(1), true, false); });
  add("resolvemailname", [](ActionCall& c) { return c.has(1) && ResolveMailName(c.A(1), c.out); });
  add("sendmailto", [](ActionCall& c) { return c.has(1) && SendMailTo(c.A(1)); });
  add("createqacmd", [](ActionCall& c) { return c.has(2) && CreateUserCommand(c.A(1), c.A(2), true); });
}

}  // namespace engine
