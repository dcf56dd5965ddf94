#pragma once
// Keeping the OpenGL driver in memory until the process ends.

namespace zotel {

// Mesa unloads its driver when the last OpenGL context goes, after which the
// leak checker at exit can no longer name the module of the few allocations
// the driver keeps for the process, and its suppressions cannot match them.
// Called near the end of a leak-checked run, this pins every loaded driver
// module (the DRI driver, libgallium, LLVM) so their names stay known.
void keepGraphicsDriversLoaded();

} // namespace zotel
