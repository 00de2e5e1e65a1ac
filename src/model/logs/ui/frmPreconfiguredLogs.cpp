/*
 * Supplies the log template kind, the wording and a list width of 4785 twips to
 * PreconfiguredPicker, whose constructor fills the list.
 */
#include "model/logs/ui/frmPreconfiguredLogs.h"

frmPreconfiguredLogs::frmPreconfiguredLogs(QWidget *parent)
    : PreconfiguredPicker(PreconfiguredKind::Logs,
                          {QStringLiteral("Preconfigured Logs"),
                           QStringLiteral("Select a log from the list"), QStringLiteral("lstLogs"),
                           4785},
                          parent)
{
    setObjectName(QStringLiteral("frmPreconfiguredLogs"));
}
