# The engine is a stack of static libraries, each made of whole folders of source/ and linked only
# to the libraries below it, so a call against the order is a link error in the lowest test that
# links the offending library. Every .cpp below a listed folder is compiled in, so a new class needs
# no change here.
#
#   masu_library(<name> FOLDERS <folder>... [EXCLUDE <regex>...] DEPENDS <library>... [PRECOMPILE]
#                [FUZZED])
#
# EXCLUDE drops the sources whose path below source/ matches a regular expression (the subfolders
# that another library takes). PRECOMPILE compiles every source over a precompiled header of the
# standard library (cmake/Precompiled.h; with MASU_PRECOMPILE): it pays for a library of some
# hundreds of files, not for a small one (the header costs a few files' time to make, and each file
# gains a few percent). FUZZED gives the library's files libFuzzer's coverage in the fuzz build
# (MASU_FUZZ): the libraries whose readers the fuzz targets of tests/fuzz feed, and those below
# them. The libraries above them are out of the fuzzers' reach; there the coverage would cost a sixth
# of their compile and a call on every comparison in the sanitizer pass's tests for nothing.
#
# With MASU_UNITY_BUILD the library's files are compiled MASU_UNITY_LIBRARY_BATCH_SIZE at a time: a
# library file spends most of its compile parsing the standard headers, which a batch parses once.
# A file therefore keeps its helpers in `namespace <File>Local` instead of an anonymous namespace
# (and names them `<File>Local::` outside it, without a using-directive, which would stay in force
# for the next files of the batch), and undefines its macros at its end, so that the next file of its
# batch sees neither (tools/unity-sources.py rewrites a file that does not; the test
# UnitySources.LibraryFilesKeepTheirHelpersToThemselves fails on one).
function(masu_library name)
  cmake_parse_arguments(ARG "PRECOMPILE;FUZZED" "" "FOLDERS;EXCLUDE;DEPENDS" ${ARGN})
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
  if(ARG_FUZZED)
    target_compile_options(${name} PRIVATE ${MASU_FUZZ_COVERAGE})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  # Data files compiled into the program (.incbin) are found from the source tree.
  target_compile_definitions(${name} PRIVATE MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_PRECOMPILE AND MASU_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
  endif()
  if(MASU_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MASU_UNITY_LIBRARY_BATCH_SIZE})
  endif()
endfunction()

# One test executable per library with tests: every .cpp of the listed test folders (less the
# excluded subfolders, which belong to another executable), linked to the library they test (and
# through it to those below). The tests are labelled with their folder, which is the library's
# (`ctest -L random`); a game folder's label covers its rules' tests and its game tests.
#
#   masu_tests(<name> LABEL <layer> LIBRARIES <library>... FOLDERS <folder of tests/>...
#              [EXCLUDE <folder of tests/>...])
#
# The test files are compiled in small batches (MASU_UNITY_BUILD, MASU_UNITY_BATCH_SIZE files a
# compiler run), over a precompiled header of the standard library and GoogleTest
# (tests/support/Precompiled.h, MASU_PRECOMPILE). Names that two files of a batch defined alike in
# anonymous namespaces would clash, so each test file keeps its own helpers and tests in a
# namespace named after the file (namespace <File>Local).
# Test files compiled alone, without the precompiled header. MapConstraintTest.cpp: over the
# precompiled standard headers gcc 12 takes the copy of a literal into the text of an aggregate pushed
# onto a vector for a write past the object (a false -Warray-bounds).
set(MASU_TESTS_ALONE MapConstraintTest.cpp)

# What every target of test code shares (the test programs and the test tools): the folders of the
# build and the sources, the optimisation level MASU_TEST_OPTIMIZE in the optimised build types,
# and the one precompiled header, made once for the first such target and reused by the others
# (their compile flags are the same).
function(masu_test_code name)
  target_compile_definitions(${name} PRIVATE MASU_BUILD_DIR="${CMAKE_BINARY_DIR}"
                             MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(MASU_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${MASU_TEST_OPTIMIZE}>)
    # At -O1 gcc 12 takes a string literal appended to a temporary string for a write past the
    # object (false -Warray-bounds and -Wstringop-overflow, as over the game library's precompiled
    # header); the sanitizer build checks the test code's bounds where they are real.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
  endif()
  if(NOT MASU_PRECOMPILE)
    return()
  endif()
  get_property(first GLOBAL PROPERTY MASU_TEST_PCH_TARGET)
  if(first)
    target_precompile_headers(${name} REUSE_FROM ${first})
  else()
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Precompiled.h)
    set_property(GLOBAL PROPERTY MASU_TEST_PCH_TARGET ${name})
  endif()
endfunction()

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
  set(keep_loaded ${PROJECT_SOURCE_DIR}/tests/support/KeepLibrariesLoaded.cpp)
  add_executable(${name} ${sources} ${keep_loaded})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR}/tools)
  target_compile_options(${name} PRIVATE ${MASU_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} masu_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} masu_data)
  if(MASU_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MASU_UNITY_BATCH_SIZE})
  endif()
  masu_test_code(${name})
  # It replaces a C library function and includes nothing: it stays a file of its own.
  set_source_files_properties(${keep_loaded} TARGET_DIRECTORY ${name} PROPERTIES
                              SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  # So do the files named in MASU_TESTS_ALONE, by file name.
  foreach(source ${sources})
    get_filename_component(file ${source} NAME)
    if(file IN_LIST MASU_TESTS_ALONE)
      set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES
                                  SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The game texts are compiled in with .incbin, which the compiler's dependency files do not record.
# The file stays out of the unity build, so that the dependency stays on its own object.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/source/foundation/text/GameTextTables.cpp APPEND PROPERTY
             OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/data/texts.tsv ${PROJECT_SOURCE_DIR}/data/text-words.tsv)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/source/foundation/text/GameTextTables.cpp PROPERTY
             SKIP_UNITY_BUILD_INCLUSION ON)
