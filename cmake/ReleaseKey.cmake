# The maker's signing key: the release build signs its description with it, and the
# updater carries its public half. A maker names its own key file; without one the build
# makes a development key in the build tree, so that no private key ever lies in the sources.
set(TARNWICK_RELEASE_KEY "" CACHE FILEPATH
    "ECDSA P-256 private key (PEM) that signs the release description; empty: a development key in the build tree")

find_program(OPENSSL openssl REQUIRED)

# Makes an ECDSA P-256 private key at KEY_FILE unless one is there already.
function(tarnwick_make_signing_key key_file)
  if(EXISTS ${key_file})
    return()
  endif()
  get_filename_component(key_dir ${key_file} DIRECTORY)
  file(MAKE_DIRECTORY ${key_dir})
  execute_process(COMMAND ${OPENSSL} genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out ${key_file}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not make the signing key ${key_file}: ${error}")
  endif()
  file(CHMOD ${key_file} PERMISSIONS OWNER_READ OWNER_WRITE)
endfunction()

# Writes HEADER declaring NAME, the key's public point (X then Y) as CNG takes it.
function(tarnwick_public_key_header key_file header name)
  get_filename_component(header_dir ${header} DIRECTORY)
  file(MAKE_DIRECTORY ${header_dir})
  set(der ${header}.der)
  execute_process(COMMAND ${OPENSSL} pkey -in ${key_file} -pubout -outform DER -out ${der}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not read the public key of ${key_file}: ${error}")
  endif()
  file(READ ${der} hex HEX)
  file(REMOVE ${der})
  # SubjectPublicKeyInfo of id-ecPublicKey on prime256v1, then the uncompressed point.
  set(p256_prefix "3059301306072a8648ce3d020106082a8648ce3d03010703420004")
  string(LENGTH "${hex}" hex_length)
  string(FIND "${hex}" "${p256_prefix}" prefix_at)
  if(NOT hex_length EQUAL 182 OR NOT prefix_at EQUAL 0)
    message(FATAL_ERROR "${key_file} is not an ECDSA P-256 key")
  endif()
  string(SUBSTRING "${hex}" 54 128 point)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${point}")
  file(CONFIGURE OUTPUT ${header} CONTENT
"// Generated from the public half of ${key_file}.
#pragma once
#include \"updater/cng_crypto.h\"
inline constexpr EcdsaP256PublicKey ${name} = {${bytes}};
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${key_file})
endfunction()

if(TARNWICK_RELEASE_KEY)
  set(RELEASE_SIGNING_KEY ${TARNWICK_RELEASE_KEY})
else()
  set(RELEASE_SIGNING_KEY ${CMAKE_BINARY_DIR}/release-key/development-key.pem)
  tarnwick_make_signing_key(${RELEASE_SIGNING_KEY})
endif()

# Where on the update host the releases lie (kReleaseFolder in updater/release_location.h).
set(UPDATE_RELEASE_FOLDER /tarnupd)
