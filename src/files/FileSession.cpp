/*
 * Takes a database path through conversion, opening, log-in, options, backup and program loading,
 * and tells the window how it ended. OpenDatabaseFile wraps LoadDatabase and turns its status into
 * window calls or a message. Within LoadDatabase the private steps convert, openFile and logIn run
 * in that order; each sets m_status and ends the load when it fails. Until the log-in has passed,
 * the new database belongs to a local pointer, and after that to the global state. Failures in the
 * later steps are passed over or shown as a warning, and the file stays open.
 */
#include "files/FileSession.h"

#include "common/AccessRecheck.h"
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "files/BackupDatabase.h"
#include "files/FileOptions.h"
#include "files/FileSessionWindow.h"
#include "files/RecentFiles.h"
#include "files/StatusText.h"
#include "loading/ProgramLoading.h"
#include "schema/ConvertDatabase.h"
#include "users/AccessReread.h"
#include "users/LoginGate.h"

#include <QFileInfo>

namespace {

const QString TwoLines = QStringLiteral("\r\n\r\n");

void conversionError(const QString &what)
{
    Global().prompter().error(
        QStringLiteral("Conversion error"),
        QStringLiteral("The following errors occured while attempting to convert your database:") +
            TwoLines + what + TwoLines +
            QStringLiteral("Your database will be returned to its original condition."));
}

// Runs a step whose failure does not stop the load.
template <typename Step> void passOver(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

// The count merely sizes the progress display, so a failed query gives 0 instead of stopping the
// load.
int athleteCount(Database &db)
{
    try {
        Recordset rs =
            db.openRecordset(QStringLiteral("select count(*) as MaxCount from Athletes"));
        return rs.recordCount() > 0 ? rs.value(QStringLiteral("MaxCount")).toInt() : 0;
    } catch (const NumberedError &) {
        return 0;
    }
}

} // namespace

// SetAccessRecheck returns the check that was installed before, which is kept for the destructor.
// The installed lambda captures this, so it must not outlive the session.
FileSession::FileSession(ConversionConsent &consent, LoginGate &login, FileSessionWindow &window)
    : m_consent(consent), m_login(login), m_window(window),
      m_previousRecheck(SetAccessRecheck([this] { return recheckAccess(); }))
{}

FileSession::~FileSession()
{
    SetAccessRecheck(std::move(m_previousRecheck));
}

// The window is told after RereadLoggedInUser has done its work. An account that merely changed
// gives false, because the user is still logged in.
bool FileSession::recheckAccess()
{
    switch (RereadLoggedInUser()) {
    case AccessReread::Unchanged:
        break;
    case AccessReread::Changed:
        m_window.accessChanged();
        break;
    case AccessReread::LoggedOut:
        Global().prompter().error(QStringLiteral("Access Denied"),
                                  QStringLiteral("Your account has been disabled or removed. You "
                                                 "have been logged out."));
        m_window.loggedOut();
        return true;
    }
    return false;
}

void FileSession::OpenDatabaseFile(const QString &FileName, bool chosenInDialog)
{
    const QString path = FileName; // the caller's text may change during the open
    if (!chosenInDialog && !QFileInfo::exists(path)) {
        Global().prompter().error(QStringLiteral("Vantrel"),
                                  QStringLiteral("The file ") + path +
                                      QStringLiteral(" could not be found."));
        return;
    }
    clearMainWindow();
    const int status = LoadDatabase(path);
    switch (status) {
    case FileStatuses::Loaded:
        AddRecentFile(Global().CurrentFilePath);
        m_window.fileOpened();
        break;
    // Both outcomes leave nobody logged in, even when the conversion was declined before logIn was
    // reached. No message is shown for them here.
    case FileStatuses::ConversionDeclined:
    case FileStatuses::LoginFailed:
        Global().logOut();
        clearMainWindow();
        m_window.loggedOut();
        break;
    // Error numbers from the conversion or the engine arrive here along with FileMissing and
    // ConversionFailed. After a failed conversion the user therefore sees this message as well as
    // the one from conversionError.
    default:
        Global().prompter().information(
            QStringLiteral("File Not Found"),
            QStringLiteral("Error opening file ") + path + QLatin1Char('.') + TwoLines +
                StatusText(status) + TwoLines +
                QStringLiteral("Use File|Open Existing File from the menu to select another "
                               "file."));
        break;
    }
}

int FileSession::LoadDatabase(const QString &dbfilename, bool LoginRequired)
{
    m_status = FileStatuses::Loaded;
    if (!QFileInfo::exists(dbfilename)) {
        m_status = FileStatuses::FileMissing;
        return m_status;
    }
    // Conversion works on the path and comes before openFile, so the engine opens the file after
    // any change to it.
    if (!convert(dbfilename))
        return m_status;
    std::unique_ptr<Database> db = openFile(dbfilename);
    if (!db)
        return m_status;
    if (!logIn(*db, dbfilename, LoginRequired))
        return m_status; // the file just opened is closed again

    GlobalState &g = Global();
    // From here the file is the current one, and the database held before is released.
    // ReadUserOptions compares its argument with this pointer, so the move must come before that
    // call.
    g.CurrentDatabase = std::move(db);
    Database &current = *g.CurrentDatabase;
    if (!g.UserID.isEmpty())
        passOver([&] { ReadUserOptions(current, g.UserID); });
    // Read before the backup, so that the backup settings in the global state already reflect this
    // file's Config rows.
    passOver([&] { ReadConfigValues(current); });
    passOver([&] { BackupDatabase(current); });
    // The file goes by the name its Database gives it, however its path was
    // spelt: one name in the caption and the recent-files list.
    g.CurrentFilePath = current.path();
    WriteLastFileInUse(g.CurrentFilePath);
    // Clears again although OpenDatabaseFile did so before the load: LoadDatabase can be called
    // directly, and showOpenedFile expects a cleared window.
    clearMainWindow();
    m_window.showOpenedFile();
    loadPrograms(current, dbfilename);
    return m_status;
}

bool FileSession::convert(const QString &path)
{
    QString errorText;
    int status = ConversionStatuses::Converted;
    ConvertDatabase(path, errorText, status, m_consent);
    switch (status) {
    case ConversionStatuses::Converted:
        Global().prompter().information(
            QStringLiteral("Convert Database"),
            QStringLiteral("Your database was converted successfully."));
        return true;
    case ConversionStatuses::NothingToConvert:
        return true;
    case ConversionStatuses::Declined:
        m_status = FileStatuses::ConversionDeclined;
        return false;
    case ConversionStatuses::Failed:
        conversionError(errorText);
        m_status = FileStatuses::ConversionFailed;
        return false;
    // A status outside the named ones is kept as m_status unchanged, so the caller can look up its
    // text and number too.
    default:
        conversionError(StatusText(status) + QStringLiteral(" (") + QString::number(status) +
                        QLatin1Char(')'));
        m_status = status;
        return false;
    }
}

std::unique_ptr<Database> FileSession::openFile(const QString &path)
{
    try {
        // The first try uses no password. A NotValidPassword error falls through to the second
        // open; any other is rethrown to the outer handler, which also catches a failure of the
        // second open and turns it into a status.
        try {
            return Database::open(path);
        } catch (const NumberedError &e) {
            if (e.number() != DbErrors::NotValidPassword)
                throw;
        }
        Database::OpenOptions options;
        options.password = DatabasePassword();
        return Database::open(path, options);
    } catch (const NumberedError &e) {
        m_status = e.number();
        return nullptr;
    }
}

bool FileSession::logIn(Database &db, const QString &path, bool LoginRequired)
{
    if (!LoginRequired)
        return true;
    QList<UserRecord> users;
    try {
        users = ReadUserList(db);
    } catch (const NumberedError &e) {
        // Users that cannot be read must not let everybody in.
        m_status = e.number();
        return false;
    }
    GlobalState &g = Global();
    // The previous user is logged out after the list was read but before anyone is asked. An
    // unreadable list thus leaves that user logged in, while a failed log-in leaves nobody. A file
    // without users goes on with nobody logged in.
    g.logOut();
    if (users.isEmpty())
        return true;
    const std::optional<LoggedInUser> user = m_login.logIn(db, users, path);
    if (!user) {
        m_status = FileStatuses::LoginFailed;
        return false;
    }
    g.UserID = user->UserID;
    g.UserName = user->UserName;
    g.AccessLevel = user->AccessLevel;
    g.AccessList = user->AccessList;
    g.CanChangePassword = user->CanChangePassword;
    return true;
}

// A NumberedError here becomes a warning and leaves m_status alone, so the load still counts as
// Loaded with the programs read so far.
void FileSession::loadPrograms(Database &db, const QString &path)
{
    try {
        // The progress range is two steps per athlete and never zero: 30 athletes give 60, and
        // none or a failed count gives 2.
        ProgressScope progress(Global().progress(),
                               QStringLiteral("Loading ") + path + QStringLiteral("..."),
                               qMax(athleteCount(db), 1) * 2);
        LoadEveryTrainingProgram(db, progress);
    } catch (const NumberedError &e) {
        Global().prompter().warning(QStringLiteral("Loading Error"),
                                    QStringLiteral("The training programs of ") + path +
                                        QStringLiteral(" could not all be loaded.") + TwoLines +
                                        e.description());
    }
}

void FileSession::clearMainWindow()
{
    Global().releaseModel();
    m_window.clearMainWindow();
}
