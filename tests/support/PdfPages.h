#pragma once

// Reading the pages of a PDF file that a test wrote. Header-only.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSizeF>

struct PdfPages
{
    int count = 0;
    QList<QSizeF> sizes; // points
};

// The page objects of a PDF file and their media boxes.
inline PdfPages readPdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    PdfPages pages;
    pages.count = int(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                      data.count("/Type /Page/") + data.count("/Type /Page "));
    static const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox \[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    for (auto it = mediaBox.globalMatch(QString::fromLatin1(data)); it.hasNext();) {
        const auto match = it.next();
        pages.sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return pages;
}
