/*
 * Reads an export file one record at a time, from bytes held whole or from a device in blocks, and
 * checks its structure against a schema of tables and columns. After a header line, each record
 * stands between an opening and a closing line, with a name line and a value for each column; an
 * end mark closes the file. The reading methods share one buffer, a position in it and a line
 * number. Each table remembers the column sequence of its records, so later ones are matched by
 * comparing bytes. After a failure, next keeps returning false.
 */
#include "exchange/ExportReader.h"

#include "common/Cp1252.h"
#include "common/Variant.h"
#include "engine/FieldType.h"
#include "exchange/ExportTables.h"
#include "schema/DatabaseSchema.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QStringDecoder>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

const QString Header = QStringLiteral("VL 2.0");
const QString EndMark = QStringLiteral("end");
const QString NotAnExportFile =
    QStringLiteral("This file is not a valid Vantrel 2.0 export file...");
const QString GridContents = QStringLiteral("PageGridContents");
constexpr qsizetype LongestNumber = 40;
// The most of a first line that is not a header kept to be shown.
constexpr qsizetype LongestHeader = 200;
// Opens a file whose texts are UTF-8; without it they are code page 1252.
constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
// The bytes read from a device at a time.
constexpr qsizetype BlockSize = 1 << 20;

// The tables whose rows hang under the table's rows, at any depth.
const QStringList &descendantsOf(const QString &table)
{
    // Climbs from each table to the root and lists it under every parent on the way, so a
    // grandchild stands under its parent and its grandparent. Each parentTable must itself be a
    // known table, since the result of find is used unchecked.
    static const QHash<QString, QStringList> descendants = [] {
        QHash<QString, QStringList> found;
        for (const ExportTables::Table &other : ExportTables::all())
            for (const ExportTables::Table *t = &other; !t->parentTable.isEmpty();
                 t = ExportTables::find(t->parentTable))
                found[t->parentTable].append(other.name);
        return found;
    }();
    // A table without descendants has no entry; a static list gives the returned reference
    // something that outlives the call.
    static const QStringList none;
    const auto it = descendants.constFind(table);
    return it == descendants.cend() ? none : *it;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits from a position on; returns where they end.
qsizetype skipDigits(QByteArrayView text, qsizetype pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// -?[0-9]+
bool isWholeNumber(QStringView text)
{
    qsizetype pos = !text.isEmpty() && text.front() == u'-' ? 1 : 0;
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
        ++pos;
    // The first test refuses an empty text and a lone minus sign.
    return pos > start && pos == text.size();
}

// A whole number of at most 15 digits (-?[0-9]+), which a double holds
// exactly: read without the general conversion. "-0" is -0.
bool readWholeNumber(QByteArrayView text, double &number)
{
    const bool negative = !text.isEmpty() && text.front() == '-';
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    // Fifteen digits also keep the sum below well inside a qint64, so it needs no overflow test.
    if (digits < 1 || digits > 15)
        return false;
    qint64 whole = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    // The sign is applied to the double, because an integer zero would lose it.
    number = negative ? -double(whole) : double(whole);
    return true;
}

// -?([0-9]+(\.[0-9]*)?|\.[0-9]+)([Ee][+-]?[0-9]+)?, at most LongestNumber long.
bool isNumber(QByteArrayView text)
{
    if (text.size() > LongestNumber)
        return false;
    qsizetype pos = !text.isEmpty() && text.front() == '-' ? 1 : 0;
    const qsizetype whole = skipDigits(text, pos);
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    bool digits = whole > pos;
    pos = whole;
    if (pos < text.size() && text[pos] == '.') {
        const qsizetype fraction = skipDigits(text, pos + 1);
        digits = digits || fraction > pos + 1;
        pos = fraction;
    }
    if (!digits)
        return false;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const qsizetype exponent = skipDigits(text, pos);
        // An exponent sign without digits, as in 1E+, ends here.
        if (exponent == pos)
            return false;
        pos = exponent;
    }
    return pos == text.size();
}

QString kindName(int type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("a text");
    case FieldType::Boolean:
        return QStringLiteral("#TRUE# or #FALSE#");
    case FieldType::Byte:
        return QStringLiteral("a whole number from 0 to 255");
    case FieldType::Integer:
        return QStringLiteral("a whole number from -32768 to 32767");
    case FieldType::Long:
        return QStringLiteral("a whole number from -2147483648 to 2147483647");
    case FieldType::Date:
        return QStringLiteral("a date");
    default:
        break;
    }
    return QStringLiteral("a number");
}

// The text of Latin-1 bytes, in the storage the text has when it is its own.
void setLatin1(QString &text, QByteArrayView bytes)
{
    // Text shared with another string, such as one in a record the caller copied, must not be
    // written in place, and too small a capacity would need new storage anyway. Past this test,
    // data() below has nothing to detach.
    if (!text.isDetached() || text.capacity() < bytes.size()) {
        text = QString::fromLatin1(bytes);
        return;
    }
    text.resize(bytes.size());
    QChar *to = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        to[i] = QLatin1Char(bytes[i]);
}

// The number of the digits at a position.
int digitsAt(QByteArrayView text, qsizetype pos, qsizetype count)
{
    // The characters must already be known to be digits; readDate tests them first.
    int n = 0;
    for (qsizetype i = pos; i < pos + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// #yyyy-mm-dd# or #yyyy-mm-dd hh:mm:ss#, a real day and time.
bool readDate(QByteArrayView text, QDate &date, QTime &time)
{
    // Asks for at least that many digits. A longer run is caught by the test of the separator or
    // closing mark that has to follow.
    const auto digitsIn = [&text](qsizetype pos, qsizetype count) {
        return skipDigits(text, pos) - pos >= count;
    };
    const bool withTime = text.size() == 21;
    // #2009-02-03# is 12 characters long and #2009-02-03 14:05:00# is 21. The size is tested first
    // so that the fixed positions below lie inside the text.
    if ((text.size() != 12 && !withTime) || text.front() != '#' || text.back() != '#' ||
        !digitsIn(1, 4) || text[5] != '-' || !digitsIn(6, 2) || text[8] != '-' || !digitsIn(9, 2))
        return false;
    if (withTime && (text[11] != ' ' || !digitsIn(12, 2) || text[14] != ':' || !digitsIn(15, 2) ||
                     text[17] != ':' || !digitsIn(18, 2)))
        return false;
    date = QDate(digitsAt(text, 1, 4), digitsAt(text, 6, 2), digitsAt(text, 9, 2));
    time = withTime ? QTime(digitsAt(text, 12, 2), digitsAt(text, 15, 2), digitsAt(text, 18, 2))
                    : QTime(0, 0);
    // #2009-02-30# passes the tests of its digits and fails here.
    return date.isValid() && time.isValid();
}

} // namespace

QVariant ExportValue::forColumn(int fieldType) const
{
    switch (kind) {
    case Kind::Null:
        // Text and memo columns get a string for a null, the others a null variant.
        if (fieldType == FieldType::Text || fieldType == FieldType::Memo)
            return QString(QLatin1String(""));
        return Variant::null();
    case Kind::Text:
        return text;
    case Kind::Boolean:
        return boolean;
    case Kind::Date:
        // Midnight counts as no time, so a value written with 00:00:00 also comes back as a date
        // alone.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date();
        return dateTime;
    case Kind::Number:
        break;
    }
    // No range is tested here: the reader's checkKind has held the number to its column type
    // before a record is handed out.
    switch (fieldType) {
    case FieldType::Boolean:
        return number != 0;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return wholeNumber();
    case FieldType::Single:
        return float(number);
    default:
        break;
    }
    return number;
}

QString ExportValue::logText() const
{
    switch (kind) {
    // A number is shown as it was written in the file, not as converted: 1.50 stays 1.50.
    case Kind::Text:
    case Kind::Number:
        return text;
    case Kind::Boolean:
        return boolean ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: {
        QString shown = QLocale::system().toString(dateTime.date(), QLocale::ShortFormat);
        if (dateTime.time() != QTime(0, 0))
            shown += QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
        return shown;
    }
    case Kind::Null:
        break;
    }
    return QStringLiteral("Null");
}

const ExportField *ExportRecord::field(const QString &name) const
{
    // The pointer returned leads into this list, so it must not be kept across the reader's next
    // call with the same record, which overwrites the fields.
    for (const ExportField &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const ExportSchema &ExpectedExportSchema()
{
    static const ExportSchema schema = [] {
        ExportSchema columns;
        // Columns marked for deletion and tables that an export does not hold stay out, so the
        // reader refuses them as unknown.
        for (const SchemaField &field : SchemaFields())
            if (!field.DeleteField && ExportTables::find(field.TableName))
                columns[field.TableName].insert(field.FieldName, field.Type);
        return columns;
    }();
    return schema;
}

ExportReader::ExportReader(QByteArray bytes, const ExportSchema &schema)
    : m_bytes(std::move(bytes)), m_schema(schema), m_tables(tableStates(schema))
{}

// Only the device's address is kept, so the device must outlive the reader.
ExportReader::ExportReader(QIODevice &source, const ExportSchema &schema)
    : m_source(&source), m_schema(schema), m_tables(tableStates(schema))
{}

QList<ExportReader::TableState> ExportReader::tableStates(const ExportSchema &schema)
{
    const QList<ExportTables::Table> &tables = ExportTables::all();
    const auto indexOf = [](const QString &name) {
        return ExportTables::indexOf(*ExportTables::find(name));
    };
    QList<TableState> states;
    states.reserve(tables.size());
    // The states follow the order of ExportTables::all(), so that an index from
    // ExportTables::indexOf leads to the table's own state.
    for (const ExportTables::Table &table : tables) {
        TableState state;
        state.table = &table;
        // The whole lines, quotes included, are built once, so that a record's start and end are
        // recognised without decoding or looking up a name.
        state.opening = '"' + table.name.toLatin1() + '"';
        state.closing = "\"/" + table.name.toLatin1() + '"';
        state.columns = schema.value(table.name);
        // -1 marks a table without a parent, which openRecord treats as the training program.
        state.parent = table.parentTable.isEmpty() ? -1 : indexOf(table.parentTable);
        for (const QString &descendant : descendantsOf(table.name))
            state.descendants.append(indexOf(descendant));
        states.append(state);
    }
    return states;
}

bool ExportReader::readMore()
{
    if (!m_source)
        return false;
    // The buffer grows by a block and is then cut back to what arrived; a negative result counts
    // as nothing read. Growing can move the bytes, so a view into the buffer taken before this
    // call must not be used after it.
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + BlockSize);
    const qint64 read = m_source->read(m_bytes.data() + start, BlockSize);
    m_bytes.resize(start + qMax<qint64>(read, 0));
    return read > 0;
}

void ExportReader::readUpTo(qsizetype pos)
{
    // At the end of the input the buffer can still be shorter than pos, so callers compare with
    // its size afterwards.
    while (pos > m_bytes.size() && readMore()) {
    }
}

void ExportReader::dropRead()
{
    // Waits until at least a block has been read, so that the rest is not moved for every small
    // record. The shift changes what each position means, which is why next calls this between
    // records, while it holds no position or view.
    if (m_source && m_pos >= BlockSize) {
        // Moved to the front by hand: a removal frees the front instead, and
        // the next block then reallocates the whole buffer.
        const qsizetype rest = m_bytes.size() - m_pos;
        // The rest can be longer than the gap before it, so source and target may overlap, which
        // memmove allows.
        std::memmove(m_bytes.data(), m_bytes.constData() + m_pos, std::size_t(rest));
        m_bytes.truncate(rest);
        m_pos = 0;
    }
}

bool ExportReader::atEnd()
{
    readUpTo(m_pos + 1);
    return m_pos >= m_bytes.size();
}

QString ExportReader::decoded(QByteArrayView bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : Cp1252::decode(bytes);
}

bool ExportReader::fail(const QString &message, int line)
{
    // The message goes in last, so that a percent sign and digit quoted from the file are not
    // taken for a place marker.
    m_error = QStringLiteral("Line %1: %2").arg(line).arg(message);
    m_errorLine = line;
    // Always false, so that a caller can report and leave in one statement.
    return false;
}

int ExportReader::lineEndAt(qsizetype pos)
{
    // Two bytes are needed to recognise CR LF. The result is the length of the line break; 0 means
    // either another character or the end of the input, which callers have to tell apart.
    readUpTo(pos + 2);
    if (pos < m_bytes.size() && m_bytes.at(pos) == '\n')
        return 1;
    if (pos + 1 < m_bytes.size() && m_bytes.at(pos) == '\r' && m_bytes.at(pos + 1) == '\n')
        return 2;
    return 0;
}

QByteArrayView ExportReader::lineAt(qsizetype pos, qsizetype *next)
{
    // Lines are short: a plain loop finds their end sooner than a search
    // made for long runs.
    qsizetype end = pos;
    // The address of the bytes is fetched anew in each round, because readMore may have moved
    // them; end is an offset and stays valid, so no byte is searched twice.
    for (;;) {
        const char *bytes = m_bytes.constData();
        while (end < m_bytes.size() && bytes[end] != '\n')
            ++end;
        if (end < m_bytes.size() || !readMore())
            break;
    }
    // For abc with CR LF at position 0, end is 4, next becomes 5 and the view holds abc. A last
    // line without a line break puts next at the end of the buffer.
    if (next)
        *next = qMin(end + 1, m_bytes.size());
    qsizetype stop = end;
    if (stop > pos && m_bytes.at(stop - 1) == '\r')
        --stop;
    // The view lies in the buffer and lasts only until the buffer grows or is shifted.
    return QByteArrayView(m_bytes).sliced(pos, stop - pos);
}

void ExportReader::moveToLine(qsizetype next)
{
    m_pos = next;
    ++m_line;
}

bool ExportReader::readName(QString &name)
{
    qsizetype next = 0;
    const QByteArrayView line = lineAt(m_pos, &next);
    // The size test keeps a single quote from serving as both the opening and the closing one.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"' ||
        line.sliced(1, line.size() - 2).contains('"'))
        return fail(QStringLiteral("a table or column name in double quotes was expected."),
                    m_line);
    const QByteArrayView inner = line.sliced(1, line.size() - 2);
    // The lookup key wraps the bytes in the buffer without copying them. A new entry gets a copy
    // of its own, since the buffer's bytes do not stay.
    const auto known = m_names.constFind(QByteArray::fromRawData(inner.data(), inner.size()));
    if (known != m_names.cend())
        name = *known;
    else
        name = *m_names.insert(inner.toByteArray(), decoded(inner));
    moveToLine(next);
    return true;
}

qsizetype ExportReader::quoteFrom(qsizetype pos)
{
    for (;;) {
        const qsizetype quote = m_bytes.indexOf('"', pos);
        if (quote >= 0)
            return quote;
        // The search goes on where the searched bytes end, so a long text spread over many blocks
        // is scanned once.
        pos = qMax(pos, m_bytes.size());
        if (!readMore())
            return -1;
    }
}

bool ExportReader::onlySpaceFrom(qsizetype pos)
{
    do {
        // The bytes already held are tested before more are read. The cast to uchar keeps bytes
        // above 0x7F from turning negative where char is signed.
        for (; pos < m_bytes.size(); ++pos)
            if (!QChar::isSpace(uchar(m_bytes.at(pos))))
                return false;
    } while (readMore());
    return true;
}

bool ExportReader::confirmsEnd(qsizetype pos)
{
    // Texts hold their quotes unescaped, so a quote at the end of a line may belong to the text.
    // It counts as the closing one if the input ends there or the next line looks like a name in
    // quotes, as a column name or a closing line does.
    readUpTo(pos + 1);
    if (pos >= m_bytes.size())
        return true;
    const QByteArrayView line = lineAt(pos);
    return line.size() >= 2 && line.front() == '"' && line.back() == '"' &&
           !line.sliced(1, line.size() - 2).contains('"');
}

bool ExportReader::readText(bool gridContents, QString &text)
{
    static const QByteArray nullLine("#NULL#");
    const int startLine = m_line;
    const qsizetype start = m_pos + 1;
    // Tries one quote after another until one passes as the end. If a text has a line ending in
    // "go" and then a line again", the first candidate fails, because the line after it does not
    // begin with a quote.
    for (qsizetype quote = quoteFrom(start); quote >= 0; quote = quoteFrom(quote + 1)) {
        const qsizetype afterQuote = quote + 1;
        const int end = lineEndAt(afterQuote);
        // A quote with more on its line lies inside the text. At the end of the input the break is
        // missing too, yet the quote may still close the text.
        if (end == 0 && afterQuote < m_bytes.size())
            continue;
        qsizetype next = afterQuote + end;
        // Grid contents end with a closing quote and then a line #NULL#, which is read as part of
        // the value. Requiring it keeps quoted lines within the grid from ending it early.
        if (gridContents) {
            if (end == 0 || lineAt(next) != QByteArrayView(nullLine))
                continue;
            next += nullLine.size();
            next += lineEndAt(next);
        }
        if (!confirmsEnd(next))
            continue;
        // Taken after the last look ahead, since reading more could have moved the bytes.
        const QByteArrayView inner = QByteArrayView(m_bytes).sliced(start, quote - start);
        if (!m_utf8) {
            text = Cp1252::decode(inner);
        } else {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = utf8(inner);
            if (utf8.hasError())
                return fail(QStringLiteral("the text that begins here is not UTF-8 text."),
                            startLine);
        }
        // m_pos still stands at the opening quote, so the count covers the breaks inside the text,
        // the one after it and that of a grid's #NULL# line.
        m_line += int(QByteArrayView(m_bytes).sliced(m_pos, next - m_pos).count('\n'));
        m_pos = next;
        return true;
    }
    return fail(gridContents ? QStringLiteral("the grid contents that begin here have no end.")
                             : QStringLiteral("the text that begins here has no end."),
                startLine);
}

bool ExportReader::readValue(const QString &field, bool gridContents, ExportValue &value)
{
    if (atEnd())
        return fail(QStringLiteral("the file ends before the value of %1.").arg(field), m_line);
    // A value read before leaves the storage of its text to this one.
    if (value.kind == ExportValue::Kind::Date)
        value.dateTime = QDateTime();
    // An own text is emptied but keeps its capacity for the next value; a shared one is let go, so
    // that the copy elsewhere stays as it is.
    if (value.text.isDetached())
        value.text.resize(0);
    else
        value.text = QString();
    // The value may come from an earlier record, so each member is reset before the item's kind is
    // known.
    value.number = 0;
    value.whole = false;
    value.boolean = false;
    value.kind = ExportValue::Kind::Null;
    if (m_bytes.at(m_pos) == '"') {
        value.kind = ExportValue::Kind::Text;
        return readText(gridContents, value.text);
    }
    qsizetype next = 0;
    const QByteArrayView item = lineAt(m_pos, &next);
    // Cuts the item short, so that a long stray line does not fill the error message.
    const auto shown = [this, &item] {
        return decoded(item.first(qMin(item.size(), LongestNumber)));
    };
    if (item == "#TRUE#" || item == "#FALSE#") {
        value.kind = ExportValue::Kind::Boolean;
        value.boolean = item == "#TRUE#";
    } else if (item == "#NULL#") {
        value.kind = ExportValue::Kind::Null;
    } else if (item.startsWith('#')) {
        QDate date;
        QTime time;
        if (!readDate(item, date, time))
            return fail(QStringLiteral("\"%1\" is not a date.").arg(shown()), m_line);
        value.kind = ExportValue::Kind::Date;
        // Only midnight values go through m_days, because its key is the day alone.
        if (time != QTime(0, 0)) {
            value.dateTime = QDateTime(date, time);
        } else {
            // Building a local date and time is slow; a file holds few days.
            value.dateTime = m_days.get(quint64(date.toJulianDay()),
                                        [&date, &time] { return QDateTime(date, time); });
        }
    } else {
        if (!isNumber(item))
            return fail(QStringLiteral("\"%1\" is not a value.").arg(shown()), m_line);
        value.kind = ExportValue::Kind::Number;
        // isNumber has admitted nothing but ASCII characters, so the bytes can be taken as
        // Latin-1.
        setLatin1(value.text, item);
        value.whole = readWholeNumber(item, value.number);
        // Fractions, exponents and more than 15 digits come here. 5.0 and 1E3 keep whole false,
        // and checkKind then refuses them for whole-number columns although their values are
        // whole.
        if (!value.whole) {
            bool ok = false;
            value.number = item.toDouble(&ok);
            // Too large for a double: infinite, as a text's number reads.
            if (!ok)
                value.number = value.text.toDouble();
        }
    }
    moveToLine(next);
    return true;
}

bool ExportReader::checkKind(const QString &field, int type, const ExportValue &value, int line)
{
    using Kind = ExportValue::Kind;
    // A null fits a column of any type.
    bool fits = value.kind == Kind::Null;
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        fits = fits || value.kind == Kind::Text;
        break;
    case FieldType::Boolean:
        // A number also serves as a Boolean if it is whole and at most 11 characters long, sign
        // included; forColumn then takes any but zero as true.
        fits = fits || value.kind == Kind::Boolean ||
               (value.kind == Kind::Number && isWholeNumber(value.text) && value.text.size() < 12);
        break;
    case FieldType::Date:
        fits = fits || value.kind == Kind::Date;
        break;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        if (value.kind == Kind::Number && (value.whole || isWholeNumber(value.text))) {
            // Up to 15 digits the double is exact and converts back without loss. Longer numbers
            // are read again from their text, and ok turns false when they exceed a qlonglong.
            bool ok = value.whole;
            const qlonglong n = value.whole ? qlonglong(value.number) : value.text.toLongLong(&ok);
            const qlonglong low =
                type == FieldType::Byte ? 0 : (type == FieldType::Integer ? -32768 : INT32_MIN);
            const qlonglong high =
                type == FieldType::Byte ? 255 : (type == FieldType::Integer ? 32767 : INT32_MAX);
            fits = ok && n >= low && n <= high;
        }
        break;
    case FieldType::Single:
        // The limit is tested on the double, before forColumn narrows it to a float: 1E39 is
        // finite but too large.
        if (value.kind == Kind::Number)
            fits = std::isfinite(value.number) && std::fabs(value.number) <= FLT_MAX;
        break;
    default:
        // An infinite number, which readValue keeps for 1E999, is refused here.
        if (value.kind == Kind::Number)
            fits = std::isfinite(value.number);
        break;
    }
    // The caller passes the line, because m_line has already moved past the value.
    if (!fits)
        return fail(QStringLiteral("the value of %1 is not %2.").arg(field, kindName(type)), line);
    return true;
}

bool ExportReader::openRecord(int table, int line)
{
    TableState &state = m_tables[table];
    const QString &name = state.table->name;
    // The table without a parent may have one record, and it must come before those of the other
    // tables.
    if (state.parent < 0) {
        if (m_programSeen)
            return fail(QStringLiteral("the file holds a second training program."), line);
        m_programSeen = true;
    } else if (!m_programSeen) {
        return fail(QStringLiteral("a %1 record comes before the training program.").arg(name),
                    line);
    } else if (!m_tables.at(state.parent).open) {
        return fail(QStringLiteral("a %1 record comes before the %2 record it belongs to.")
                        .arg(name, state.table->parentTable),
                    line);
    }
    // open means that a record of the table is there for others to belong to, not that its closing
    // line is still to come. Clearing the descendants ties later rows to the new record: after a
    // new parent, a grandchild is refused until a new child has come.
    state.open = true;
    for (const int descendant : state.descendants)
        m_tables[descendant].open = false;
    return true;
}

bool ExportReader::next(ExportRecord &record)
{
    // Neither a failure nor the end mark can be read past; further calls change nothing.
    if (!m_error.isEmpty() || m_finished)
        return false;
    if (!m_started) {
        m_started = true;
        readUpTo(Utf8Mark.size());
        if (QByteArrayView(m_bytes).startsWith(Utf8Mark)) {
            m_utf8 = true;
            m_pos = Utf8Mark.size();
        }
        if (atEnd())
            return fail(QStringLiteral("the file ends before its header."), m_line);
        if (!readName(m_header) || m_header != Header) {
            // If the first line is no name in quotes, readName leaves m_header empty and the
            // position unmoved, so the start of that line can still be kept. The error it set is
            // replaced by the general one.
            if (m_header.isEmpty()) {
                const QByteArrayView first = lineAt(m_pos);
                m_header = decoded(first.first(qMin(first.size(), LongestHeader)));
            }
            m_notAnExportFile = true;
            m_error = NotAnExportFile;
            m_errorLine = 1;
            return false;
        }
    }
    dropRead();
    if (atEnd())
        return fail(QStringLiteral("the file ends without its end mark."), m_line);
    // Noted before the opening line is read, for messages that name the line where the record
    // begins.
    const int line = m_line;
    int index = readTableItem();
    // Without a match the position has not moved, so readName takes the same line again, to tell
    // the end mark from an unknown name.
    if (index < 0) {
        QString name;
        if (!readName(name))
            return false;
        if (name == EndMark) {
            if (!m_programSeen)
                return fail(QStringLiteral("the file holds no training program."), line);
            if (!onlySpaceFrom(m_pos))
                return fail(QStringLiteral("something follows the end mark."), m_line);
            // False with an empty error is the regular end. Callers must look at the error to tell
            // it from a failure.
            m_finished = true;
            return false;
        }
        const ExportTables::Table *known = ExportTables::find(name);
        if (!known)
            return fail(QStringLiteral("\"%1\" is not a table of an export file.").arg(name), line);
        index = ExportTables::indexOf(*known);
    }
    if (!openRecord(index, line))
        return false;
    TableState &state = m_tables[index];
    const QString &table = state.table->name;
    QList<LayoutField> &layout = state.layout;
    record.table = table;
    record.tableIndex = index;
    record.line = line;
    // The record's fields so far; those after them are the previous
    // record's, whose storage the next fields take over.
    qsizetype count = 0;
    for (;;) {
        if (atEnd())
            return fail(QStringLiteral("the file ends inside the %1 record of line %2.")
                            .arg(table)
                            .arg(line),
                        m_line);
        const int fieldLine = m_line;
        const qsizetype place = count;
        // The layout holds the record's fields so far, each once: a field
        // found at its place in it is a column not yet in the record.
        if (readKnownName(state, place)) {
            const LayoutField &known = layout.at(place);
            if (place == record.fields.size())
                record.fields.emplace_back();
            ExportField &field = record.fields[place];
            // Compares the addresses of the characters, not the names: equal addresses mean an
            // equal name, and different ones cost just an assignment.
            if (field.name.constData() != known.name.constData())
                field.name = known.name;
            if (!readValue(field.name, known.gridContents, field.value) ||
                !checkKind(field.name, known.type, field.value, fieldLine + 1))
                return false;
            ++count;
            continue;
        }
        // Drops the previous record's remaining fields. This has to come before the closing line
        // is accepted and before record.field looks for a repeated name, or a stale field would be
        // handed out or reported as a double.
        record.fields.resize(count);
        if (readItem(state.closing))
            return true;
        // Kept as a position, not a view, since readName may read more and move the bytes. They
        // are still in the buffer when the layout takes its copy, as dropRead does not run inside
        // a record.
        const qsizetype itemAt = m_pos;
        QString name;
        if (!readName(name))
            return false;
        const auto column = state.columns.constFind(name);
        if (column == state.columns.cend()) {
            // A closing line, a table's name or the end mark in place of a column means the record
            // was left open, which gets a message of its own.
            if (name.startsWith(QLatin1Char('/')) || ExportTables::find(name) || name == EndMark)
                return fail(
                    QStringLiteral("the %1 record of line %2 is not closed.").arg(table).arg(line),
                    fieldLine);
            return fail(QStringLiteral("\"%1\" is not a column of %2.").arg(name, table),
                        fieldLine);
        }
        if (record.field(name))
            return fail(QStringLiteral("%1 stands twice in one record.").arg(name), fieldLine);
        // From here on the layout follows this record. If it held columns A, B and C and the
        // record has A and then C, it is cut to A and C is added, so the next record of that shape
        // matches throughout.
        layout.resize(place);
        layout.append({lineAt(itemAt).toByteArray(), column.key(), column.value(),
                       column.key() == GridContents});
        ExportField field{column.key(), {}};
        // The value begins on the line after the name, hence fieldLine + 1.
        if (!readValue(name, layout.last().gridContents, field.value) ||
            !checkKind(name, column.value(), field.value, fieldLine + 1))
            return false;
        record.fields.append(std::move(field));
        ++count;
    }
}

int ExportReader::readTableItem()
{
    qsizetype next = 0;
    const QByteArrayView item = lineAt(m_pos, &next);
    // Records of a table most often follow one another.
    int found = -1;
    if (item == QByteArrayView(m_tables.at(m_latestTable).opening)) {
        found = m_latestTable;
    } else {
        for (qsizetype i = 0; i < m_tables.size() && found < 0; ++i)
            if (item == QByteArrayView(m_tables.at(i).opening))
                found = int(i);
    }
    // The line stays unread on a miss, which next relies on.
    if (found < 0)
        return -1;
    moveToLine(next);
    m_latestTable = found;
    return found;
}

bool ExportReader::readItem(QByteArrayView item)
{
    qsizetype next = 0;
    const QByteArrayView line = lineAt(m_pos, &next);
    // Compared in place: most items are a few bytes.
    if (line.size() != item.size() || std::memcmp(line.data(), item.data(), item.size()) != 0)
        return false;
    // The position moves only after a match, so next can try a known column, then the closing
    // line, then any name at the same place.
    moveToLine(next);
    return true;
}

bool ExportReader::readKnownName(const TableState &state, qsizetype place)
{
    return place < state.layout.size() && readItem(state.layout.at(place).item);
}

ExportFileContents ReadExportFile(const QByteArray &bytes)
{
    ExportFileContents contents;
    ExportReader reader(bytes);
    ExportRecord record;
    // The appended copy shares its texts with record, which next fills again; the isDetached tests
    // in readValue and setLatin1 keep the stored records unchanged. Records read before a failure
    // stay in the list, so the error has to be checked as well.
    while (reader.next(record))
        contents.records.append(record);
    contents.error = reader.error();
    contents.errorLine = reader.errorLine();
    return contents;
}
