#pragma once
// Forward declaration of the data-file node, for headers that only pass it along.

namespace engine {
struct DataNode;
}
