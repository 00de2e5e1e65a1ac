#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points $HOME at a fresh, empty temporary folder for the lifetime of a test,
// as on a new account: no documents folder and no per-user folder settings
// ($XDG_CONFIG_HOME is cleared so the folder settings are looked for in it).
class UserHome
{
public:
    UserHome();
    ~UserHome();
    UserHome(const UserHome &) = delete;
    UserHome &operator=(const UserHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};
