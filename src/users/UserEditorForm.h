#pragma once

#include "users/UserEntry.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the user editor shows, as plain values, and the rules it applies to
// them: the expiry date it displays and what OK accepts.
struct UserEditorForm
{
    bool adding = true;
    QString userID;
    QString userName;
    QString password; // typed twice, never filled from the stored row
    QString passwordAgain;
    int accessLevel = 0;
    QStringList checkedTeams; // in the order of the choices
    bool disabled = false;
    bool editable = true;
    bool canExpire = false;
    QString daysText = QStringLiteral("90");
    QDate lastChanged; // invalid while the box is empty

    // What "Password Will Expire On" shows: the last-changed date plus the days
    // when they read as a number, else the last-changed date itself.
    static QDate expiryDate(const QDate &lastChanged, const QString &daysText);

    // The refusal OK shows in its "User" box, or the empty text.
    QString refusal() const;
    // The values OK hands back (call only without a refusal). A new user gets
    // the typed password (none when empty); an existing user keeps his stored
    // password and date unless one was typed.
    UserEntry entry(const QDate &today) const;
};
