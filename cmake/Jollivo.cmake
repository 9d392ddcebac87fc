# Helpers every folder uses, so a folder's CMakeLists.txt stays a few lines long.
#
#   jollivo_library(engine DEPS Threads::Threads)
#       one library from the folder's *.cpp (not tests/ or bench/, nor subfolders that
#       are libraries of their own, like engine/ui), its public include root is the
#       repository root: #include "engine/Scene.h". It is shared under JOLLIVO_SHARED_LIBS
#       (the test preset: each test binary then links its own objects only), static
#       otherwise; STATIC keeps it static (a library that links GoogleTest's static one).
#   jollivo_tests(engine DEPS engine)
#       one GoogleTest binary from tests/*.cpp, registered with ctest.
#   jollivo_benchmarks(engine DEPS engine)
#       one Google Benchmark binary from bench/*.cpp (scripts/bench runs it).
#   jollivo_check_library_cycles()
#       after every folder is added: stops the configure step when the project's libraries
#       reach themselves through their link lists, so the layers keep one direction.
#   jollivo_check_library_includes()
#       after every folder is added: stops the configure step, naming the file, when a file of
#       a library (or of a test or benchmark program) includes a header of a library its link
#       lists do not reach.

set(JOLLIVO_WARNINGS -Wall -Wextra)
# GCC 12 reports std::string concatenations as overlapping copies when optimising (its bug
# 105329); the warning is noise there and hides real ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND JOLLIVO_WARNINGS -Wno-restrict)
endif()

function(jollivo_library name)
  cmake_parse_arguments(ARG "STATIC" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(tests|bench)/")
  file(GLOB subfolders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub IN LISTS subfolders)
    if(IS_DIRECTORY ${sub} AND EXISTS ${sub}/CMakeLists.txt)
      list(FILTER srcs EXCLUDE REGEX "^${sub}/")
    endif()
  endforeach()
  list(APPEND srcs ${ARG_SOURCES})
  if(JOLLIVO_SHARED_LIBS AND NOT ARG_STATIC)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${JOLLIVO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY JOLLIVO_LIBRARIES ${name})
endfunction()

function(jollivo_tests name)
  if(NOT JOLLIVO_TESTS)
    return()
  endif()
  # EACH runs every test of the binary as its own ctest entry, each under the time limit, so
  # ctest spreads a binary of long tests over its slots and no entry holds several of them.
  # PROCESSORS n has ctest count each entry as n of its jobs. MEMORY m is the most an entry
  # holds at once, in MB, its processes together, measured under the sanitizers (the default:
  # the heaviest binary run whole, devserver_tests, held 1.08 GB): scripts/test hands ctest the
  # memory it has as a resource, so entries run side by side only as far as it holds them.
  cmake_parse_arguments(ARG "EACH" "PROCESSORS;MEMORY" "DEPS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  if(NOT ARG_MEMORY)
    set(ARG_MEMORY 1200)
  endif()
  # The resource counts units of 100 MB.
  math(EXPR memory "(${ARG_MEMORY} + 99) / 100")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_compile_options(${name}_tests PRIVATE ${JOLLIVO_WARNINGS})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY JOLLIVO_CHECKED_PROGRAMS ${name}_tests)
  # Leaks of system libraries we can't fix (cmake/lsan.supp) must not fail our tests.
  set(environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  if(ARG_EACH)
    # The list is read from the binary when ctest starts, so a new test needs no new configure.
    # The longest (runs driving several sanitized apps) take ten minutes on a loaded machine, so
    # the limit that tells a hang is twenty-five.
    gtest_discover_tests(${name}_tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT 1500 PROCESSORS ${ARG_PROCESSORS} RESOURCE_GROUPS "memory:${memory}"
                 ENVIRONMENT "${environment}")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 PROCESSORS ${ARG_PROCESSORS}
    RESOURCE_GROUPS "memory:${memory}" ENVIRONMENT "${environment}")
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
  set_property(GLOBAL APPEND PROPERTY JOLLIVO_CHECKED_PROGRAMS ${name}_bench)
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

# The project's libraries that `start` reaches through the link lists of the project's own
# libraries, into `out_var`; outside targets (gRPC, OpenSSL, ...) are leaves and not followed.
function(jollivo_linked_libraries out_var start)
  get_property(libraries GLOBAL PROPERTY JOLLIVO_LIBRARIES)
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
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# A library is on a cycle when it can reach itself through those link lists.
function(jollivo_check_library_cycles)
  get_property(libraries GLOBAL PROPERTY JOLLIVO_LIBRARIES)
  set(cyclic "")
  foreach(start IN LISTS libraries)
    jollivo_linked_libraries(seen ${start})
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

# A file of a library includes only headers of its own library and of the libraries it
# reaches through its link lists, and a file of a test or benchmark program only headers of
# what the program links; an include that points up a layer stops the configure step, naming
# the file. A quoted include belongs to the library whose folder holds it (the deepest one:
# "engine/ui/Widget.h" is engine_ui's, "shell/tests/ShellTest.h" shell's); one that no
# library's folder holds (an outside header, a generated one named from its own folder) is
# not followed.
function(jollivo_check_library_includes)
  get_property(libraries GLOBAL PROPERTY JOLLIVO_LIBRARIES)
  get_property(programs GLOBAL PROPERTY JOLLIVO_CHECKED_PROGRAMS)
  foreach(library IN LISTS libraries)
    get_target_property(dir ${library} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(folder_of_${library} ${folder})
    set(library_in_${folder} ${library})
  endforeach()
  set(upward "")
  foreach(target IN LISTS libraries programs)
    # What the target may read: everything its link lists reach, and a library itself.
    jollivo_linked_libraries(reach ${target})
    get_target_property(dir ${target} SOURCE_DIR)
    if(target IN_LIST libraries)
      list(APPEND reach ${target})
      # Its files: the headers and sources of its folder, without its tests, benchmarks and
      # entry points, nor the subfolders that are targets of their own (a CMakeLists.txt).
      file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp)
      list(FILTER files EXCLUDE REGEX "^${dir}/(tests|bench|main)/")
      file(GLOB_RECURSE own_lists ${dir}/*/CMakeLists.txt)
      foreach(list_file IN LISTS own_lists)
        get_filename_component(sub ${list_file} DIRECTORY)
        list(FILTER files EXCLUDE REGEX "^${sub}/")
      endforeach()
    else()
      # A program's: its folder's tests/ or bench/.
      string(REGEX REPLACE ".*_(tests|bench)$" "\\1" kind ${target})
      file(GLOB_RECURSE files ${dir}/${kind}/*.h ${dir}/${kind}/*.cpp)
    endif()
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        get_filename_component(here ${file} DIRECTORY)
        if(EXISTS ${here}/${included})
          file(REAL_PATH ${here}/${included} path)
          file(RELATIVE_PATH included ${PROJECT_SOURCE_DIR} ${path})
        endif()
        # The deepest library folder above the header owns it.
        get_filename_component(folder ${included} DIRECTORY)
        while(folder AND NOT DEFINED library_in_${folder})
          get_filename_component(folder ${folder} DIRECTORY)
        endwhile()
        if(NOT folder)
          continue()
        endif()
        set(owner ${library_in_${folder}})
        if(NOT owner IN_LIST reach)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
          list(APPEND upward "${shown} (${target}) includes ${included} (${owner})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(upward)
    list(LENGTH upward count)
    list(JOIN upward "\n  " lines)
    message(FATAL_ERROR "${count} includes point up a layer; a file may include only headers of its own "
                        "library and of the libraries it links:\n  ${lines}\n"
                        "Where a lower layer must call a higher one, the lower one declares the narrow "
                        "interface in its own folder and the higher one implements it.")
  endif()
endfunction()
