# Precompiled headers: the standard, Qt and library headers nearly every source includes are parsed
# once per kind of target instead of once per source. Three kinds share one header each:
#   PROCEDURES  the libraries without widgets, their tools and workers (compiled by `core`)
#   WINDOWS     the window libraries and the program (compiled by `core_windows`)
#   TESTS       the test programs (compiled by `test_support`)
# The first target of a kind compiles its header; the others reuse it, so every target of a kind
# must keep the owner's compile options.

set(ZELPA_PCH_PROCEDURES
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits> <map>
  <memory> <optional> <set> <span> <string> <unordered_map> <utility> <vector>
  <QByteArray> <QColor> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QFont>
  <QHash> <QImage> <QList> <QObject> <QPainter> <QPixmap> <QPointer> <QRegularExpression> <QSet>
  <QString> <QStringList> <QTextCursor> <QTextDocument> <QTimer> <QVariant>
  <sqlite3.h>
  # Every record type of the archives: their member tables are costly to parse and most sources
  # reach them.
  <core/archives/ArchiveCatalog.h>)
set(ZELPA_PCH_WINDOWS ${ZELPA_PCH_PROCEDURES}
  <QApplication> <QButtonGroup> <QCheckBox> <QCloseEvent> <QComboBox> <QGridLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QMouseEvent> <QPushButton> <QRadioButton>
  <QScrollBar> <QStyle> <QTabWidget> <QTextEdit> <QToolButton> <QVBoxLayout> <QWidget>)
set(ZELPA_PCH_TESTS ${ZELPA_PCH_WINDOWS}
  <gtest/gtest.h> <gmock/gmock.h> <QProcess> <QSignalSpy> <QTemporaryDir> <QTest>)

set(ZELPA_PCH_OWNER_PROCEDURES core)
set(ZELPA_PCH_OWNER_WINDOWS core_windows)
set(ZELPA_PCH_OWNER_TESTS test_support)

# zelpa_precompiled_headers(<target> PROCEDURES|WINDOWS|TESTS)
function(zelpa_precompiled_headers target kind)
  if(ZELPA_FUZZ)
    return()  # the fuzz build's instrumentation flags differ target by target
  endif()
  set(owner ${ZELPA_PCH_OWNER_${kind}})
  if(NOT owner)
    message(FATAL_ERROR "unknown kind of precompiled header: ${kind}")
  endif()
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${ZELPA_PCH_${kind}})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
