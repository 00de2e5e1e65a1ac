#include "common/AllocatorTuning.h"
#include "engine/SqliteLibrary.h"
#include "files/DefaultDatabase.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
}

// "vantrel --create-default" puts a new, current "vantrl.mdb" into the data
// folder when there is none (as an installer would) and ends; no window opens.
int createDefault(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    nameApplication();
    const QString path = DefaultDatabasePath();
    const int status = CreateDefaultDatabase(path);
    if (status != 0) {
        std::fprintf(stderr, "The default file %s could not be made (%d).\n", qUtf8Printable(path),
                     status);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Saving reports as PDF churns through large buffers (see AllocatorTuning.h).
    KeepFreedMemoryForReuse();
    SetUpSqliteLibrary();
    if (argc > 1 && std::strcmp(argv[1], "--create-default") == 0)
        return createDefault(argc, argv);

    QApplication app(argc, argv);
    nameApplication();

    frmMain window;
    window.startUp();
    window.show();
    return app.exec();
}
