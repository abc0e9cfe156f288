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
endfunction()
