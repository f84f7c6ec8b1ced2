# Third-party dependencies as interface targets:
#   zov::wxbase  - wxWidgets base (strings, files, config) without a display
#   zov::wxgui   - wxWidgets core + base (windows, drawing)
#   zov::boost   - Boost.Interprocess (header only) with rt and threads
find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(_zov_wx_target target libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(_flags UNIX_COMMAND "${_flags}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  add_library(${target} INTERFACE)
  foreach(f IN LISTS _flags)
    if(f MATCHES "^-I(.*)")
      target_include_directories(${target} SYSTEM INTERFACE "${CMAKE_MATCH_1}")
    elseif(f STREQUAL "-DwxUSE_GUI=0")
      # Left out: a library that uses both floors (document records in a window) must see the GUI
      # headers; linking only the base library is what keeps a target display-free.
    elseif(f MATCHES "^-D(.*)")
      target_compile_definitions(${target} INTERFACE "${CMAKE_MATCH_1}")
    else()
      target_compile_options(${target} INTERFACE "${f}")
    endif()
  endforeach()
  target_link_libraries(${target} INTERFACE ${_libs})
endfunction()

_zov_wx_target(zov_wxbase "base")
_zov_wx_target(zov_wxgui "core,base")
add_library(zov::wxbase ALIAS zov_wxbase)
add_library(zov::wxgui ALIAS zov_wxgui)

find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)
add_library(zov_boost INTERFACE)
target_link_libraries(zov_boost INTERFACE Boost::headers Threads::Threads rt)
add_library(zov::boost ALIAS zov_boost)
