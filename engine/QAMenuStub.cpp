#include "engine/QAMenuStub.h"

namespace engine {

void LoadQAMenu() {}

}  // namespace engine
