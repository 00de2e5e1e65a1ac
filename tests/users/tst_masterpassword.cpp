/*
 * Checks the master password: which pairs of entries are accepted, and how a password that was set
 * is matched and stored. The second test sets the password in a temporary home and then reads the
 * settings file directly to see what reached the disk.
 */
#include "files/SettingsFile.h"
#include "support/TestHome.h"
#include "users/MasterPassword.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class tst_MasterPassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPasswordIsRefusedOrAccepted_data();
    void newPasswordIsRefusedOrAccepted();
    void setPasswordMatchesInAnyCaseAndIsKeptOnlyAsAHash();
};

void tst_MasterPassword::newPasswordIsRefusedOrAccepted_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("typed twice") << "Open Sesame"
                                 << "Open Sesame" << true;
    // The two entries must agree in case, although matches() later ignores it.
    QTest::newRow("entries differ") << "Open Sesame"
                                    << "open sesame" << false;
    QTest::newRow("second entry empty") << "Open Sesame"
                                        << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void tst_MasterPassword::newPasswordIsRefusedOrAccepted()
{
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(bool, accepted);
    // An empty refusal text means that the password is accepted.
    QCOMPARE(MasterPassword::refusal(password, again).isEmpty(), accepted);
}

void tst_MasterPassword::setPasswordMatchesInAnyCaseAndIsKeptOnlyAsAHash()
{
    TestHome home;
    QVERIFY(!MasterPassword::isSet());
    QVERIFY(!MasterPassword::matches(QString())); // nothing set: nothing matches

    QVERIFY(MasterPassword::set("Open Sesame"));
    QVERIFY(MasterPassword::isSet());
    QVERIFY(MasterPassword::matches("OPEN sesame"));
    QVERIFY(!MasterPassword::matches("Open Sesame!"));

    QFile settings(SettingsFile::path());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // The content is lowered first because matching ignores case: a copy of the password in any
    // case would be found.
    QVERIFY(!settings.readAll().toLower().contains("open sesame"));
    // Neither the group nor others may have read permission.
    QCOMPARE(QFileInfo(settings).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

QTEST_GUILESS_MAIN(tst_MasterPassword)
#include "tst_masterpassword.moc"
