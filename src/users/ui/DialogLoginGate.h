#pragma once

#include "users/LoginGate.h"

class QWidget;

// Asks for the log-in with the log-in window, after the reminder about the
// built-in administrator's first password where it still applies.
class DialogLoginGate : public LoginGate
{
public:
    explicit DialogLoginGate(QWidget *owner = nullptr) : m_owner(owner) {}
    std::optional<LoggedInUser> logIn(Database &db, const QList<UserRecord> &users,
                                      const QString &databaseName) override;

private:
    QWidget *m_owner;
};
