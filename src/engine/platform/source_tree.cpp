#include "engine/platform/source_tree.h"

// The build defines WINDLASS_SOURCE_DIR for this file alone, so that the other files compile alike in
// every checkout.
namespace engine {

std::filesystem::path SourceTree() { return std::filesystem::path(WINDLASS_SOURCE_DIR); }

}  // namespace engine
