# One static library per layer folder of source/. Every .cpp below the folder is compiled into it,
# so a new class needs no change here.
function(masu_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/source/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(masu_${name} STATIC ${sources})
  target_include_directories(masu_${name} PUBLIC ${PROJECT_SOURCE_DIR}/source)
  target_compile_options(masu_${name} PRIVATE ${MASU_WARNINGS})
  target_link_libraries(masu_${name} PUBLIC ${ARGN})
  # Data files compiled into the program (.incbin) are found from the source tree.
  target_compile_definitions(masu_${name} PRIVATE MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# One test executable per layer folder of tests/, labelled with the layer's name.
function(masu_layer_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Linked as an object of its own (not from the support library): it replaces a C library function.
  add_executable(masu_test_${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/KeepLibrariesLoaded.cpp)
  target_include_directories(masu_test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/source)
  target_compile_options(masu_test_${name} PRIVATE ${MASU_WARNINGS})
  target_link_libraries(masu_test_${name} PRIVATE masu_all masu_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(masu_test_${name} PRIVATE MASU_BUILD_DIR="${CMAKE_BINARY_DIR}"
                             MASU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(masu_test_${name} masu_data)
  gtest_discover_tests(masu_test_${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${name} ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The game texts are compiled in with .incbin, which the compiler's dependency files do not record.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/source/foundation/GameTextTables.cpp APPEND PROPERTY
             OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/data/texts.tsv)
