# Installing for all users: `cmake --install build --prefix PREFIX` puts the two programs and all they
# open beside themselves (the modules, the default project, the templates) into one folder,
# PREFIX/lib/pelldrin, adds the start command PREFIX/bin/pelldrin, a link to the designer there, and
# the desktop entry and icons where a desktop's menu finds them. Nothing else of the build goes.
include(GNUInstallDirs)
set(PELLDRIN_PROGRAM_FOLDER ${CMAKE_INSTALL_LIBDIR}/pelldrin)
# Every user may enter the folders made, whatever umask the installing account has.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The folders files are copied into, below the prefix. CMake makes them and their missing parents,
# the prefix too, under the installing account's umask: which of them are missing is noted before
# the first file is copied, and apps/InstallSteps.cmake opens those to every user at the end.
set(_icon_sizes 16 32 48 256)
set(_destinations ${PELLDRIN_PROGRAM_FOLDER} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size IN LISTS _icon_sizes)
  list(APPEND _destinations ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
install(CODE "set(PELLDRIN_DESTINATIONS \"${_destinations}\")")
install(SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/InstallMissingFolders.cmake)

# Copied byte for byte: the player and the modules are stripped already, and the player carries its
# resource block, which no rewrite of its file may move.
install(PROGRAMS $<TARGET_FILE:Pelldrin> $<TARGET_FILE:Vessaro> DESTINATION ${PELLDRIN_PROGRAM_FOLDER})
foreach(_module pelldrin_webengine pelldrin_multimedia)
  if(TARGET ${_module})
    install(PROGRAMS $<TARGET_FILE:${_module}> DESTINATION ${PELLDRIN_PROGRAM_FOLDER})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/CDROM ${CMAKE_CURRENT_BINARY_DIR}/Option
  DESTINATION ${PELLDRIN_PROGRAM_FOLDER})

# The start command: a relative link, so that the tree works wherever it is installed or moved.
file(RELATIVE_PATH _designer_from_bin /${CMAKE_INSTALL_BINDIR} /${PELLDRIN_PROGRAM_FOLDER}/Pelldrin.exe)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed)
file(CREATE_LINK ${_designer_from_bin} ${CMAKE_CURRENT_BINARY_DIR}/installed/pelldrin SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/installed/pelldrin DESTINATION ${CMAKE_INSTALL_BINDIR})

# The designer's icon in the sizes its icon file holds, drawn for the menu's entry.
set(_desktop_icons ${CMAKE_CURRENT_BINARY_DIR}/installed/icons)
add_custom_command(OUTPUT ${_desktop_icons}/256x256.png
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/resources/make_desktop_icons.py
          ${CMAKE_SOURCE_DIR}/resources/icons/player.ico ${_desktop_icons}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/make_desktop_icons.py ${CMAKE_SOURCE_DIR}/resources/icons/player.ico
  COMMENT "Drawing the designer's icon for the desktop's menu"
  VERBATIM)
add_custom_target(desktop_icons DEPENDS ${_desktop_icons}/256x256.png)
add_dependencies(programs desktop_icons)
foreach(_size IN LISTS _icon_sizes)
  install(FILES ${_desktop_icons}/${_size}x${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME pelldrin.png)
endforeach()

# What the build keeps for developers goes stripped to users, the desktop entry names the start
# command of the prefix installed to, which is known only now, and the record of what the install
# made in the prefix goes into the program folder.
install(CODE "
  set(PELLDRIN_INSTALLED_DESIGNER \"\${CMAKE_INSTALL_PREFIX}/${PELLDRIN_PROGRAM_FOLDER}/Pelldrin.exe\")
  set(PELLDRIN_STRIP \"${CMAKE_STRIP}\")
  set(PELLDRIN_START_COMMAND \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pelldrin\")
  set(PELLDRIN_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/resources/pelldrin.desktop.in\")
  set(PELLDRIN_DESKTOP_ENTRY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/pelldrin.desktop\")
  set(PELLDRIN_INSTALL_RECORD \"\${CMAKE_INSTALL_PREFIX}/${PELLDRIN_PROGRAM_FOLDER}/install_manifest.txt\")")
install(SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/InstallSteps.cmake)
