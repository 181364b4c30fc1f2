# The program as Debian hardens its own packages (dpkg-buildflags with
# hardening=+all): string and memory functions checked at run time
# (_FORTIFY_SOURCE=2, which needs the optimiser), a stack protector, the
# relocations read-only and bound at start (RELRO, BIND_NOW), and
# position-independent executables. The Debian package is made from this
# build. Not for the sanitizer and fuzzing builds, which bring their own
# instrumentation, nor for Windows.
if(QUORVEL_SANITIZE OR QUORVEL_FUZZ OR WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(quorvel_hardening_default OFF)
else()
  set(quorvel_hardening_default ON)
endif()
option(QUORVEL_HARDENING "Build with Debian's hardening flags" ${quorvel_hardening_default})

if(QUORVEL_HARDENING)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
