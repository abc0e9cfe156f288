# Shared precompiled headers: Qt's headers dominate compile time.
set(TARVOLIN_PCH
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QVariant>
  <QtCore/QDateTime>
  <QtCore/QHash>
  <QtCore/QMap>
  <QtCore/QObject>
  <vector>
  <memory>
  <optional>
  <functional>
)
set(TARVOLIN_PCH_WIDGETS ${TARVOLIN_PCH}
  <QtWidgets/QWidget>
  <QtWidgets/QApplication>
)

# tarvolin_sources(<var> <dir>...): every .cpp/.h below the folders, so that a new
# file needs no edit of a list that several people change at once.
function(tarvolin_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tarvolin_test(<name> <dir> LIBS ...): one test program per tested folder.
function(tarvolin_test name dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
                                           ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE test_support ${T_LIBS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM test_support)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 600)
  tarvolin_test_report(${name})
endfunction()

# tarvolin_test_report(<test>): the test program writes gtest's report where the test
# command reads it, GTEST_OUTPUT=xml:<folder>/gtest given, as <folder>/gtest:<test>.xml.
# Without GTEST_OUTPUT the value, ":<test>.xml", names no format, and gtest writes none.
function(tarvolin_test_report test)
  set_property(TEST ${test} PROPERTY ENVIRONMENT_MODIFICATION "GTEST_OUTPUT=string_append::${test}.xml")
endfunction()

# The check that no library calls upward, or sideways past its line, even from an object
# that no binary pulls (the CTest test layers_whole_archive, target layers_whole_archive):
# every object of a library's archive, those an OBJECT library it links put there too,
# linked into a program of nothing with only the libraries it may call and the outside
# ones. Those it may call come as shared objects of their own archives alone, whose own
# calls count for nothing there, so that no call reaches a library through another's link.
# Qt makes every object position-independent, as a shared object needs. Not part of the
# build; linked without debug information, which nobody reads.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/whole_archive_main.cpp CONTENT "int main() { return 0; }\n")
add_library(whole_archive_main OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/whole_archive_main.cpp)
set_target_properties(whole_archive_main PROPERTIES AUTOMOC OFF)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/whole_archive_none.cpp CONTENT "// The objects are the archive's.\n")
add_library(whole_archive_none OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/whole_archive_none.cpp)
set_target_properties(whole_archive_none PROPERTIES AUTOMOC OFF)
add_library(whole_archive_outside INTERFACE)
add_custom_target(layers_whole_archive)

# tarvolin_link_whole(<library> [<library it may call>...]): the library's check.
function(tarvolin_link_whole library)
  # What it links from outside the program, every check links.
  get_target_property(links ${library} LINK_LIBRARIES)
  foreach(item IN LISTS links)
    set(outside TRUE)
    if(TARGET ${item})
      get_target_property(outside ${item} IMPORTED)
    endif()
    if(outside)
      target_link_libraries(whole_archive_outside INTERFACE ${item})
    endif()
  endforeach()
  set(archive $<TARGET_FILE:${library}>)
  set(whole -Wl,--whole-archive ${archive} -Wl,--no-whole-archive)
  add_library(${library}_defined SHARED EXCLUDE_FROM_ALL $<TARGET_OBJECTS:whole_archive_none>)
  target_link_libraries(${library}_defined PRIVATE ${whole})
  target_link_options(${library}_defined PRIVATE -Wl,--strip-all)
  set_target_properties(${library}_defined PROPERTIES AUTOMOC OFF LINKER_LANGUAGE CXX LINK_DEPENDS ${archive}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/whole_archive/defined)
  add_dependencies(${library}_defined ${library})
  # A weak reference that nothing defines links, and calls upward in a binary that links the
  # callee: the check takes each weak reference of the library's objects as a strong one.
  set(weak ${CMAKE_CURRENT_BINARY_DIR}/${library}_weak.rsp)
  add_custom_command(OUTPUT ${weak}
                     COMMAND ${CMAKE_SOURCE_DIR}/cmake/weak-references ${weak} ${CMAKE_NM} ${archive}
                     DEPENDS ${CMAKE_SOURCE_DIR}/cmake/weak-references ${archive}
                     VERBATIM)
  add_executable(${library}_whole EXCLUDE_FROM_ALL $<TARGET_OBJECTS:whole_archive_main> ${weak})
  list(TRANSFORM ARGN APPEND _defined OUTPUT_VARIABLE callees)
  target_link_libraries(${library}_whole PRIVATE ${whole} ${callees} whole_archive_outside)
  target_link_options(${library}_whole PRIVATE -Wl,--strip-all -Wl,--allow-shlib-undefined -Wl,@${weak})
  set_property(TARGET ${library}_whole APPEND PROPERTY LINK_DEPENDS ${weak} ${archive})
  set_target_properties(${library}_whole PROPERTIES AUTOMOC OFF LINKER_LANGUAGE CXX
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/whole_archive)
  add_dependencies(${library}_whole ${library})
  add_dependencies(layers_whole_archive ${library}_whole)
endfunction()

# The static libraries of src/, each with its archive wherever the build writes it
# (whole_archive_archives.txt, a line "<library> <archive>" each), for the check to find
# the libraries without a whole link and read every archive.
function(tarvolin_list_archives)
  set(lines)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    string(FIND "${folder}/" "${CMAKE_SOURCE_DIR}/src/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        string(APPEND lines "${target} $<TARGET_FILE:${target}>\n")
      endif()
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/whole_archive_archives.txt CONTENT "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvolin_list_archives)
