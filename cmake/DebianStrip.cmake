# Run by CPack on the staged files, before the package is made: strips the executable as Debian's
# own packaging does (dh_strip), dropping its symbols and the compiler's .comment and .note sections.
set(executables)
foreach(dir games bin)
  set(exe "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/${dir}/murkhold")
  if(EXISTS ${exe} AND NOT IS_DIRECTORY ${exe})
    list(APPEND executables ${exe})
  endif()
endforeach()
if(NOT executables)
  message(FATAL_ERROR "no staged executable under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
endif()
foreach(exe ${executables})
  execute_process(COMMAND ${CPACK_MURKHOLD_STRIP} --remove-section=.comment --remove-section=.note ${exe}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${exe}")
  endif()
endforeach()
