# What keeps a full build short, so that CI's four builds fit a two-core machine: a faster linker
# when one is installed, and debug information only as far as a build uses it.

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
