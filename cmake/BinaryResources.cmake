# Pictures, animations and sounds live in res/bin/<id>.<ext> and are compiled in.
file(GLOB BINARY_RESOURCE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/bin/*)
set(BINARY_RESOURCE_SOURCE ${CMAKE_BINARY_DIR}/generated/BinaryResourceData.cpp)
add_custom_command(
  OUTPUT ${BINARY_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT_DIR=${CMAKE_SOURCE_DIR}/res/bin -DOUTPUT=${BINARY_RESOURCE_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateBinaryResources.cmake
  DEPENDS ${BINARY_RESOURCE_INPUTS} ${CMAKE_SOURCE_DIR}/cmake/GenerateBinaryResources.cmake
  COMMENT "Compiling the binary resources")
