# orbelin_folder_library(<name> [QT <modules>...] [DEPS <targets>...])
# Builds every .cpp of the calling folder (not of its subfolders) into one static library
# that links the Qt modules named (Core when none is named) and the libraries of the layers
# it includes (see ARCHITECTURE.md). New files are picked up without editing any
# CMakeLists.txt; a folder without sources gives an interface library.
function(orbelin_folder_library name)
  cmake_parse_arguments(ARG "" "" "QT;DEPS" ${ARGN})
  if(NOT ARG_QT)
    set(ARG_QT Core)
  endif()
  set(qt_libs)
  foreach(module IN LISTS ARG_QT)
    list(APPEND qt_libs Qt6::${module})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${qt_libs} ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${qt_libs} ${ARG_DEPS})
  endif()
endfunction()

# orbelin_test_folder(<name> [UI] [SERIAL] [XLIB] [PROGRAM] DEPS <targets>... [LABELS <labels>...])
# One GoogleTest executable from every .cpp of the calling tests/ folder. Tests of windows
# say UI and get a QApplication; the others run on Qt Core alone. SERIAL runs the folder's
# tests alone (screen tests that time a whole sequence of windows). XLIB links Xlib and its
# shape extension (tests that look at the real windows); PROGRAM builds the program first
# (tests that start it).
# A folder labelled "x11" runs (and is discovered) under tests/run-x11-test: Xvfb with jwm.
function(orbelin_test_folder name)
  cmake_parse_arguments(ARG "UI;SERIAL;XLIB;PROGRAM" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(ARG_UI)
    set(support orbelin_testsupport_ui)
  else()
    set(support orbelin_testsupport)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${support} GTest::gtest Qt6::Test)
  if(ARG_XLIB)
    find_library(ORBELIN_X11_LIB X11 REQUIRED)
    find_library(ORBELIN_XEXT_LIB Xext REQUIRED)
    target_link_libraries(${name} PRIVATE ${ORBELIN_X11_LIB} ${ORBELIN_XEXT_LIB})
  endif()
  if(ARG_PROGRAM)
    add_dependencies(${name} orbelin)
  endif()
  # The discovery reads the emulator here, so X tests get it before.
  if("x11" IN_LIST ARG_LABELS)
    orbelin_needs_x11(${name})
  endif()
  set(serial "")
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${name};${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${serial})
endfunction()

# Marks a test target as needing a real X display: every run (and the test
# discovery) goes through tests/run-x11-test, which starts Xvfb and jwm.
function(orbelin_needs_x11 target)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/run-x11-test)
endfunction()
