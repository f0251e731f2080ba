# Run by CPack on the staged files before it packs them: every program stripped
# as Debian's dh_strip strips it, of its symbols, the compilers' comments and
# the notes.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # ELF
    execute_process(COMMAND ${CPACK_VH_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
