#pragma once

#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "support/FakeConsent.h"
#include "users/LoginGate.h"

#include <QStringList>

// Logs in as the scripted user, or cancels when there is none.
class FakeLoginGate : public LoginGate
{
public:
    std::optional<LoggedInUser> logIn(Database &, const QList<UserRecord> &users,
                                      const QString &) override
    {
        ++asked;
        shownUsers = users;
        return answer;
    }
    std::optional<LoggedInUser> answer;
    int asked = 0;
    QList<UserRecord> shownUsers;
};

// Records what the file session asks of the main window.
class FileSessionCalls : public FileSessionWindow
{
public:
    void clearMainWindow() override { calls << "clear"; }
    void showOpenedFile() override { calls << "show"; }
    void fileOpened() override { calls << "opened"; }
    void loggedOut() override { calls << "loggedOut"; }
    QStringList calls;
};

// A file session with a consent that declines, a log-in that cancels and a
// recording window, each scriptable.
struct FakeFileSession
{
    FakeConsent consent{ConvertAnswers::No};
    FakeLoginGate login;
    FileSessionCalls window;
    FileSession session{consent, login, window};
};
