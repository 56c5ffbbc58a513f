# The text table: the language files under data/text/ are compiled into the LocalizedTextTable. The
# compiler refuses languages whose entries or line counts differ, and so fails the build.
add_executable(windlass-textc tools/text/text_compiler.cpp)

set(WINDLASS_TEXT_LANGUAGES english german french spanish italian portuguese russian)
set(text_files)
foreach(language IN LISTS WINDLASS_TEXT_LANGUAGES)
  list(APPEND text_files ${CMAKE_SOURCE_DIR}/data/text/${language}.txt)
endforeach()
set(text_table ${CMAKE_BINARY_DIR}/generated/text_table_data.cpp)
add_custom_command(
  OUTPUT ${text_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND windlass-textc ${text_table} ${text_files}
  DEPENDS windlass-textc ${text_files}
  COMMENT "Compiling the text table from data/text/")
target_sources(wl_text PRIVATE ${text_table})

# The compiler's refusals, run on small languages under tests/text/languages/.
set(fixtures ${CMAKE_SOURCE_DIR}/tests/text/languages)
function(text_compiler_test name pattern)
  add_test(NAME text.compiler.${name} COMMAND windlass-textc ${CMAKE_BINARY_DIR}/tests/text_${name}.cpp ${ARGN})
  set_tests_properties(text.compiler.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
endfunction()
set(good ${fixtures}/good.txt)
add_test(NAME text.compiler.accepts_equal_languages
         COMMAND windlass-textc ${CMAKE_BINARY_DIR}/tests/text_good.cpp ${good} ${good} ${good} ${good} ${good} ${good} ${good})
text_compiler_test(refuses_a_line_count "long.txt:3: entry Greeting has 3 lines, but 2 in .*good.txt"
                   ${good} ${good} ${good} ${fixtures}/long.txt ${good} ${good} ${good})
text_compiler_test(refuses_a_missing_entry "short.txt: 1 entries, but .*good.txt has 2"
                   ${good} ${fixtures}/short.txt ${good} ${good} ${good} ${good} ${good})
text_compiler_test(refuses_another_entry "renamed.txt:2: entry 0 is Greting, but Greeting in .*good.txt"
                   ${good} ${good} ${good} ${good} ${good} ${good} ${fixtures}/renamed.txt)
text_compiler_test(refuses_a_stray_line "stray.txt:3: neither an entry"
                   ${fixtures}/stray.txt ${good} ${good} ${good} ${good} ${good} ${good})
text_compiler_test(refuses_a_repeated_entry "twice.txt:5: entry Greeting appears twice"
                   ${fixtures}/twice.txt ${good} ${good} ${good} ${good} ${good} ${good})
