# The engine is a stack of static libraries, each made of whole folders of source/ and linked only
# to the libraries below it, so a call against the order is a link error in the lowest test that
# links the offending library. Every .cpp below a listed folder is compiled in, so a new class needs
# no change here.
#
#   masu_library(<name> FOLDERS <folder>... [EXCLUDE <regex>...] DEPENDS <library>...)
#
# EXCLUDE drops the sources whose path below source/ matches a regular expression (the subfolders
# that another library takes).
function(masu_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/source/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/source/${pattern}")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/source)
  target_compile_options(${name} PRIVATE ${MASU_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  # Data files compiled into the program (.incbin) are found from the source tree.
  target_compile_definitions(${name} PRIVATE MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# One test executable per library with tests: every .cpp of the listed test folders (less the
# excluded subfolders, which belong to another executable), linked to the library they test (and
# through it to those below). The tests are labelled with their layer folder, so
# `ctest -L foundation` runs the tests of every library of that folder.
#
#   masu_tests(<name> LABEL <layer> LIBRARIES <library>... FOLDERS <folder of tests/>...
#              [EXCLUDE <folder of tests/>...])
function(masu_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "LIBRARIES;FOLDERS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  # KeepLibrariesLoaded is linked as an object of its own (not from the support library): it replaces
  # a C library function.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/KeepLibrariesLoaded.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR}/tools)
  target_compile_options(${name} PRIVATE ${MASU_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} masu_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE MASU_BUILD_DIR="${CMAKE_BINARY_DIR}"
                             MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(${name} masu_data)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The game texts are compiled in with .incbin, which the compiler's dependency files do not record.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/source/foundation/text/GameTextTables.cpp APPEND PROPERTY
             OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/data/texts.tsv ${PROJECT_SOURCE_DIR}/data/text-words.tsv)
