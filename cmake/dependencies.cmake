# Every third-party library, found once; only src/engine/ includes their headers.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(YAMLCPP REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(AUDIO REQUIRED IMPORTED_TARGET openal sndfile kissfft-float)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)

add_library(windlass_thirdparty INTERFACE)
target_include_directories(windlass_thirdparty SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(windlass_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::YAMLCPP PkgConfig::AUDIO PkgConfig::GLES
  OpenSSL::SSL OpenSSL::Crypto CURL::libcurl fmt::fmt spdlog::spdlog Threads::Threads
  ${RECAST_LIB} ${DETOUR_LIB})
target_compile_definitions(windlass_thirdparty INTERFACE SPDLOG_FMT_EXTERNAL)
