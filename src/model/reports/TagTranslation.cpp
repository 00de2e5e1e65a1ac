/*
 * Fills the log tags of a plain text or RTF document once per athlete of a team and saves each
 * result as a separate file. TranslateFile reads the source into memory, settles its format and
 * character coding, and then runs replaceLogTags over the same bytes for each athlete. Tag bodies
 * are decoded, expanded by ExpandLogTag and encoded again, while the bytes around them are copied
 * without decoding. The source, folder, team, template and copy names are checked before the first
 * write.
 */
#include "model/reports/TagTranslation.h"

#include "common/Cp1252.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "engine/ReadTransaction.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/LogTagValue.h"
#include "model/reports/TagExpansion.h"
#include "model/reports/WorkoutClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>

namespace TagTranslation {

namespace {

// A tag of at most this many bytes, brackets included, is filled.
constexpr qsizetype LongestTag = 203;

const QString ConvertTitle = QStringLiteral("Convert File");

// How the text of a document is read and written: RTF is 7-bit text whose
// values go in escaped; plain text is UTF-8 when the whole file reads as
// UTF-8, else code page 1252.
struct TextCoding
{
    // The format decides how values are escaped. utf8 is set for plain text only, so RTF bodies
    // and values go through code page 1252. A body and its value must use the same coding, or the
    // copy would mix two codings.
    Format format;
    bool utf8;

    QString decode(QByteArrayView bytes) const
    {
        return utf8 ? QString::fromUtf8(bytes) : Cp1252::decode(bytes);
    }
    QByteArray encode(const QString &text) const
    {
        return utf8 ? text.toUtf8() : Cp1252::encode(text);
    }
    TagTarget target() const
    {
        return format == Format::RichText ? TagTarget::RichText : TagTarget::PlainText;
    }
};

bool readsAsUtf8(QByteArrayView bytes)
{
    // The decoder notes errors only while it converts, so the text is built and thrown away just
    // to make hasError meaningful. Pure ASCII passes as UTF-8 too.
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

} // namespace

Format formatOf(QByteArrayView bytes)
{
    // This test comes first because an RTF file is otherwise made of ordinary text bytes and would
    // pass as plain text, leaving its values without RTF escaping.
    if (bytes.startsWith("{\\rtf"))
        return Format::RichText;
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control bytes,
        // so accented letters would make a text unsupported. An empty file never enters the loop
        // and is plain text.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r')
            return Format::Unsupported;
    }
    return Format::PlainText;
}

QByteArray replaceLogTags(QByteArrayView source,
                          const std::function<QByteArray(QByteArrayView body)> &fill)
{
    QByteArray out;
    // Only a first guess at the size: the values may be longer or shorter than their tags, and the
    // array grows as needed.
    out.reserve(source.size());
    const qsizetype n = source.size();
    qsizetype p = 0;
    while (p < n) {
        // The bound on p + 1 is tested before the second bracket is read, so a "[" as the last
        // byte is copied like any other byte.
        if (source[p] != '[' || p + 1 >= n || source[p + 1] != '[') {
            out += source[p++];
            continue;
        }
        // The closer must end within the longest tag; the scan never reads
        // beyond the last byte.
        qsizetype close = -1;
        // j + 1 is the closer's second bracket and may be at most p + 202, which makes the whole
        // tag 203 bytes and its body at most 199.
        for (qsizetype j = p + 2; j + 1 < n && j + 1 < p + LongestTag; ++j)
            if (source[j] == ']' && source[j + 1] == ']') {
                close = j;
                break;
            }
        if (close < 0) {
            const qsizetype taken = std::min(n, p + LongestTag);
            out += source.sliced(p, taken - p);
            p = taken;
            continue;
        }
        // The value goes straight to the output and is not scanned again, so brackets inside a
        // value start no new tag.
        out += fill(source.sliced(p + 2, close - p - 2));
        p = close + 2;
    }
    return out;
}

QString copyName(const QString &athleteName, const QString &templateName, const QString &sourceName)
{
    // Only what follows the last dot counts: "plan.v2.rtf" gives "rtf", and the copy is named like
    // "A - B.rtf".
    const QString suffix = QFileInfo(sourceName).suffix();
    const QString name = athleteName + QStringLiteral(" - ") + templateName +
                         (suffix.isEmpty() ? QString() : u'.' + suffix);
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
    // The test covers the joined name, so a template name ending in "." is refused as well when
    // the source has an extension: "Week 1." and ".rtf" meet as "..".
    if (name.contains(QStringLiteral("..")) || name.trimmed().isEmpty())
        return {};
    return name;
}

void TranslateFile(const QString &sourcePath, const QString &folder, const TeamClass *team,
                   const WorkoutClass *workout, Prompter &prompter)
{
    const QFileInfo source(sourcePath);
    // A path ending in a separator has an empty file name and is refused here.
    if (sourcePath.isEmpty() || source.fileName().isEmpty()) {
        prompter.information(ConvertTitle, QStringLiteral("Invalid source file name."));
        return;
    }
    QFile in(sourcePath);
    if (!source.isFile() || !in.open(QIODevice::ReadOnly)) {
        prompter.information(ConvertTitle, QStringLiteral("Source file could not be found."));
        return;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    const Format format = formatOf(bytes);
    if (format == Format::Unsupported) {
        prompter.information(
            ConvertTitle,
            QStringLiteral("\"%1\" is not a plain text or RTF document, so its tags cannot be "
                           "filled without damaging it.\r\n\r\nSave it from its program as Rich "
                           "Text Format (.rtf) or plain text (.txt) and translate that file.")
                .arg(source.fileName()));
        return;
    }
    // The whole file decides the coding, not the single tag, so every body and value of all copies
    // is treated alike.
    const TextCoding coding{format, format == Format::PlainText && readsAsUtf8(bytes)};
    const QFileInfo target(folder);
    if (folder.isEmpty() || !target.isDir()) {
        prompter.information(ConvertTitle,
                             QStringLiteral("Choose the folder the copies are written to."));
        return;
    }
    // ExpandLogTag takes the sport by reference, so a template without one has to be turned away
    // here.
    if (!team || !workout || !workout->Sport) {
        prompter.question(QString(),
                          QStringLiteral("Choose a team and a report template first. (91)"),
                          Prompter::Buttons::Ok, Prompter::Icon::None, Prompter::Ok);
        return;
    }

    // Every name is checked before anything is written.
    QList<std::pair<const AthleteClass *, QString>> copies;
    for (const AthleteClass &athlete : team->Athletes()) {
        const QString name = copyName(athlete.FullName(), workout->Description, source.fileName());
        if (name.isEmpty()) {
            prompter.information(
                ConvertTitle,
                QStringLiteral("The copy for %1 cannot be named \"%1 - %2\": a file name may not "
                               "hold \"/\", \"\\\" or \"..\".\r\n\r\nNothing was written.")
                    .arg(athlete.FullName(), workout->Description));
            return;
        }
        // The list points at the team's own athletes, so the team must not change until the copies
        // are written.
        copies.append({&athlete, name});
    }

    const QDir into(target.absoluteFilePath());
    // ExpandLogTag expects its caller to hold the read transaction; this one spans the copies of
    // all athletes.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    try {
        for (const auto &entry : copies) {
            // Plain names: a lambda below uses the athlete, and clang 14
            // cannot capture a structured binding.
            const auto &athlete = entry.first;
            const auto &name = entry.second;
            const QString path = into.filePath(name);
            const QFileInfo existing(path);
            // Links are tested apart from existence, because exists() is false for a link whose
            // target is gone.
            if (existing.isSymLink() || existing.isDir())
                throw NumberedError(
                    75, QStringLiteral("TranslateFile"),
                    QStringLiteral("\"%1\" is not a file that can be replaced").arg(name));
            // The folder is looked at just before each copy, so two athletes with the same full
            // name also lead to this question: the second finds the first one's file.
            if (existing.exists()) {
                const Prompter::Button answer = prompter.question(
                    QStringLiteral("Translate File"),
                    QStringLiteral("\"%1\" already exists.\r\n\r\nReplace it?").arg(name),
                    Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, Prompter::No);
                // Cancel ends the run without the closing message and keeps the copies already
                // written; any answer but Yes skips just this athlete.
                if (answer == Prompter::Cancel)
                    return;
                if (answer != Prompter::Yes)
                    continue;
            }
            // New for each athlete: the tags of one copy share their History reads, and no athlete
            // sees another's.
            LogTagResults results;
            // The copy is filled completely in memory before the output is opened, so a fault in a
            // tag leaves an existing file as it was.
            const QByteArray copy = replaceLogTags(bytes, [&](QByteArrayView body) {
                return coding.encode(ExpandLogTag(*athlete, *workout->Sport, coding.decode(body),
                                                  coding.target(), results));
            });
            // QSaveFile writes to a temporary file and puts it in place at commit. If a step in
            // this chain fails, the later ones do not run and the temporary file is dropped. The
            // permissions are narrowed before the first byte is written.
            QSaveFile out(path);
            if (!out.open(QIODevice::WriteOnly) ||
                !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
                out.write(copy) != copy.size() || !out.commit())
                throw NumberedError(
                    75, QStringLiteral("TranslateFile"),
                    QStringLiteral("\"%1\" could not be written: %2").arg(name, out.errorString()));
        }
    } catch (const NumberedError &error) {
        // The first error ends the run for the remaining athletes, while copies committed before
        // it stay in the folder.
        prompter.question(QString(),
                          QStringLiteral("%1 (%2)").arg(error.description()).arg(error.number()),
                          Prompter::Buttons::Ok, Prompter::Icon::None, Prompter::Ok);
        return;
    }
    prompter.information(QStringLiteral("Translate File"),
                         QStringLiteral("File has been translated."));
}

} // namespace TagTranslation
