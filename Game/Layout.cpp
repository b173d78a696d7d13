// Where the host finds what was built or installed with it.
#include "Host.h"
#include <filesystem>

// The same path from bin/ in the build folder (a link to the source Data/) and in an installed prefix,
// so neither depends on where it was built.
std::string DefaultDataRoot() {
  return (std::filesystem::path(ExecutableDir()) / VL_DATADIR_FROM_BIN).lexically_normal().string();
}
