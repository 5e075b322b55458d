# The system libraries of the desktop build (cmake/Dependencies.cmake), under the same target names,
# for an Android ABI. The NDK itself has zlib, EGL, GLESv2, pthreads and jni.h; the others are
# prebuilt for each ABI by the host project (SDL2 and its image, ttf and mixer libraries from their
# Android projects, libcurl, OpenSSL's libcrypto, tinyxml2, the nlohmann-json headers) and laid out as
#
#   ${ZOMBIES_ANDROID_DEPS}/${ANDROID_ABI}/include/...
#   ${ZOMBIES_ANDROID_DEPS}/${ANDROID_ABI}/lib/lib<name>.so (or .a)
set(ZOMBIES_ANDROID_DEPS "" CACHE PATH "Folder of the prebuilt libraries, one sub-folder per ABI")
if(NOT ZOMBIES_ANDROID_DEPS)
  message(FATAL_ERROR "Set ZOMBIES_ANDROID_DEPS to the folder of the prebuilt libraries (see jni/README.md)")
endif()
set(_deps ${ZOMBIES_ANDROID_DEPS}/${ANDROID_ABI})

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

# An imported target NAME for the library LIB of the prebuilt folder.
function(zombies_android_prebuilt name lib)
  find_library(_path_${lib} NAMES ${lib} PATHS ${_deps}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(${name} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${_path_${lib}}
                                           INTERFACE_INCLUDE_DIRECTORIES "${_deps}/include;${_deps}/include/SDL2")
endfunction()

zombies_android_prebuilt(PkgConfig::SDL2 SDL2)
zombies_android_prebuilt(PkgConfig::SDL2_IMAGE SDL2_image)
zombies_android_prebuilt(PkgConfig::SDL2_TTF SDL2_ttf)
zombies_android_prebuilt(PkgConfig::SDL2_MIXER SDL2_mixer)
zombies_android_prebuilt(PkgConfig::TINYXML2 tinyxml2)
zombies_android_prebuilt(CURL::libcurl curl)
zombies_android_prebuilt(OpenSSL::Crypto crypto)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_deps}/include)

add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EGL PROPERTIES INTERFACE_LINK_LIBRARIES EGL)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::GLESV2 PROPERTIES INTERFACE_LINK_LIBRARIES GLESv2)

# jni.h is in the NDK's sysroot, which the compiler searches anyway.
set(JNI_INCLUDE_DIRS ${CMAKE_SYSROOT}/usr/include)
