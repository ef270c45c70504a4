# What the Windows module has beyond the shared sources: the version resource and manifest of
# the module, compiled with windres, and the image libraries that Debian's framework package
# does not bundle. Included after the plug-in's targets exist.
enable_language(RC)

# "1" -> "1,0,0,0": the fixed part of a version resource has four numbers.
function(sinewhorl_rc_version_numbers text out_var)
  string(REPLACE "." ";" numbers "${text}")
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "," joined)
  set(${out_var} "${joined}" PARENT_SCOPE)
endfunction()

function(sinewhorl_add_module_resources shared_code_target module_target)
  get_target_property(SINEWHORL_RC_COMPANY ${shared_code_target} JUCE_COMPANY_NAME)
  get_target_property(SINEWHORL_RC_PRODUCT ${shared_code_target} JUCE_PRODUCT_NAME)
  get_target_property(SINEWHORL_RC_VERSION ${shared_code_target} JUCE_VERSION)
  sinewhorl_rc_version_numbers("${SINEWHORL_RC_VERSION}" SINEWHORL_RC_FILE_VERSION)
  # The product's own version number in the fixed part stays zero; the text carries it.
  sinewhorl_rc_version_numbers("0" SINEWHORL_RC_PRODUCT_VERSION)
  set(SINEWHORL_RC_MANIFEST "${CMAKE_SOURCE_DIR}/cmake/windows/Sinewhorl.manifest")

  set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${module_target}_resources.rc")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/windows/ModuleResources.rc.in" "${rc_file}" @ONLY)
  target_sources(${module_target} PRIVATE "${rc_file}")
  set_source_files_properties("${rc_file}" PROPERTIES OBJECT_DEPENDS "${SINEWHORL_RC_MANIFEST}")
endfunction()

sinewhorl_add_module_resources(Sinewhorl Sinewhorl_VST3)
target_link_libraries(Sinewhorl PRIVATE sinewhorl_image_libraries)

# A release module leaves out the symbol table: Windows' debuggers do not read it, and it
# doubles the file's size.
target_link_options(Sinewhorl_VST3 PRIVATE $<$<CONFIG:Release>:-s>)
