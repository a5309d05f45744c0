// The program's entry: hands over to Main() of the shell.
#include "shell/modMain.h"

int main(int argc, char** argv) { return shell::runMain(argc, argv); }
