#pragma once
// Command files (".obc"): plain text, one command after the other, separated by "#" lines;
// each command holds "Syntax=" lines, limits, flags and the lines of its templates.
#include <QString>

namespace engine {

// Reads the block's FileName into CommandBlocks(BlockIndex); False after a failure, which
// is shown in the figure's bubble (ShowErrors) or only left as the engine's answer.
bool LoadCommandFile(int BlockIndex, bool ShowErrors);

// Writes the block to its FileName (UTF-8, CR LF), replacing the file as a whole; the
// header (one or more lines joined by CR LF) comes first. False after a failure, which is
// shown in the figure's bubble.
bool SaveCommandFile(int BlockIndex, const QString& Header);

}  // namespace engine
