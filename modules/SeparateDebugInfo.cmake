# What a built menu carries is stripped: the player and the modules the designer copies beside it
# (or into a single executable) lose their debug information right after linking. It is kept for
# developers in "<file>.debug" beside the program, which the stripped file names by debug link, so
# debuggers and symbolizers still find it. Instrumented builds keep their debug information in
# place: their reports are read where they were built, and nothing from them ships.
function(pelldrin_separate_debug_info target)
  if(PELLDRIN_FUZZ OR PELLDRIN_SANITIZE OR PELLDRIN_TSAN OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-unneeded --remove-section=.gnu_debuglink
            --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Moving the debug information of ${target} into a file of its own"
    VERBATIM)
endfunction()
