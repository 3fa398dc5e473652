# bingo.MNU and Bingo.Hlp, built from their readable sources by our own tool, land at the
# top of the build tree beside cfgedit.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/bingo.MNU
  COMMAND bingodata compile-menu ${CMAKE_CURRENT_SOURCE_DIR}/bingo.menu ${CMAKE_BINARY_DIR}/bingo.MNU
  DEPENDS bingodata ${CMAKE_CURRENT_SOURCE_DIR}/bingo.menu
  COMMENT "Compiling the menu file bingo.MNU")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/Bingo.Hlp
  COMMAND bingodata compile-help ${CMAKE_CURRENT_SOURCE_DIR}/bingo.help ${CMAKE_BINARY_DIR}/Bingo.Hlp
  DEPENDS bingodata ${CMAKE_CURRENT_SOURCE_DIR}/bingo.help
  COMMENT "Compiling the help file Bingo.Hlp")
add_custom_target(bingo_data ALL DEPENDS ${CMAKE_BINARY_DIR}/bingo.MNU ${CMAKE_BINARY_DIR}/Bingo.Hlp)

# Each shipped file, turned back into a source, must build the same bytes again.
if(BINGO_TESTS)
enable_testing()
  foreach(_kind menu help)
    if(_kind STREQUAL "menu")
      set(_file bingo.MNU)
    else()
      set(_file Bingo.Hlp)
    endif()
    add_test(NAME bingodata.roundtrip_${_kind}
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:bingodata> -DKIND=${_kind}
              -DBINARY=${CMAKE_BINARY_DIR}/${_file} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/roundtrip
              -P ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.cmake)
  endforeach()
endif()
