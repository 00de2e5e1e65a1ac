// Rich text as stored in report templates and written by other programs: read
// into a document, and the plain text a stretch of it stands for.
#include "FuzzInput.h"

#include "common/RtfText.h"
#include "platform/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString rtf = FuzzInput::text(data, size);
    QTextDocument document;
    ReadRtf(rtf, document);
    UnescapeRtfText(rtf);
    return 0;
}
