# Precompiled headers: the Qt and standard headers most sources of a layer
# include, parsed once per layer instead of once per source. A layer's list
# holds only headers of the modules that layer links, so that the layering
# still shows in what a source may include.

set(VANTREL_PCH_CORE
    <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QVariant> <QDate> <QDateTime>
    <QByteArray> <QObject> <QFile> <QFileInfo> <QDir> <QLocale> <QRegularExpression>
    <QCoreApplication>
    <algorithm> <array> <cmath> <functional> <limits> <memory> <optional> <utility> <vector>)
set(VANTREL_PCH_RENDER ${VANTREL_PCH_CORE}
    <QColor> <QFont> <QFontMetrics> <QImage> <QPainter> <QTextDocument>)
set(VANTREL_PCH_UI ${VANTREL_PCH_RENDER}
    <QWidget> <QDialog> <QApplication> <QLabel> <QPushButton> <QLineEdit> <QComboBox>
    <QCheckBox> <QGroupBox> <QBoxLayout> <QGridLayout> <QListWidget> <QTreeWidget>
    <QKeyEvent>)
set(VANTREL_PCH_TEST <QTest> <QSignalSpy> <QTemporaryDir>)

# vantrel_precompile(<target> <layer> [TEST]) gives a target the precompiled
# headers of its layer (core, render or ui), with those of Qt Test for TEST.
function(vantrel_precompile target layer)
    string(TOUPPER "${layer}" upper)
    set(headers ${VANTREL_PCH_${upper}})
    if(ARGN STREQUAL "TEST")
        list(APPEND headers ${VANTREL_PCH_TEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
