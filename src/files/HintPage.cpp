/*
 * Reads the pages of a named hint from the Popups table and records that the hint is not to be
 * shown again. The two methods meet in PopupShowNoMore: markShowNoMore sets it, and readHint then
 * returns no pages for that name. Null columns become empty text, zero or false.
 */
#include "files/HintPage.h"

#include "common/NullReaders.h"
#include "engine/Database.h"

namespace {

// Stored pictures start with an object header of this many bytes.
constexpr int PictureHeaderBytes = 78;

} // namespace

QList<HintPage> HintPage::readHint(Database &hints, const QString &name)
{
    QList<HintPage> pages;
    for (Recordset rs = hints.openRecordset(
             QStringLiteral("select * from Popups where PopupName=? order by PopupSequence"),
             {name});
         !rs.eof(); rs.moveNext()) {
        HintPage p;
        p.Name = NullToDefault(rs.value(QStringLiteral("PopupName"))).toString();
        p.Sequence = NullToZero(rs.value(QStringLiteral("PopupSequence"))).toInt();
        p.Title = NullToDefault(rs.value(QStringLiteral("PopupTitle"))).toString();
        p.PageType = NullToZero(rs.value(QStringLiteral("PopupType"))).toInt();
        p.Text = NullToDefault(rs.value(QStringLiteral("PopupText"))).toString();
        p.FontName = NullToDefault(rs.value(QStringLiteral("PopupFontName"))).toString();
        p.FontSize = NullToZero(rs.value(QStringLiteral("PopupFontSize"))).toFloat();
        const QByteArray image = rs.value(QStringLiteral("PopupImage")).toByteArray();
        // The header is cut off: 100 stored bytes leave a picture of 22. A value of 78 bytes or
        // fewer, Null included, holds nothing after the header, so Picture is not set.
        if (image.size() > PictureHeaderBytes)
            p.Picture = image.mid(PictureHeaderBytes);
        p.Center = NullToZero(rs.value(QStringLiteral("PopupCenter"))).toInt() != 0;
        p.Top = NullToZero(rs.value(QStringLiteral("PopupTop"))).toFloat();
        p.Left = NullToZero(rs.value(QStringLiteral("PopupLeft"))).toFloat();
        p.CanBeDisabled = NullToZero(rs.value(QStringLiteral("PopupCanBeDisabled"))).toInt() != 0;
        p.ShowNoMore = NullToZero(rs.value(QStringLiteral("PopupShowNoMore"))).toInt() != 0;
        pages.append(p);
    }
    // The page with the lowest sequence decides for the whole hint.
    if (!pages.isEmpty() && pages.constFirst().ShowNoMore)
        pages.clear();
    return pages;
}

void HintPage::markShowNoMore(Database &hints, const QString &name)
{
    // Marks every page of the name, so the first page carries the mark whatever its sequence
    // number.
    hints.execute(QStringLiteral("update Popups set PopupShowNoMore=1 where PopupName=?"), {name});
}
