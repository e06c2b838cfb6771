# Run by `cmake --install` once the programs are copied, with the paths apps/Install.cmake sets.
# Under the rules of the CMake the project asks for, as its other files are (an install script has
# none of its own).
cmake_policy(VERSION 3.25)

# The designer is built with its debug information for developers; users get it stripped, as they
# get the player and the modules. Stripped into a file of its own that then takes the installed
# one's name: strip rewrites a file in place, which the system refuses ("Text file busy") while a
# user runs it, as on an update that finds the designer unchanged; users running it keep the file
# they started from. Its dates go with it, so that the next update still finds it unchanged.
if(PELLDRIN_STRIP)
  set(_designer "$ENV{DESTDIR}${PELLDRIN_INSTALLED_DESIGNER}")
  set(_stripping "${_designer}.stripping~")
  execute_process(COMMAND "${PELLDRIN_STRIP}" --preserve-dates -o "${_stripping}" "${_designer}"
    RESULT_VARIABLE _stripped ERROR_VARIABLE _why)
  if(NOT _stripped EQUAL 0)
    file(REMOVE "${_stripping}")
    message(FATAL_ERROR "Cannot strip ${PELLDRIN_INSTALLED_DESIGNER}: ${_why}")
  endif()
  # Any user runs it, whatever umask the installing account has.
  file(CHMOD "${_stripping}" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(RENAME "${_stripping}" "${_designer}")
endif()

# The desktop entry starts the start command of this prefix, quoted as the entry's rules ask where
# the prefix holds a blank or another character the entry's command line reserves.
set(_command "${PELLDRIN_START_COMMAND}")
string(REPLACE "%" "%%" _command "${_command}")
if(NOT _command MATCHES "^[^ \t\n\"'\\\\><~|&;$*?#()`]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" _command "${_command}")
  set(_command "\"${_command}\"")
endif()
# The entry's values keep a backslash as two.
string(REPLACE "\\" "\\\\" PELLDRIN_START_COMMAND "${_command}")
# Written straight where it goes: what names the prefix has no place in the build tree.
message(STATUS "Installing: $ENV{DESTDIR}${PELLDRIN_DESKTOP_ENTRY}")
configure_file("${PELLDRIN_DESKTOP_TEMPLATE}" "$ENV{DESTDIR}${PELLDRIN_DESKTOP_ENTRY}" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Listed as CMake lists what it copies: as the installed system names it, without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${PELLDRIN_DESKTOP_ENTRY}")

# The folders the install made, the prefix and its parents among them, were made under the
# installing account's umask, which may keep other users out (sudo keeps a strict one of the user's):
# every user may enter them and read what they list. Folders that were there before keep their mode.
set(_made)
foreach(_folder IN LISTS PELLDRIN_MISSING_FOLDERS)
  if(IS_DIRECTORY "${_folder}" AND NOT IS_SYMLINK "${_folder}")
    list(APPEND _made "${_folder}")
  endif()
endforeach()
if(_made)
  file(CHMOD ${_made} PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# The record of what installs made in this prefix, which scripts/uninstall.sh removes: a file or
# link on each line, a folder an install made with "/" at its end, as the installed system names
# them (without DESTDIR). An update keeps what earlier installs recorded: the folders they made,
# which are there by now, and files this install may no longer bring.
set(_record "$ENV{DESTDIR}${PELLDRIN_INSTALL_RECORD}")
set(_lines)
if(EXISTS "${_record}")
  # Read whole: paths may hold any bytes but a line break.
  file(READ "${_record}" _lines)
  string(REPLACE "\n" ";" _lines "${_lines}")
  list(FILTER _lines INCLUDE REGEX "^/")
endif()
list(APPEND _lines ${CMAKE_INSTALL_MANIFEST_FILES} "${PELLDRIN_INSTALL_RECORD}")
string(LENGTH "$ENV{DESTDIR}" _staged)
foreach(_folder IN LISTS _made)
  string(SUBSTRING "${_folder}" ${_staged} -1 _folder)
  list(APPEND _lines "${_folder}/")
endforeach()
list(REMOVE_DUPLICATES _lines)
list(JOIN _lines "\n" _text)
message(STATUS "Installing: ${_record}")
file(WRITE "${_record}" "# What the install of Pelldrin made here, for scripts/uninstall.sh to remove\n${_text}\n")
file(CHMOD "${_record}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${PELLDRIN_INSTALL_RECORD}")
