# Run by `cmake --install` before the first file is copied: the folders on the way to each of
# PELLDRIN_DESTINATIONS that are not there yet, up to the first one that is, the prefix and its
# parents included. apps/InstallSteps.cmake opens them to every user once they are made.
set(PELLDRIN_MISSING_FOLDERS)
foreach(_destination IN LISTS PELLDRIN_DESTINATIONS)
  cmake_path(SET _folder NORMALIZE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${_destination}")
  while(NOT EXISTS "${_folder}" AND NOT IS_SYMLINK "${_folder}")
    list(APPEND PELLDRIN_MISSING_FOLDERS "${_folder}")
    cmake_path(GET _folder PARENT_PATH _parent)
    if(_parent STREQUAL _folder)
      break()
    endif()
    set(_folder "${_parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES PELLDRIN_MISSING_FOLDERS)
