/*
 * Turns compiler type names into readable ones through the C++ ABI's demangler, and raises the
 * exception for checked casts in SaveValueRef and SaveTarget that meet another type.
 */
#include "save/types/save_type.h"

#include <cxxabi.h>
#include <cstdlib>

namespace save {

namespace {
std::string Demangled(const char* cppName) {
  int status = 0;
  char* name = abi::__cxa_demangle(cppName, nullptr, nullptr, &status);
  // A name that cannot be demangled is returned raw; free accepts the null pointer of that case.
  std::string result = status == 0 && name ? name : cppName;
  std::free(name);
  return result;
}
}  // namespace

std::string DemangledName(const SaveType& type) { return Demangled(type.cppName); }
std::string DemangledName(const std::type_info& type) { return Demangled(type.name()); }

void detail::ThrowWrongType(const SaveType& held, const SaveType& wanted) {
  throw engine::InvalidCastException("A value of type " + DemangledName(held) + " cannot be used as " +
                                     DemangledName(wanted) + ".");
}

}  // namespace save
