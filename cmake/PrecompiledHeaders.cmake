# The heavy headers each target includes in most of its files, parsed once per
# target into a precompiled header instead of once per file: the standard
# library's, Qt's, googletest's, CLI11's. A target names the kinds it uses:
#
#   vh_precompile_headers(<target> <kind>...)
#     std          the standard library headers the core uses most
#     qt-gui       Qt Core and Qt GUI (a target that links Qt6::Gui only)
#     qt-widgets   Qt Widgets, with Qt GUI (a ui/ library, a window's program)
#     qt-test      Qt Test (the tests of the windows; with qt-widgets)
#     gtest        googletest (a test program)
#     cli11        CLI11 (the files that define vh's command line)
#
# The headers are given to every file of the target as if it included them
# first; a file still includes what it uses, which a build with
# -DVH_PRECOMPILE_HEADERS=OFF checks. A compiler cache (scripts/lib/ccache.sh)
# keeps the precompiled headers and the files compiled with them: that needs
# ccache's sloppiness pch_defines,time_macros (and include_file_mtime,
# include_file_ctime, as the header is made in the same build), -fpch-preprocess
# for g++ and clang's -fno-pch-timestamp, both added here.
option(VH_PRECOMPILE_HEADERS "Precompile the heavy headers of each target (cmake/PrecompiledHeaders.cmake)" ON)

set(VH_PCH_std
  <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span>
  <stdexcept> <string> <string_view> <system_error> <utility> <vector>)
set(VH_PCH_qt-gui <QColor> <QImage> <QPixmap> <QString>)
set(VH_PCH_qt-widgets ${VH_PCH_qt-gui}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QListWidget> <QMessageBox> <QPointer> <QPushButton> <QTimer> <QVBoxLayout> <QWidget>)
set(VH_PCH_qt-test <QSignalSpy> <QTest>)
set(VH_PCH_gtest <gtest/gtest.h>)
set(VH_PCH_cli11 <CLI/CLI.hpp>)

function(vh_precompile_headers target)
  if(NOT VH_PRECOMPILE_HEADERS)
    return()
  endif()
  set(headers)
  foreach(kind ${ARGN})
    if(NOT DEFINED VH_PCH_${kind})
      message(FATAL_ERROR "vh_precompile_headers(${target}): no kind of headers named '${kind}'")
    endif()
    list(APPEND headers ${VH_PCH_${kind}})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  target_precompile_headers(${target} PRIVATE ${headers})
  # What a compiler cache needs to tell one precompiled header from another and
  # to keep the files that use it (ccache's manual, "Precompiled headers").
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
    # g++ 12 reports its known false alarms over the string functions of the
    # standard library ("out of bounds", "overflows the destination", "exceeds
    # maximum object size" in std::string's operator+ and find) in code inlined
    # from a precompiled header, though not when it parses the same headers as
    # system headers; the clang builds keep their checks.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
    endif()
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()
