# Every build-time setting and compile-time switch of the project lives here.

# The resource key scrambles every packaged file and the save file. 37 printable characters.
set(ZOMBIES_RESOURCE_KEY "Zq7#Lr2!Wm9-Tb4%Hx6^Nc1&Vp8*Kd3(Fs5)G" CACHE STRING
    "Key text that scrambles the packaged resources and the save file (37 printable characters)")
# Application key of the analytics service (32 upper-case hexadecimal digits).
set(ZOMBIES_ANALYTICS_KEY "6F1C2A9B3D4E5F60718293A4B5C6D7E8" CACHE STRING
    "Analytics application key (32 upper-case hex digits)")
set(ZOMBIES_DEFAULT_SERVER "http://127.0.0.1:8460/" CACHE STRING "Default game server base address")
# The maker's web page that the main menu's promotional banner opens.
set(ZOMBIES_MAKER_URL "https://www.norvik.example/games" CACHE STRING "Web page the main menu's banner opens")

# The engine knows nothing of the game; what it must know comes in as its own parameters:
# the "format" tag every armature file carries.
set(ENGINE_ARMATURE_FORMAT "zombies-armature")

string(LENGTH "${ZOMBIES_RESOURCE_KEY}" _zombies_key_length)
if(NOT _zombies_key_length EQUAL 37)
  message(FATAL_ERROR "ZOMBIES_RESOURCE_KEY must be 37 characters long, it has ${_zombies_key_length}")
endif()
string(LENGTH "${ZOMBIES_ANALYTICS_KEY}" _zombies_app_key_length)
if(NOT _zombies_app_key_length EQUAL 32)
  message(FATAL_ERROR "ZOMBIES_ANALYTICS_KEY must be 32 characters long")
endif()

option(ZOMBIES_WERROR "Treat compiler warnings as errors" OFF)
option(ZOMBIES_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(ZOMBIES_BUILD_BENCH "Build the Google Benchmark programs in bench/" ON)
option(ZOMBIES_BUILD_JNI "Build the Android entry library against the desktop JDK's jni.h" ON)
option(ZOMBIES_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; instruments every library)" OFF)

# Where the build writes the package (the `resources` target of assets/); programs look for it as
# "Resources" beside their bin/ folder.
set(ZOMBIES_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)

# Generated header: the settings as C++ constants. Game code includes "ZombiesConfig.h".
set(ZOMBIES_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZombiesConfig.h.in ${ZOMBIES_GENERATED_DIR}/ZombiesConfig.h @ONLY)

if(CMAKE_CXX_COMPILER_LAUNCHER STREQUAL "")
  unset(CMAKE_CXX_COMPILER_LAUNCHER)
endif()
find_program(ZOMBIES_CCACHE ccache)
if(ZOMBIES_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${ZOMBIES_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZOMBIES_CCACHE})
endif()
