// The tags of a report text: log, ranking and special tags found in it, the
// parts and rounding of their bodies, and the special tag a body names.
#include "FuzzInput.h"

#include "common/NumberedError.h"

#include "model/reports/TagList.h"
#include "model/reports/TagParts.h"
#include "model/reports/TokenTag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const QStringList bodies = ListLogTags(text) + ListRankingTags(text);
    for (const QString &body : bodies)
        if (const std::optional<QStringList> parts = TagParts::split(body, 12))
            for (const QString &part : *parts)
                if (part.startsWith(u'~')) {
                    // A multiple so small that the count of multiples overflows
                    // raises the Overflow error, which the tag's filling reports.
                    try {
                        TagParts::applyRounding(123.456f, TagParts::readRounding(part.mid(1)));
                    } catch (const NumberedError &) {
                    }
                }
    const QString opener = QStringLiteral("<<");
    const QString closer = QStringLiteral(">>");
    for (const TagSpan &span : FindTagSpans(text, opener, closer)) {
        if (span.start < 0 || span.end > text.size() || span.end - span.start < 4)
            FuzzInput::broken("a tag outside the text", text);
        ParseSpecialTag(text.mid(span.start + 2, span.end - span.start - 4));
    }
    return 0;
}
