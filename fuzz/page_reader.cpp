// A damaged database file read page by page without SQLite, as a repair reads
// it: the free pages, every page as a b-tree page, the rows of every leaf.
#include "FuzzInput.h"

#include "repair/PageReader.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.mdb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            FuzzInput::broken("the input file could not be written", path);
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PageReader reader;
    if (!reader.open(path))
        return 0;
    for (const quint32 page : reader.pagesOutsideTrees()) {
        if (page < 1 || page > reader.pageCount())
            FuzzInput::broken("a free page outside the file", QString::number(page));
    }
    for (quint32 p = 1; p <= reader.pageCount(); ++p) {
        const PageReader::Page page = reader.parse(p);
        if (page.kind == PageReader::PageKind::TableInterior &&
            page.keys.size() != page.children.size() - 1)
            FuzzInput::broken("an interior page without a key for each child but the last",
                              QString::number(p));
        if (page.kind == PageReader::PageKind::TableLeaf &&
            reader.leafRows(p).size() != page.cells.size())
            FuzzInput::broken("a leaf without a row for each cell", QString::number(p));
    }
    return 0;
}
