# win16_add_resources(TARGET SCRIPT SYMBOL): compiles a resource script into a
# C++ source that defines `const Win16Resources SYMBOL`, and adds it to TARGET.
function(win16_add_resources target script symbol)
  get_filename_component(name "${script}" NAME_WE)
  get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${script}" DIRECTORY)
  # Scripts include headers of #defines from their own folder.
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND rc16 "${CMAKE_CURRENT_SOURCE_DIR}/${script}" "${out}" "${symbol}"
    DEPENDS rc16 "${CMAKE_CURRENT_SOURCE_DIR}/${script}" ${headers}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
