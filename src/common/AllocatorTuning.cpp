#include "common/AllocatorTuning.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <QXmlStreamReader>

#include <cstdio>
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)

// At most the free pieces of the heap that can hold a whole page: each is one
// call to the system when the heap is trimmed, and each such call flushes the
// address translations of every processor the program runs on. The heap
// tells them by ranges of sizes; a range that reaches two pages counts whole.
qsizetype freePiecesOfPages()
{
    char *text = nullptr;
    std::size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    if (!out)
        return 0;
    malloc_info(0, out);
    std::fclose(out);
    QXmlStreamReader xml(QByteArray::fromRawData(text, qsizetype(length)));
    qsizetype pieces = 0;
    constexpr qulonglong TwoPages = 2 * 4096;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("size") || xml.name() == QLatin1String("unsorted"))) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.value(QLatin1String("to")).toULongLong() >= TwoPages)
                pieces += attributes.value(QLatin1String("count")).toLongLong();
        }
    std::free(text);
    return pieces;
}

#endif

} // namespace

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the largest glibc allows) come from the heap
    // instead of mappings of their own, and the heap keeps up to 512 MB of
    // free memory at its top instead of trimming it after each large free.
    // What a run has used once stays at hand; the peak is not raised.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    constexpr qsizetype MostFreePieces = 20'000;
    if (freePiecesOfPages() <= MostFreePieces)
        malloc_trim(0);
#endif
}
