#pragma once

#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "files/DefaultDatabase.h"
#include "support/FakePrompter.h"
#include "support/FakeTreeSink.h"
#include "support/TestHome.h"

#include <QTest>

// A new file as the program makes it (with the report templates a new file
// carries), opened as the program's file with full access, a recording tree
// and a scripted prompter.
struct NewFile
{
    TestHome home;
    FakeTreeSink tree;
    FakePrompter prompter;
    FixedToday today{QDate(2026, 5, 4)};

    NewFile()
    {
        const QString path = home.file(QStringLiteral("new.mdb"));
        QCOMPARE(CreateDefaultDatabase(path), 0);
        Database::OpenOptions options;
        options.password = DatabasePassword();
        Global().CurrentDatabase = Database::open(path, options);
        Global().AccessLevel = AccessLevels::Full;
    }
    ~NewFile() { Global().reset(); }
};
