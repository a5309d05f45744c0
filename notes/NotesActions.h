#pragma once
// The action words of the notes.
namespace notes {

// Registers "shownotes", "makenote", "makeemptynote" and "makeemptylink".
void registerActions();

}  // namespace notes
