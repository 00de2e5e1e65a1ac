/*
 * Holds the naming rules and line forms that both directions of the exchange share, together with
 * the reading and writing of whole files. A data file's name is built from four descriptions, can
 * be taken apart again and can be shown as a list entry with slashes. The text functions come in
 * pairs, so that what dateText, flagText and valueText write can be read back. Regional settings
 * play no part, because dates go through the C locale.
 */
#include "handheld/DeviceFiles.h"

#include "common/AppPaths.h"
#include "common/Cp1252.h"
#include "common/DecimalText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace DeviceFiles {

namespace {

const QString DateForm = QStringLiteral("M/d/yyyy");
const QString DateTimeForm = QStringLiteral("M/d/yyyy h:mm:ss AP");
const QString Extension = QStringLiteral(".txt");

} // namespace

QString devicePath(const QString &fileName)
{
    return DeviceFolder + QLatin1Char('\\') + fileName;
}

QString stagingFolder()
{
    const QString folder = AppPaths::dataFolder() + QStringLiteral("/SyncFiles");
    // Permissions are set only on a folder made here; an existing one keeps its own. If it cannot
    // be made, the path is returned all the same and writing into it fails later.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    return folder;
}

QString localFile(const QString &fileName)
{
    return AppPaths::dataFile(fileName);
}

bool usableInFileName(const QString &description)
{
    if (description == QLatin1String(".") || description == QLatin1String(".."))
        return false;
    for (const QChar c : description)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

std::optional<QString> dataFileName(const QString &program, const QString &sport,
                                    const QString &team, const QString &logTemplate)
{
    for (const QString *part : {&program, &sport, &team, &logTemplate})
        if (!usableInFileName(*part))
            return std::nullopt;
    return program + QLatin1Char('_') + sport + QLatin1Char('_') + team + QLatin1Char('_') +
           logTemplate + Extension;
}

std::optional<QStringList> partsOfFileName(const QString &fileName)
{
    // The merge opens a data file by the name it builds from the parts, with
    // ".txt": a name in other letters could be listed but never opened.
    if (!fileName.endsWith(Extension))
        return std::nullopt;
    // "Fall_Football_Varsity_Squat.txt" gives four parts, the last losing its ".txt" below. A
    // fifth underscore-separated part makes the name unusable, since the borders would be unclear.
    QStringList parts = fileName.split(QLatin1Char('_'));
    if (parts.size() != 4)
        return std::nullopt;
    parts[3].chop(Extension.size());
    for (const QString &part : parts)
        if (!usableInFileName(part))
            return std::nullopt;
    return parts;
}

QString entryOfParts(const QStringList &parts)
{
    return parts.join(QLatin1Char('/'));
}

QString fileNameOfEntry(const QString &entry)
{
    // Reverses entryOfParts: the parts that partsOfFileName returns hold neither "/" nor "_", so
    // swapping the separators is unambiguous.
    return QString(entry).replace(QLatin1Char('/'), QLatin1Char('_')) + Extension;
}

QString entryName(const QString &entryText)
{
    // Cutting at ">" cannot shorten a name, as usableInFileName bars that character from
    // descriptions.
    return entryText.section(QLatin1Char('>'), 0, 0).trimmed();
}

QString errorFileOfEntry(const QString &entry)
{
    return localFile(QString(entry).replace(QLatin1Char('/'), QLatin1Char('_')) +
                     QStringLiteral("_error.txt"));
}

QString dateText(const QVariant &date)
{
    if (date.isNull() || !date.isValid())
        return {};
    const QLocale c = QLocale::c();
    if (date.typeId() == QMetaType::QDateTime) {
        const QDateTime stamp = date.toDateTime();
        // Midnight counts as no time of day, so the short form is used: 3/5/2024, but 3/5/2024
        // 2:05:00 PM for a stamp at 14:05.
        if (stamp.time() != QTime(0, 0))
            return c.toString(stamp, DateTimeForm);
        return c.toString(stamp.date(), DateForm);
    }
    // Other types are tried as ISO text. A plain date reads as midnight and falls through to the
    // short form.
    const QDateTime stamp = QDateTime::fromString(date.toString(), Qt::ISODate);
    if (stamp.isValid() && stamp.time() != QTime(0, 0))
        return c.toString(stamp, DateTimeForm);
    return c.toString(date.toDate(), DateForm);
}

QString valueText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return ShortestDecimalText(value.toFloat());
}

QString flagText(const QVariant &flag)
{
    if (flag.isNull() || !flag.isValid())
        return {};
    return flag.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<QDate> readDate(const QString &text)
{
    const QLocale c = QLocale::c();
    QDate date = c.toDate(text, DateForm);
    // The long form is tried second and its time is dropped, so "3/5/2024 2:05:00 PM" gives just
    // the day.
    if (!date.isValid())
        date = c.toDateTime(text, DateTimeForm).date();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<bool> readFlag(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<float> readValue(const QString &text)
{
    const std::optional<double> number = ReadDecimal(text);
    // Blanks around the number are turned down here, whatever ReadDecimal accepts.
    if (!number || text.trimmed() != text)
        return std::nullopt;
    return float(*number);
}

QString dataLine(const QString &fullName, const QString &date, const QString &value,
                 const QString &badTest, const QString &needRetest, const QDate &today)
{
    // The leading "0" marks the line as unchanged; isChangedLine looks for "1" in this place. The
    // list must keep DataFieldCount entries, or changed lines would no longer be recognised.
    return QStringList{QStringLiteral("0"),
                       fullName,
                       date,
                       value,
                       badTest,
                       needRetest,
                       QLocale::c().toString(today, DateForm),
                       QStringLiteral("0"),
                       QStringLiteral("False"),
                       QStringLiteral("False")}
        .join(QLatin1Char(','));
}

bool isChangedLine(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char(','));
    return fields.size() == DataFieldCount && fields.first() == QLatin1String("1");
}

std::optional<QStringList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece, which is dropped before the
    // carriage returns are cut. An empty file gives an empty list, not a missing one.
    QStringList lines = Cp1252::decode(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    // The permissions are narrowed before the first line is written, so the temporary file does
    // not hold athletes' data under wider ones.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    for (const QString &line : lines)
        if (file.write(Cp1252::encode(line + QStringLiteral("\r\n"))) < 0) {
            file.cancelWriting();
            return false;
        }
    // The target is replaced only here; after an earlier return it keeps its former content. An
    // empty list gives an empty file.
    return file.commit();
}

} // namespace DeviceFiles
