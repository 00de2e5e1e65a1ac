#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class Prompter;
class TeamClass;
class WorkoutClass;

// Copies of a document prepared outside the program, one per athlete of a
// team, with every log tag "[[...]]" filled with the athlete's value. Only
// plain text and RTF documents are translated: in other formats (older
// word-processor and spreadsheet files, zipped documents) the bytes of a tag
// and its value cannot be exchanged without damaging the file.
namespace TagTranslation {

enum class Format
{
    PlainText,
    RichText,
    Unsupported
};

// RTF when the file begins "{\rtf"; plain text when it holds no control
// bytes but tab, line feed, form feed and carriage return; otherwise
// unsupported.
Format formatOf(QByteArrayView bytes);

// The source with every complete log tag, "[[" up to the first "]]" within
// 203 bytes of its start, replaced by what fill gives for the tag's body
// (brackets excluded); every other byte is copied unchanged, an opener
// without its closer included.
QByteArray replaceLogTags(QByteArrayView source,
                          const std::function<QByteArray(QByteArrayView body)> &fill);

// The copy's file name: the athlete's name, " - ", the report template's
// name and the source's extension (with its dot; none when the source has
// none). Empty when the result is no plain file name in a folder (a path
// separator, "..", a control character).
QString copyName(const QString &athleteName, const QString &templateName,
                 const QString &sourceName);

// Writes the copies of the source into the folder, for the team's athletes
// in their order, asking before it replaces a file, and tells the outcome
// through the prompter. Each copy is written whole (atomically, owner-only)
// or not at all.
void TranslateFile(const QString &sourcePath, const QString &folder, const TeamClass *team,
                   const WorkoutClass *workout, Prompter &prompter);

} // namespace TagTranslation
