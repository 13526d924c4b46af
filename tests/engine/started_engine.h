// Every engine test runs with the engine started once for the whole
// program, as the program itself has it; tests of what happens without a
// start-up stop that start and restore it.
#pragma once

namespace engine_test {

void stopSharedStart();
void restoreSharedStart();

}  // namespace engine_test
