#include "platform/InstalledFonts.h"

#include <QTest>

// Whether a template's font lays out here as designed: installed, or stood
// in for by fontconfig with a family of the same metrics.
class tst_InstalledFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontsCountAsInstalledWhereTheTextLaysOutTheSame_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << "Liberation Serif" << true;
        QTest::newRow("installed, other letter case") << "dejavu sans" << true;
        QTest::newRow("Times New Roman by Liberation Serif") << "Times New Roman" << true;
        QTest::newRow("Arial by Liberation Sans") << "Arial" << true;
        QTest::newRow("Courier New by Liberation Mono") << "Courier New" << true;
        QTest::newRow("Bitstream Vera Sans by DejaVu Sans") << "Bitstream Vera Sans" << true;
        // Only the default font stands in for these, with other metrics.
        QTest::newRow("Verdana") << "Verdana" << false;
        QTest::newRow("Wingdings") << "Wingdings" << false;
        QTest::newRow("a made-up font") << "Coach Script Pro" << false;
    }
    void fontsCountAsInstalledWhereTheTextLaysOutTheSame()
    {
        QFETCH(QString, family);
        QTEST(FontIsInstalled(family), "installed");
    }
};

QTEST_MAIN(tst_InstalledFonts)
#include "tst_installedfonts.moc"
