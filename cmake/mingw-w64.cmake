# Cross toolchain for 64-bit Windows: Debian's mingw-w64 with POSIX threads (std::thread
# works). Qt and Little CMS for Windows come from the prefix named by WINQT_PREFIX (in the
# environment or on the command line); Qt's build tools (moc, rcc, uic) from the host:
#   cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DWINQT_PREFIX=/path/to/prefix -DQT_HOST_PATH=/usr
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${triple}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${triple}-windres)
set(CMAKE_AR /usr/bin/${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT WINQT_PREFIX AND DEFINED ENV{WINQT_PREFIX})
    set(WINQT_PREFIX $ENV{WINQT_PREFIX} CACHE PATH "Qt for Windows")
endif()
if(NOT WINQT_PREFIX)
    message(FATAL_ERROR "WINQT_PREFIX must name the prefix of Qt for Windows (scripts/windows.sh)")
endif()
# Tried again for every project the toolchain file is read in (try_compile among them).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WINQT_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${WINQT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
# pkg-config sees only the prefix's own .pc files (Little CMS).
set(ENV{PKG_CONFIG_LIBDIR} ${WINQT_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
