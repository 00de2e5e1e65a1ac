#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Database;

// One page of a hint, a row of the hint database's Popups table. All pages of
// one hint share its name; the pages are shown in sequence order.
struct HintPage
{
    enum Type
    {
        TextPage = 1,
        PicturePage = 2
    };

    QString Name;
    int Sequence = 0;
    QString Title;
    int PageType = 0; // TextPage, PicturePage, or anything else: the title alone
    QString Text;
    QString FontName;
    float FontSize = 0;
    QByteArray Picture; // the picture file's bytes, without the stored object header
    bool Center = false;
    float Top = 0; // twips, used when the page is not centred
    float Left = 0;
    bool CanBeDisabled = false;
    bool ShowNoMore = false;

    // The pages of a hint in sequence order; none when the hint does not
    // exist or the user asked not to see it again.
    static QList<HintPage> readHint(Database &hints, const QString &name);
    // Marks every page of the hint so that it is not offered again.
    static void markShowNoMore(Database &hints, const QString &name);
};
