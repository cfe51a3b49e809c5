# win16_add_resources(TARGET SCRIPT SYMBOL): compiles a resource script into a
# C++ source that defines `const Win16Resources SYMBOL`, and adds it to TARGET.
function(win16_add_resources target script symbol)
  get_filename_component(name "${script}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND rc16 "${CMAKE_CURRENT_SOURCE_DIR}/${script}" "${out}" "${symbol}"
    DEPENDS rc16 "${CMAKE_CURRENT_SOURCE_DIR}/${script}"
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
