#include "common/LogFile.h"

#include <QFile>
#include <QSet>

bool LogFile::appendLine(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray line = text.toUtf8() + QByteArrayLiteral("\r\n");
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(line) == line.size() &&
        file.flush())
        return true;

    static QSet<QString> warned;
    if (!warned.contains(path)) {
        warned.insert(path);
        qWarning("Cannot write the log %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
    }
    return false;
}
