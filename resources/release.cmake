# The release: a zip with the program, its service program and its updater, and the installer made
# with NSIS. Both are built with the program, so that the test command checks them too.
# They carry copies of the programs without their debugging information. Beside them,
# not in either, the development update server for trying the whole cycle on Windows.
set(RELEASE_BASENAME tarnwick-${PROJECT_VERSION})
set(RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(RELEASE_PROGRAM ${RELEASE_DIR}/program/tarnwick.exe)
set(RELEASE_SERVICE ${RELEASE_DIR}/program/tarnsvc.exe)
set(RELEASE_UPDATER ${RELEASE_DIR}/program/tarnupd.exe)
set(RELEASE_DEVSERVER ${RELEASE_DIR}/tarnwick-devserver.exe)
set(RELEASE_ZIP ${RELEASE_DIR}/${RELEASE_BASENAME}.zip)
set(RELEASE_INSTALLER ${RELEASE_DIR}/${RELEASE_BASENAME}-setup.exe)
# The signed description of the installer, which the update server offers to tarnupd.exe.
set(RELEASE_DESCRIPTION ${RELEASE_DIR}/tarnwick-release.txt)
set(TARNWICK_RELEASE_VALID_DAYS 30 CACHE STRING
    "Days from the build after which the release description expires and updaters refuse it")
set(INSTALLER_SCRIPT ${CMAKE_SOURCE_DIR}/resources/installer/tarnwick.nsi)

find_program(MAKENSIS makensis REQUIRED)

foreach(copy IN ITEMS tarnwick:${RELEASE_PROGRAM} tarnsvc:${RELEASE_SERVICE} tarnupd:${RELEASE_UPDATER}
                      tarnwick-devserver:${RELEASE_DEVSERVER})
  string(REPLACE ":" ";" copy ${copy})
  list(GET copy 0 target)
  list(GET copy 1 output)
  get_filename_component(output_dir ${output} DIRECTORY)
  get_filename_component(output_name ${output} NAME)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_STRIP} --strip-debug -o ${output} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Copying ${output_name} without its debugging information")
endforeach()

add_custom_command(OUTPUT ${RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${RELEASE_DIR}/program
          ${CMAKE_COMMAND} -E tar cf ${RELEASE_ZIP} --format=zip tarnwick.exe tarnsvc.exe tarnupd.exe
  DEPENDS ${RELEASE_PROGRAM} ${RELEASE_SERVICE} ${RELEASE_UPDATER}
  COMMENT "Packing ${RELEASE_BASENAME}.zip")

add_custom_command(OUTPUT ${RELEASE_INSTALLER}
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DPROGRAM=${RELEASE_PROGRAM} -DSERVICE=${RELEASE_SERVICE}
          -DUPDATER=${RELEASE_UPDATER} -DOUTFILE=${RELEASE_INSTALLER} ${INSTALLER_SCRIPT}
  DEPENDS ${RELEASE_PROGRAM} ${RELEASE_SERVICE} ${RELEASE_UPDATER} ${INSTALLER_SCRIPT}
  COMMENT "Building the installer ${RELEASE_BASENAME}-setup.exe")

add_custom_command(OUTPUT ${RELEASE_DESCRIPTION}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/sign-release ${RELEASE_SIGNING_KEY} ${RELEASE_INSTALLER} tarnwick
          ${PROJECT_VERSION} ${UPDATE_RELEASE_FOLDER}/${RELEASE_BASENAME}-setup.exe +${TARNWICK_RELEASE_VALID_DAYS}
          ${RELEASE_DESCRIPTION}
  DEPENDS ${RELEASE_INSTALLER} ${CMAKE_SOURCE_DIR}/scripts/sign-release
  COMMENT "Signing the release description of ${RELEASE_BASENAME}-setup.exe")

add_custom_target(release ALL DEPENDS ${RELEASE_ZIP} ${RELEASE_INSTALLER} ${RELEASE_DESCRIPTION} ${RELEASE_DEVSERVER})
