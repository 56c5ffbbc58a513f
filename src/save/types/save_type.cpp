#include "save/types/save_type.h"

#include <cxxabi.h>
#include <cstdlib>

namespace save {

std::string DemangledName(const SaveType& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.cppName, nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.cppName;
  std::free(name);
  return result;
}

void detail::ThrowWrongType(const SaveType& held, const SaveType& wanted) {
  throw engine::InvalidCastException("A value of type " + DemangledName(held) + " cannot be used as " +
                                     DemangledName(wanted) + ".");
}

}  // namespace save
