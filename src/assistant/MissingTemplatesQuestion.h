#pragma once

#include <QString>

#include <optional>

// The one question per report section whether the templates of one kind that
// its tags name and the sport lacks are to be made: asked at the first missing
// one, its answer kept for the rest.
class MissingTemplatesQuestion
{
public:
    // title: the box's caption; kind: the templates as the question names
    // them ("logs", "rankings").
    MissingTemplatesQuestion(QString title, QString kind, QString reportName);

    bool create();

private:
    QString m_title;
    QString m_kind;
    QString m_reportName;
    std::optional<bool> m_answer;
};
