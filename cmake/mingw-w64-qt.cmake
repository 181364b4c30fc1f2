# Cross build of the whole program for 64-bit Windows with Debian's
# MinGW-w64 (POSIX threads) against the Qt for Windows kept in
# third_party/qt6-mingw64, unpacked into the build folder at configure time.
# Qt's DLLs use the shared C++ runtime, so the program does too: a static
# libstdc++ beside Qt's shared one would give two heaps and two sets of
# exception types.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

get_filename_component(_quorvel_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_quorvel_qt_archive "${_quorvel_root}/third_party/qt6-mingw64/qt-6.4.2-mingw64.tar.xz")
# The toolchain file is read again for every try-compile, in folders of
# their own: the unpacked Qt's place is fixed by the first read.
if(DEFINED ENV{QUORVEL_QT_WINDOWS_DIR})
  set(QUORVEL_QT_WINDOWS_DIR "$ENV{QUORVEL_QT_WINDOWS_DIR}")
elseif(NOT QUORVEL_QT_WINDOWS_DIR)
  set(QUORVEL_QT_WINDOWS_DIR "${CMAKE_BINARY_DIR}/qt-6.4.2-mingw64")
endif()
set(ENV{QUORVEL_QT_WINDOWS_DIR} "${QUORVEL_QT_WINDOWS_DIR}")
if(NOT EXISTS "${QUORVEL_QT_WINDOWS_DIR}/lib/cmake/Qt6/Qt6Config.cmake")
  if(NOT EXISTS "${_quorvel_qt_archive}")
    message(FATAL_ERROR "Qt für Windows fehlt: ${_quorvel_qt_archive} (scripts/build-qt-windows.sh baut es)")
  endif()
  get_filename_component(_quorvel_qt_parent "${QUORVEL_QT_WINDOWS_DIR}" DIRECTORY)
  file(MAKE_DIRECTORY "${_quorvel_qt_parent}")
  message(STATUS "Unpacking Qt for Windows into ${_quorvel_qt_parent}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${_quorvel_qt_archive}"
    WORKING_DIRECTORY "${_quorvel_qt_parent}" COMMAND_ERROR_IS_FATAL ANY)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${QUORVEL_QT_WINDOWS_DIR}")
set(CMAKE_PREFIX_PATH "${QUORVEL_QT_WINDOWS_DIR}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Qt's tools (moc, rcc) are Debian's, of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
find_program(QUORVEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
