# Two releases of the programs the end-to-end tests run (they ask the development update
# server on this machine): the current version, and the next one, which differs only in
# the client's version information and so in its installer. The next one is signed with
# the build's own key, as the release build signs its own, so that the current one's
# updater takes it for genuine.
set(E2E_NEXT_VERSION_MAJOR 1)
set(E2E_NEXT_VERSION_MINOR 7)
set(E2E_NEXT_VERSION_PATCH 2)
set(E2E_NEXT_VERSION ${E2E_NEXT_VERSION_MAJOR}.${E2E_NEXT_VERSION_MINOR}.${E2E_NEXT_VERSION_PATCH})
set(E2E_RELEASE_DIR ${CMAKE_CURRENT_BINARY_DIR}/releases)

# The client's resources with the next version's numbers; the rest of the script as it is.
block()
  set(PROJECT_VERSION ${E2E_NEXT_VERSION})
  set(PROJECT_VERSION_MAJOR ${E2E_NEXT_VERSION_MAJOR})
  set(PROJECT_VERSION_MINOR ${E2E_NEXT_VERSION_MINOR})
  set(PROJECT_VERSION_PATCH ${E2E_NEXT_VERSION_PATCH})
  set(RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources)
  set(FORM1_GBK ${CMAKE_BINARY_DIR}/resources/Form1.gbk.dfm)
  configure_file(${CMAKE_SOURCE_DIR}/resources/tarnwick.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tarnwick-next.rc @ONLY)
endblock()
add_executable(tarnwick-e2e-next WIN32 ${CMAKE_SOURCE_DIR}/client/tarnwick.cpp ${CMAKE_SOURCE_DIR}/client/update_request.cpp
                                       ${CMAKE_CURRENT_BINARY_DIR}/tarnwick-next.rc)
target_compile_definitions(tarnwick-e2e-next PRIVATE TARNWICK_UPDATE_HOST="127.0.0.1:${TARNWICK_E2E_PORT}")
target_link_libraries(tarnwick-e2e-next PRIVATE tarnwick_main_window tarnwick_style_resources)
# The main window's description, which the resource script takes in, is made for the client's own resources.
add_dependencies(tarnwick-e2e-next tarnwick_program_resources)

# Strips the three programs into FOLDER under their shipped names and makes the installer
# OUTPUT of them with the release's own script; appends OUTPUT to E2E_INSTALLERS.
function(tarnwick_e2e_installer folder program service updater output)
  set(programs)
  foreach(copy IN ITEMS ${program}:tarnwick.exe ${service}:tarnsvc.exe ${updater}:tarnupd.exe)
    string(REPLACE ":" ";" copy ${copy})
    list(GET copy 0 target)
    list(GET copy 1 name)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_STRIP} --strip-debug -o ${folder}/${name} $<TARGET_FILE:${target}>
      DEPENDS ${target})
    list(APPEND programs ${folder}/${name})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DPROGRAM=${folder}/tarnwick.exe -DSERVICE=${folder}/tarnsvc.exe
            -DUPDATER=${folder}/tarnupd.exe -DOUTFILE=${output} ${INSTALLER_SCRIPT}
    DEPENDS ${programs} ${INSTALLER_SCRIPT}
    COMMENT "Building the end-to-end tests' installer ${output}")
  set(E2E_INSTALLERS ${E2E_INSTALLERS} ${output} PARENT_SCOPE)
endfunction()

set(E2E_INSTALLERS)
set(E2E_CURRENT_INSTALLER ${E2E_RELEASE_DIR}/tarnwick-${PROJECT_VERSION}-setup.exe)
set(E2E_NEXT_INSTALLER ${E2E_RELEASE_DIR}/tarnwick-${E2E_NEXT_VERSION}-setup.exe)
set(E2E_NEXT_DESCRIPTION ${E2E_RELEASE_DIR}/tarnwick-release.txt)
tarnwick_e2e_installer(${E2E_RELEASE_DIR}/${PROJECT_VERSION} tarnwick-e2e tarnsvc-e2e tarnupd-e2e ${E2E_CURRENT_INSTALLER})
tarnwick_e2e_installer(${E2E_RELEASE_DIR}/${E2E_NEXT_VERSION} tarnwick-e2e-next tarnsvc-e2e tarnupd-e2e
                       ${E2E_NEXT_INSTALLER})
add_custom_command(OUTPUT ${E2E_NEXT_DESCRIPTION}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/sign-release ${RELEASE_SIGNING_KEY} ${E2E_NEXT_INSTALLER} tarnwick
          ${E2E_NEXT_VERSION} ${UPDATE_RELEASE_FOLDER}/tarnwick-${E2E_NEXT_VERSION}-setup.exe +${TARNWICK_RELEASE_VALID_DAYS}
          ${E2E_NEXT_DESCRIPTION}
  DEPENDS ${E2E_NEXT_INSTALLER} ${CMAKE_SOURCE_DIR}/scripts/sign-release
  COMMENT "Signing the release description of the end-to-end tests' next version")
add_custom_target(e2e_releases ALL DEPENDS ${E2E_INSTALLERS} ${E2E_NEXT_DESCRIPTION})
