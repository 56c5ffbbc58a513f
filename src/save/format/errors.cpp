/*
 * Wraps a caller's bare phrase in a common prefix and closing full stop, so the phrase should
 * carry neither itself.
 */
#include "save/format/errors.h"

namespace save {

SaveFormatException SaveFormatException::Damaged(std::string_view problem) {
  return SaveFormatException("Save data is damaged: " + std::string(problem) + ".");
}

SaveEndOfDataException::SaveEndOfDataException(std::string_view what)
    : SaveFormatException("Save data is damaged: " + std::string(what) + " runs past the end of the data.") {}

}  // namespace save
