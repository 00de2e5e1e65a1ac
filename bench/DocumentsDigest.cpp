/*
 * Feeds one running hash with the documents in order: for each page its paper size, its items and
 * the lines of their laid-out text, then small drawings of the document's first and last page. The
 * texts reveal a moved or rewrapped item, the pixels a change in how it is painted. Since order
 * counts, the same items in another order give another digest.
 */
#include "DocumentsDigest.h"

#include "platform/PageReplay.h"
#include "platform/PrintDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

QString DocumentsDigest(const std::vector<std::unique_ptr<PrintDocument>> &documents)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto add = [&hash](const QString &text) { hash.addData(text.toUtf8()); };
    for (const std::unique_ptr<PrintDocument> &document : documents) {
        const QList<PrintPage> &pages = document->pages();
        for (const PrintPage &page : pages) {
            add(QStringLiteral("page %1x%2;").arg(page.paperWidth).arg(page.paperHeight));
            for (const DisplayItem &item : page.items) {
                add(QStringLiteral("%1 %2,%3 %4x%5 %6 %7;")
                        .arg(int(item.kind))
                        .arg(item.rect.x())
                        .arg(item.rect.y())
                        .arg(item.rect.width())
                        .arg(item.rect.height())
                        .arg(item.text)
                        .arg(item.richTextTop));
                // An item without rich text is covered by the values above alone.
                if (!item.richText)
                    continue;
                for (QTextBlock block = item.richText->begin(); block.isValid();
                     block = block.next()) {
                    const QTextLayout *layout = block.layout();
                    add(block.text());
                    // A block may have no layout; its text has then been added already, without
                    // line positions.
                    for (int i = 0; layout && i < layout->lineCount(); ++i) {
                        const QTextLine line = layout->lineAt(i);
                        add(QStringLiteral("[%1 %2 %3 %4]")
                                .arg(line.y())
                                .arg(line.height())
                                .arg(line.naturalTextWidth())
                                .arg(line.textStart()));
                    }
                }
            }
        }
        // In a document of one page both indices are 0, so that page is drawn and hashed twice.
        for (const qsizetype i : {qsizetype(0), pages.size() - 1}) {
            if (i < 0)
                continue;
            // One pixel stands for 20 units of the page: 12240 x 15840 becomes 612 x 792.
            const QSize size = pages.at(i).size() / 20;
            // Four bytes a pixel leave no padding at the row ends, so the bytes hashed below are
            // all pixels set by the fill or the painting.
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(1 / 20.0, 1 / 20.0);
            PageReplay::paint(painter, pages.at(i));
            painter.end();
            hash.addData(QByteArrayView(image.constBits(), image.sizeInBytes()));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}
