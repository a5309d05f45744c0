#pragma once
// Program entry: command-line switches, single-instance rule, process-wide globals.
namespace shell {

int runMain(int argc, char** argv);

}  // namespace shell
