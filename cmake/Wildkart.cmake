# Build helpers shared by every module: warnings, sanitizers, and one-line module and test definitions.

add_library(wk_options INTERFACE)
target_compile_options(wk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                            -Wold-style-cast -Wcast-align -Woverloaded-virtual)
# g++ 12 reports std::string copies as overlapping memcpy at -O2 (GCC bug 105329): noise, not a finding.
target_compile_options(wk_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
target_include_directories(wk_options INTERFACE ${CMAKE_SOURCE_DIR})
if(WK_WERROR)
    target_compile_options(wk_options INTERFACE -Werror)
endif()
if(WK_SANITIZE)
    target_compile_options(wk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(wk_options INTERFACE -fsanitize=address,undefined)
endif()
if(WK_FUZZ)
    # Coverage instrumentation on every library, so the fuzzers see inside the readers. (clang 14 fails on
    # coroutines with coverage and UBSan together, so the libraries get AddressSanitizer only.)
    target_compile_options(wk_options INTERFACE -fsanitize=fuzzer-no-link,address)
    target_link_options(wk_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT WK_SANITIZE)
    # Scene tests run whole races; -Og keeps them quick while staying debuggable.
    target_compile_options(wk_options INTERFACE -Og)
endif()

# wk_module(<name> [DEPS <targets>...] [SYSTEM_DEPS <targets>...])
# A static library of every .cpp in the calling folder.
function(wk_module name)
    cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC wk_options ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
endfunction()

# wk_test(<name> DEPS <targets>...)
# One GoogleTest executable of every .cpp in the calling folder, each case registered with CTest.
# GL marks tests that open a real GL context: the driver's own allocations are not leak-checked.
function(wk_test name)
    cmake_parse_arguments(ARG "GL" "" "DEPS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_GL)
        list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/GlDriverLeakOptions.cpp)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE wk_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    include(GoogleTest)
    # Tests find the source and build trees (assets, generated assets) through these.
    target_compile_definitions(${name} PRIVATE WK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" WK_BUILD_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
