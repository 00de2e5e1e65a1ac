#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The files of the exchange with the handheld: where they lie, their names
// and their line forms. Dates, numbers and flags have fixed forms whatever
// the workstation's regional settings: "M/d/yyyy" (with " h:mm:ss AM" when a
// time of day is kept), a decimal point, "True" and "False".
namespace DeviceFiles {

// The device folder, and the master file in it.
inline const QString DeviceFolder = QStringLiteral("\\Application Data\\VantrlMobile");
inline const QString MasterFileName = QStringLiteral("VLDB.txt");
inline constexpr int DataFieldCount = 10;

// The device path of a file of the device folder.
QString devicePath(const QString &fileName);
// The staging folder "SyncFiles" of the data folder, made when missing.
QString stagingFolder();
// A file of the data folder: an error file or a scratch copy.
QString localFile(const QString &fileName);

// True when a description can stand in a file name: none of \ / : * ? " < > |,
// no control character, and not "." or "..".
bool usableInFileName(const QString &description);
// "P_S_T_L.txt"; none when a description cannot stand in a file name.
std::optional<QString> dataFileName(const QString &program, const QString &sport,
                                    const QString &team, const QString &logTemplate);
// The four parts of a data file's name ("P_S_T_L.txt"); none unless it splits
// into exactly four usable parts and ends in ".txt".
std::optional<QStringList> partsOfFileName(const QString &fileName);
// The name of a list entry, "P/S/T/L", and back.
QString entryOfParts(const QStringList &parts);
QString fileNameOfEntry(const QString &entry);
// The entry's name: its text up to the first ">", without blanks around it.
QString entryName(const QString &entryText);
// The error file of an entry: "P_S_T_L_error.txt" in the data folder.
QString errorFileOfEntry(const QString &entry);

// Text forms of a History row's fields; a Null value gives "".
QString dateText(const QVariant &date);
QString valueText(const QVariant &value);
QString flagText(const QVariant &flag);
// The date a line names, read strictly in the forms dateText writes.
std::optional<QDate> readDate(const QString &text);
// "True" or "False", letter case aside.
std::optional<bool> readFlag(const QString &text);
// A number in plain decimal notation with a period.
std::optional<float> readValue(const QString &text);

// A data line as the download writes it: unchanged mark, name, date, value,
// the two flags, the day of writing, "0", "False", "False".
QString dataLine(const QString &fullName, const QString &date, const QString &value,
                 const QString &badTest, const QString &needRetest, const QDate &today);
// True when the line's first field is exactly "1" and it has ten fields.
bool isChangedLine(const QString &line);

// The lines of a text file (code page 1252, lines ending in CR LF or LF);
// none when it cannot be read.
std::optional<QStringList> readLines(const QString &path);
// Writes the lines, each ending in CR LF, to a temporary file beside the
// target that then replaces it; the file is readable by its owner only.
bool writeLines(const QString &path, const QStringList &lines);

} // namespace DeviceFiles
