#pragma once
// The action words that reach outside the program: programs and documents, the checks
// that go with them, web pages and searches, mail and the user's own commands.
namespace engine {

// Registers "exec", "loadfile", "checkapp", "pathfromapp", "testinteger", "testnumber",
// "testfilename", "websearch", "webencyclopediasearch", "browse", "resolvemailname",
// "sendmailto" and "createqacmd".
void registerOutsideActions();

}  // namespace engine
