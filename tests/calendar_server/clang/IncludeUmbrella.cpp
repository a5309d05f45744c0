// Compiled by clang++ (syntax only) to show that the library's public interface builds
// with it: nothing but the umbrella header.
#include "cycalendar/cycalendar.h"
