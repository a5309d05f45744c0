#pragma once
// Libraries the program opens when a feature is first used (sounds, desktop entries,
// metafiles), so that a start does not load them.
#include <QLibrary>

namespace platform {

// Looks a function of an opened library up into a typed pointer; false (and a null
// pointer) when the library has no such function.
template <typename F>
bool resolveFunction(QLibrary& library, const char* name, F& function) {
  function = reinterpret_cast<F>(library.resolve(name));
  return function != nullptr;
}

}  // namespace platform
