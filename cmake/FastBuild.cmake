# What keeps a full build short, so that CI's four builds fit a two-core machine: a faster linker
# when one is installed, debug information only as far as a build uses it, and the Qt and standard
# headers that almost every unit includes compiled once per build.

# mold, else lld, links the big test programs several times faster than the default linker. The
# choice goes into the linker flags so that every later link check (CheckLinkerFlag) tests it too.
option(PELLDRIN_FAST_LINKER "Link with mold or lld when one is installed" ON)
if(PELLDRIN_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(_linker mold lld)
    check_linker_flag(CXX "-fuse-ld=${_linker}" PELLDRIN_HAVE_${_linker})
    if(PELLDRIN_HAVE_${_linker})
      foreach(_kind EXE SHARED MODULE)
        string(APPEND CMAKE_${_kind}_LINKER_FLAGS " -fuse-ld=${_linker}")
      endforeach()
      break()
    endif()
  endforeach()
endif()

# The instrumented builds exist to run the tests: their reports need file and line, which -g1
# gives, not the types and variables a debugger shows, which cost a third of the compile time.
# They are optimized at -O1, the level the sanitizers are made for: it finds the same faults and
# compiles instrumented code in two thirds of the time -O2 takes.
if(PELLDRIN_SANITIZE OR PELLDRIN_TSAN OR PELLDRIN_FUZZ)
  add_compile_options(-O1 -g1)
endif()
# The plain build keeps full debug information for a debugger. A plain build made only to be
# tested (the test run, scripts/test.sh) asks for line tables alone, as the instrumented builds
# have: a library unit compiles in a fifth less time, and its reports and stack traces stay whole.
option(PELLDRIN_LINE_TABLES "Debug information as line tables alone (a build made only to be tested)" OFF)
if(PELLDRIN_LINE_TABLES)
  add_compile_options(-g1)
endif()

# Precompiled headers: one for the layer libraries and the programs, one for the test programs
# (with GoogleTest), each compiled once per build and reused by every target that links Qt
# Widgets, which all share the compile flags. A header listed here is still included wherever it
# is used: every unit compiles without them. They are on by default for clang (the fuzz build),
# whose precompiled header is read lazily: a unit that includes Qt Widgets compiles in half its
# time. GCC maps its whole 200 MB header into every unit; the page faults cost as much as the
# parsing saves, more in units that include little of Qt, so GCC builds leave them off unless
# -DPELLDRIN_PCH=ON asks for them. Under a compiler cache (CMAKE_CXX_COMPILER_LAUNCHER, as
# ccache-env.sh sets it) they are off as well: GCC writes a precompiled header differently at
# each build, so every unit that uses it would miss the cache, in every work tree.
if(CMAKE_CXX_COMPILER_LAUNCHER OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
option(PELLDRIN_PCH "Precompile the Qt and standard headers most units include" ${_pch_default})
# The test programs are the exception in GCC's plain builds: a test unit is compiled unoptimized
# and includes Qt Widgets and GoogleTest whole, so that parsing them is most of its time. On a
# quiet core a desktop test's unit compiles in 8.6 s with the header against 12.1 s without (user +
# sys 8.2 s and 10.3 s), which pays for the header's own 17 s many times over. Under the
# sanitizers it saved nothing (12.4 s and 12.6 s), so the instrumented builds leave it off, as does
# a build under a compiler cache.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT PELLDRIN_SANITIZE AND NOT PELLDRIN_TSAN AND NOT PELLDRIN_FUZZ)
  set(_test_pch_default ON)
else()
  set(_test_pch_default OFF)
endif()
option(PELLDRIN_TEST_PCH "Precompile the headers of the test programs" ${_test_pch_default})
set(PELLDRIN_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <utility> <vector>
  <QApplication> <QColor> <QFile> <QFont> <QImage> <QMouseEvent> <QPainter> <QPixmap> <QPointer>
  <QRect> <QString> <QTimer> <QWidget>)
set(PELLDRIN_TEST_PCH_HEADERS ${PELLDRIN_PCH_HEADERS} <QProcess> <QTemporaryDir> <gtest/gtest.h>)

# `pelldrin_precompile(target FROM owner)` reuses the headers compiled for `owner`;
# `pelldrin_precompile(target HEADERS ...)` compiles them for `target`.
function(pelldrin_precompile target)
  cmake_parse_arguments(_pch "" "FROM" "HEADERS" ${ARGN})
  if(NOT PELLDRIN_PCH)
    return()
  endif()
  if(_pch_FROM)
    target_precompile_headers(${target} REUSE_FROM ${_pch_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${_pch_HEADERS})
  endif()
endfunction()

# Batches: the layers' libraries and test programs are many units that all include much of Qt
# (and GoogleTest), whose parsing is a good part of a unit's time. `pelldrin_batched(target)`
# compiles a target's files in batches, so that the headers are parsed once per batch; batches
# stay small, so that a compile error still names a file among few. The file-local names of a
# batched target's files must then differ from each other.
set(PELLDRIN_UNITY_BATCH 8 CACHE STRING "Source files compiled together as one unit (0: each alone)")
function(pelldrin_batched target)
  if(PELLDRIN_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELLDRIN_UNITY_BATCH})
  endif()
endfunction()

# Test programs, batched with `pelldrin_test_program(target UNITY)`. Their debug information is line
# tables: a failing test's report and a stack trace need no more, and full debug information of the
# assertion macros' code doubles a test unit's compile time. They are not optimized either: their
# own code sets up cases and compares results, while the work they measure runs in the libraries,
# which keep the build's optimization; optimizing the assertion macros' code is most of a test
# unit's compile time (a batch of eight test files, plain: 34 s at -O2, 22 s unoptimized; under the
# sanitizers 85 s at -O1, 42 s). A fuzz target's own code runs at every input, so the fuzz build
# keeps it optimized.
function(pelldrin_test_program target)
  cmake_parse_arguments(_test "UNITY" "" "" ${ARGN})
  if(_test_UNITY)
    pelldrin_batched(${target})
  endif()
  target_compile_options(${target} PRIVATE -g1)
  if(NOT PELLDRIN_FUZZ)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  # Under AddressSanitizer a test program holds two million relative relocations (the sanitizers'
  # records of every global and type): a position-independent program applies them at each of its
  # two thousand starts, half of the start of a one-test run. A program at a fixed address has none.
  get_target_property(_type ${target} TYPE)
  if(PELLDRIN_SANITIZE AND _type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -no-pie)
  endif()
endfunction()
