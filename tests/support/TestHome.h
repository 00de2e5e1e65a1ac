#pragma once

#include <QString>
#include <QTemporaryDir>

// Points $VANTREL_HOME at a fresh temporary folder for the lifetime of a test,
// so logs, settings and files land there and nowhere else.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
