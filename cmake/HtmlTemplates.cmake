# The HTML templates live in res/html/<id>.htm (UTF-8) and are compiled in.
file(GLOB HTML_TEMPLATE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/html/*.htm)
set(HTML_TEMPLATE_SOURCE ${CMAKE_BINARY_DIR}/generated/HtmlTemplateData.cpp)
add_custom_command(
  OUTPUT ${HTML_TEMPLATE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT_DIR=${CMAKE_SOURCE_DIR}/res/html -DOUTPUT=${HTML_TEMPLATE_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/GenerateHtmlTemplates.cmake
  DEPENDS ${HTML_TEMPLATE_INPUTS} ${CMAKE_SOURCE_DIR}/cmake/GenerateHtmlTemplates.cmake
  COMMENT "Compiling the HTML templates")
