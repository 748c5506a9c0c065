# zav_library(NAME <target> DIR <folder> LIBS <libs...>)
#   A static library of every .cpp in the folder (globbed, so new units need no
#   CMake change).
function(zav_library)
  cmake_parse_arguments(ZL "" "NAME" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${ZL_NAME} STATIC ${_src})
  target_include_directories(${ZL_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${ZL_NAME} PUBLIC ${ZL_LIBS})
endfunction()

# zav_gtest(NAME <target> SOURCES <files...> LIBS <libs...> [QT] [XCB] [SERIAL] [ENV <VAR=value...>])
#   A GoogleTest executable, its tests discovered into CTest.
#   QT : the shared test main creates a QApplication (platform "offscreen"
#        unless QT_QPA_PLATFORM is set).
#   XCB: the tests need the X server (OpenGL views): run with QT_QPA_PLATFORM=xcb.
#   SERIAL: each test runs while no other test does (for tests that watch
#        the X server, where other tests' windows would cover theirs).
#   ENV: further environment for every test of the executable.
function(zav_gtest)
  cmake_parse_arguments(ZT "QT;XCB;SERIAL" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${ZT_NAME} ${ZT_SOURCES})
  set_target_properties(${ZT_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZAV_TEST_BIN_DIR})
  if(ZT_QT OR ZT_XCB)
    target_sources(${ZT_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/qt_test_main.cpp)
    target_link_libraries(${ZT_NAME} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${ZT_NAME} PRIVATE GTest::gtest_main GTest::gmock)
  endif()
  target_link_libraries(${ZT_NAME} PRIVATE ${ZT_LIBS})
  target_include_directories(${ZT_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  target_compile_definitions(${ZT_NAME} PRIVATE
    ZAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZAV_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZAV_BIN_DIR="${ZAV_TEST_BIN_DIR}")
  set(_env ${ZT_ENV})
  if(ZT_XCB)
    list(APPEND _env "QT_QPA_PLATFORM=xcb")
  elseif(ZT_QT)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(_props)
  if(_env)
    list(APPEND _props ENVIRONMENT "${_env}")
  endif()
  if(ZT_SERIAL)
    list(APPEND _props RUN_SERIAL TRUE)
  endif()
  if(_props)
    gtest_discover_tests(${ZT_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
  else()
    gtest_discover_tests(${ZT_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# zav_bench(NAME <target> SOURCES <files...> LIBS <libs...>): a Google Benchmark
# program; built with everything, run by hand.
function(zav_bench)
  cmake_parse_arguments(ZB "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ZB_NAME} ${ZB_SOURCES})
  target_link_libraries(${ZB_NAME} PRIVATE benchmark::benchmark benchmark::benchmark_main ${ZB_LIBS})
endfunction()
