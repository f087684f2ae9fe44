# Build options. Every part that needs a library Debian has no Windows build of is an option that
# is on by default and off by default when cross-compiling for Windows, so that the mingw-w64 build
# (scripts/test) leaves it out while a build on Windows itself (Qt's installer, MSYS2) keeps it.

option(ZEMAT_WERROR "Treat compiler warnings as errors (on in the project's scripts and CI)" OFF)
option(ZEMAT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZEMAT_BUILD_TESTS "Build the tests" ON)
option(ZEMAT_BUILD_BENCH "Build the benchmarks" OFF)
option(ZEMAT_BUILD_CLI "Build the command line zemat-export" ON)
option(ZEMAT_CORE_ONLY "Build only the core library" OFF)
option(ZEMAT_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; turns the sanitizers on)" OFF)

set(ZEMAT_WINDOWS_CROSS OFF)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(ZEMAT_WINDOWS_CROSS ON)
endif()

# zemat_platform_option(NAME "text"): an option that is ON, except in a cross build for Windows.
function(zemat_platform_option name text)
  if(ZEMAT_WINDOWS_CROSS)
    option(${name} "${text} (off in a cross build for Windows)" OFF)
  else()
    option(${name} "${text}" ON)
  endif()
endfunction()

# Qt 6: Debian has no Windows build of it.
zemat_platform_option(ZEMAT_BUILD_APP "Build the Qt window program zemat")
# SQLite (through SQLiteCpp) for the readout archive; without it the station keeps no archive.
# Later parts that need libraries without a Windows build in Debian take their option the same way.
zemat_platform_option(ZEMAT_WITH_ARCHIVE "Keep every readout in an SQLite archive (needs SQLiteCpp)")
# libxlsxwriter for the Excel workbook format; without it the format list has no xlsx.
zemat_platform_option(ZEMAT_WITH_XLSX "Offer the Excel workbook (xlsx) format (needs libxlsxwriter)")
# Qt GUI draws the PDF hand-over report (offscreen for the command line); without it no PDF.
zemat_platform_option(ZEMAT_WITH_PDF "Offer the PDF report format (needs Qt 6 GUI)")

# The simulator program runs on POSIX pseudo-terminals; Windows builds only its models.
if(WIN32)
  set(ZEMAT_BUILD_SIM OFF)
else()
  option(ZEMAT_BUILD_SIM "Build the simulated instruments zemat-sim" ON)
endif()

# mingw-w64 programs that run without the compiler's DLLs beside them.
if(WIN32 AND MINGW)
  option(ZEMAT_STATIC_RUNTIME "Link the C++ runtime statically" ON)
else()
  set(ZEMAT_STATIC_RUNTIME OFF)
endif()

# Debian's header-only libraries for a cross build: copies under `dir`, since a cross compiler does
# not search /usr/include.
function(zemat_copy_debian_headers dir)
  configure_file(/usr/include/SimpleIni.h ${dir}/SimpleIni.h COPYONLY)
  if(EXISTS /usr/include/CLI/CLI.hpp)
    file(GLOB cli11 /usr/include/CLI/*.hpp /usr/include/CLI/impl/*.hpp)
    foreach(header IN LISTS cli11)
      file(RELATIVE_PATH name /usr/include ${header})
      configure_file(${header} ${dir}/${name} COPYONLY)
    endforeach()
  endif()
endfunction()
