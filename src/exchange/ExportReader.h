#pragma once

#include "exchange/ExportTables.h"
#include "exchange/ValueCache.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

class QIODevice;

// One value item of a program export file, as written.
struct ExportValue
{
    enum class Kind
    {
        Text,
        Number,
        Date,
        Boolean,
        Null
    };
    Kind kind = Kind::Null;
    QString text;       // Text: the text; Number: the number as written
    double number = 0;  // Number: its value, read once
    bool whole = false; // Number: written as a whole number that `number` holds exactly
    QDateTime dateTime; // Date, its time midnight unless written
    bool boolean = false;
    // The value as the engine binds it for a column of the type: a Null text
    // becomes an empty text, the number 0 a Boolean false.
    QVariant forColumn(int fieldType) const;
    // A Number's value as a whole number, as its text reads.
    qint64 wholeNumber() const { return whole ? qint64(number) : text.toLongLong(); }
    // The value as the import log shows it.
    QString logText() const;
};

struct ExportField
{
    QString name;
    ExportValue value;
};

// One database row of the file: its table and its fields in file order.
struct ExportRecord
{
    QString table;
    int tableIndex = -1; // the table's place in ExportTables::all()
    int line = 0; // of its opening item
    QList<ExportField> fields;
    // The field of that name, or none.
    const ExportField *field(const QString &name) const;
};

// The columns the reader accepts, by table: each column's type (FieldType).
using ExportSchema = QHash<QString, QHash<QString, int>>;
// The expected schema's columns of the 18 exported tables.
const ExportSchema &ExpectedExportSchema();

// Reads a program export file record by record from its bytes, checking
// everything before it hands a record out: the header "VL 2.0" first; each
// record opened by a table name, holding only columns of that table (each at
// most once) with values of the column's kind and range, and closed by its own
// closing item; exactly one Programs record, first; each other record under
// a record of its parent table that is still open (the bars and sports under
// the program, the sheets under the athlete's latest book ...); and "end"
// last. A text value ends at the first double quote before a line end that
// the next line confirms (a name in double quotes); a grid page's contents
// at the double quote before their extra #NULL# line. Any
// fault ends the reading with a message and the line it stands on. Text is
// code page 1252, or UTF-8 in a file that opens with the UTF-8 byte order
// mark; lines end with CR LF or LF. Read from a device, the file
// is read in blocks as the records go, so that only the records being read
// stay in memory.
class ExportReader
{
public:
    explicit ExportReader(QByteArray bytes, const ExportSchema &schema = ExpectedExportSchema());
    explicit ExportReader(QIODevice &source, const ExportSchema &schema = ExpectedExportSchema());

    // The next record; false at the end of the file or at a fault.
    bool next(ExportRecord &record);
    // Empty while the file is sound.
    const QString &error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    // True when the first item is not the header "VL 2.0".
    bool notAnExportFile() const { return m_notAnExportFile; }
    // True once "end" has been read and nothing but blank lines follows it.
    bool finished() const { return m_finished; }
    // The first item as read, without its double quotes; empty for an empty
    // file.
    const QString &header() const { return m_header; }

private:
    bool fail(const QString &message, int line);
    // Bytes of the file as text, in the file's code page or UTF-8.
    QString decoded(QByteArrayView bytes) const;
    // Appends the next block of the device to the bytes; false at its end.
    bool readMore();
    // Reads on until the bytes reach the position or the device ends.
    void readUpTo(qsizetype pos);
    // Drops the bytes before the current position once they are many.
    void dropRead();
    bool atEnd();
    // The length of the line end at a position: 2 for CR LF, 1 for LF, else 0.
    int lineEndAt(qsizetype pos);
    // The bytes of the line at the position, without its line end; `next`
    // gets the position after its line end.
    QByteArrayView lineAt(qsizetype pos, qsizetype *next = nullptr);
    // The first double quote from the position on, or -1.
    qsizetype quoteFrom(qsizetype pos);
    // Whether only blanks and line ends follow the position.
    bool onlySpaceFrom(qsizetype pos);
    // Moves on to the line that begins at the position.
    void moveToLine(qsizetype next);
    // A structural item: a double-quoted name on a line of its own.
    bool readName(QString &name);
    bool readValue(const QString &field, bool gridContents, ExportValue &value);
    bool readText(bool gridContents, QString &text);
    // Whether the line at the position can be the item after a value: a
    // name in double quotes (or the end of the file).
    bool confirmsEnd(qsizetype pos);
    bool checkKind(const QString &field, int type, const ExportValue &value, int line);
    bool openRecord(int table, int line);

    QByteArray m_bytes;
    QIODevice *m_source = nullptr; // none when the bytes are the whole file
    const ExportSchema &m_schema;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_started = false;
    bool m_finished = false;
    bool m_programSeen = false;
    bool m_notAnExportFile = false;
    bool m_utf8 = false; // the file's texts are UTF-8
    // The fields of a table's latest record in file order, with their kinds:
    // records of a table most often name the same fields in the same order,
    // which are then read without a lookup.
    struct LayoutField
    {
        QByteArray item; // the name as written, in its double quotes
        QString name;
        int type = 0;
        bool gridContents = false;
    };
    // What the reader keeps of each table, by its place in
    // ExportTables::all(): its items as written, its columns, where its
    // records may stand, and its latest record's fields.
    struct TableState
    {
        const ExportTables::Table *table = nullptr;
        QByteArray opening; // its name in double quotes
        QByteArray closing; // "/" and its name in double quotes
        QHash<QString, int> columns;
        int parent = -1;
        QList<int> descendants;
        bool open = false; // whether children may hang under its latest record
        QList<LayoutField> layout;
    };
    // The table whose opening item stands at the current position, read
    // past; -1, with nothing read, when the item opens none.
    int readTableItem();
    // Whether the line at the current position is exactly the item; if so,
    // reads past it.
    bool readItem(QByteArrayView item);
    // Whether the line at the current position is the layout's field at that
    // place; if so, reads past it.
    bool readKnownName(const TableState &state, qsizetype place);
    static QList<TableState> tableStates(const ExportSchema &schema);
    QList<TableState> m_tables;
    int m_latestTable = 0;
    QHash<QByteArray, QString> m_names; // the names read so far, decoded once
    ValueCache<QDateTime, 12, true> m_days;   // the days read so far, as values at midnight, by number
    QString m_header;
    QString m_error;
    int m_errorLine = 0;
};

// The whole file read at once (for tests and small files).
struct ExportFileContents
{
    QList<ExportRecord> records;
    QString error;
    int errorLine = 0;
};
ExportFileContents ReadExportFile(const QByteArray &bytes);
