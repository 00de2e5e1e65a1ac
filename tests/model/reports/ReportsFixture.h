#pragma once

#include "model/logs/LogsFixture.h"

#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/GridContents.h"
#include "model/reports/Pages.h"
#include "model/reports/QuickReportContents.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

// The log fixture with a ranking group "Speed" whose template "Dash Score"
// draws on "40-Yard Dash", and a report template "Weekly Card" of three
// pages: a rich-text page naming "40-Yard Dash" (with an adjustment) and
// "Bench Press", a grid page naming "Bench Press" again and the ranking
// template, and a columnar page naming a template of its own. A second sport
// "Soccer" of the same program starts empty.
struct ReportsFixture : LogsFixture
{
    RankingClass *speed = nullptr;
    ComponentClass *dashScore = nullptr;
    WorkoutClass *weekly = nullptr;
    SportClass *soccer = nullptr;

    ReportsFixture()
    {
        speed = &sport->Rankings().Add(QStringLiteral("Speed"), 0);
        dashScore = &speed->Components().Add(QStringLiteral("Dash Score"), 0);
        ComponentRow row;
        row.RowActive = true;
        row.Source = ComponentClass::LogTemplateSource;
        row.SourceParentID = strength->ID;
        row.SourceChildID = dash->ID;
        row.SourceType = 1;
        row.TimeFrame = 1;
        dashScore->EditRow(1, row);

        weekly = &sport->Workouts().Add(QStringLiteral("Weekly Card"), 0);
        addPage(*weekly, 2, PageClass::RichText,
                QStringLiteral("{\\rtf1 Dash: [[40-Yard Dash+0.5,!B]] Bench: [[Bench Press]]}"));
        GridContents grid;
        GridCell cell;
        cell.text = QStringLiteral("[[Bench Press,!A]] ((Dash Score$)) <<FirstName>>");
        grid.setCell(1, 1, cell);
        addPage(*weekly, 1, PageClass::Grid, WriteGridContents(grid));
        QuickReportContents columnar;
        ReportFieldSettings squat;
        squat.text = QStringLiteral("Squat Log");
        squat.tag = QStringLiteral("[[Squat]]");
        columnar.fields.append(squat);
        addPage(*weekly, 3, PageClass::Columnar, BuildQuickReportContents(columnar));

        soccer = &program->Sports().Add(QStringLiteral("Soccer"), 0);
        tree.log.clear();
    }

    // A page as the designer stores it: Add, then Edit, then EditPage.
    static PageClass &addPage(WorkoutClass &workout, qint16 number, qint16 style,
                              const QString &contents)
    {
        PageClass &page = workout.Pages().Add(QStringLiteral("Section %1").arg(number), 0);
        page.Edit({.PageNumber = number, .InUse = true, .Visible = true});
        PageLayoutChanges layout{.SheetSize = 1,
                                 .SheetWidth = 8.5f,
                                 .SheetHeight = 11,
                                 .PagesPerSheet = 1,
                                 .ColumnsPerSheet = 1,
                                 .RowsPerSheet = 1,
                                 .CardStyle = style,
                                 .MarginTop = 0.5f,
                                 .MarginBottom = 0.5f,
                                 .MarginLeft = 0.5f,
                                 .MarginRight = 0.5f,
                                 .PageWidth = 7.5f,
                                 .PageHeight = 10};
        (style == PageClass::RichText ? layout.SheetContents
         : style == PageClass::Grid   ? layout.GridContents
                                      : layout.QuickReportContents) = contents;
        page.EditPage(layout);
        return page;
    }

    // Rows per table of the report side, in a fixed order.
    static QList<int> reportRowCounts()
    {
        QList<int> counts;
        for (const char *t : {"Workouts", "Pages", "Cards"})
            counts.append(OrganisationFile::rows(QLatin1StringView(t)));
        return counts;
    }
};
