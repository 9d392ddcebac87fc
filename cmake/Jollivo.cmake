# Helpers every folder uses, so a folder's CMakeLists.txt stays a few lines long.
#
#   jollivo_library(engine DEPS Threads::Threads)
#       one library from the folder's *.cpp (not tests/ or bench/, nor subfolders that
#       are libraries of their own, like engine/ui), its public include root is the
#       repository root: #include "engine/Scene.h".
#   jollivo_tests(engine DEPS engine)
#       one GoogleTest binary from tests/*.cpp, registered with ctest.
#   jollivo_benchmarks(engine DEPS engine)
#       one Google Benchmark binary from bench/*.cpp (scripts/bench runs it).
#   jollivo_check_library_cycles()
#       after every folder is added: stops the configure step when the project's libraries
#       reach themselves through their link lists, so the layers keep one direction.

set(JOLLIVO_WARNINGS -Wall -Wextra)
# GCC 12 reports std::string concatenations as overlapping copies when optimising (its bug
# 105329); the warning is noise there and hides real ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND JOLLIVO_WARNINGS -Wno-restrict)
endif()

function(jollivo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(tests|bench)/")
  file(GLOB subfolders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub IN LISTS subfolders)
    if(IS_DIRECTORY ${sub} AND EXISTS ${sub}/CMakeLists.txt)
      list(FILTER srcs EXCLUDE REGEX "^${sub}/")
    endif()
  endforeach()
  list(APPEND srcs ${ARG_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${JOLLIVO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY JOLLIVO_LIBRARIES ${name})
endfunction()

function(jollivo_tests name)
  if(NOT JOLLIVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_compile_options(${name}_tests PRIVATE ${JOLLIVO_WARNINGS})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name}_tests)
  # Leaks of system libraries we can't fix (cmake/lsan.supp) must not fail our tests.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endfunction()

function(jollivo_benchmarks name)
  if(NOT JOLLIVO_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_bench ${srcs})
  target_compile_options(${name}_bench PRIVATE ${JOLLIVO_WARNINGS})
  target_link_libraries(${name}_bench PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY JOLLIVO_BENCHMARKS ${name}_bench)
endfunction()

# Generates the message and gRPC stubs of schemas given relative to the source root, into the
# same relative place under the build tree ("sdk/push/proto/push.grpc.pb.h"), and sets
# `out_var` to the generated files for a library's SOURCES.
function(jollivo_protos out_var)
  set(generated)
  foreach(proto IN LISTS ARGN)
    string(REGEX REPLACE "\\.proto$" "" stem ${proto})
    set(outputs
      ${PROJECT_BINARY_DIR}/${stem}.pb.cc ${PROJECT_BINARY_DIR}/${stem}.pb.h
      ${PROJECT_BINARY_DIR}/${stem}.grpc.pb.cc ${PROJECT_BINARY_DIR}/${stem}.grpc.pb.h)
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND protobuf::protoc
        --proto_path=${PROJECT_SOURCE_DIR}
        --cpp_out=${PROJECT_BINARY_DIR}
        --grpc_out=${PROJECT_BINARY_DIR}
        --plugin=protoc-gen-grpc=$<TARGET_FILE:gRPC::grpc_cpp_plugin>
        ${PROJECT_SOURCE_DIR}/${proto}
      DEPENDS ${PROJECT_SOURCE_DIR}/${proto} protobuf::protoc gRPC::grpc_cpp_plugin
      COMMENT "Generating the stubs of ${proto}"
      VERBATIM)
    list(APPEND generated ${outputs})
  endforeach()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# A library is on a cycle when it can reach itself through the link lists of the project's
# own libraries; outside targets (gRPC, OpenSSL, ...) are leaves and not followed.
function(jollivo_check_library_cycles)
  get_property(libraries GLOBAL PROPERTY JOLLIVO_LIBRARIES)
  set(cyclic "")
  foreach(start IN LISTS libraries)
    get_target_property(frontier ${start} LINK_LIBRARIES)
    set(seen "")
    while(frontier)
      list(POP_FRONT frontier next)
      if(NOT next IN_LIST libraries OR next IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${next})
      get_target_property(deps ${next} LINK_LIBRARIES)
      if(deps)
        list(APPEND frontier ${deps})
      endif()
    endwhile()
    if(start IN_LIST seen)
      list(APPEND cyclic ${start})
    endif()
  endforeach()
  if(cyclic)
    list(JOIN cyclic ", " names)
    message(FATAL_ERROR "The project's libraries link in a cycle; these reach themselves: ${names}. "
                        "A library may only link the layers below it.")
  endif()
endfunction()
