#pragma once

#include <QList>
#include <QString>

// The grade codes of athletes and their display texts, in the order the
// athlete dialog lists them.
struct GradeEntry
{
    qint16 code = 0;
    QString text;
};

// The table, filled on first use.
const QList<GradeEntry> &GradeTable();

// Fill the table anew.
void InitGradeTable();

// The text of the first entry with the code, or "" for an unknown code.
QString GradeName(int code);
