/*
 * Makes both buttons as children of the given parent, while the row is made without one, so it
 * belongs to nobody until the caller adds it to a layout.
 */
#include "common/ui/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons::OkCancelButtons(QWidget *parent, bool okIsDefault)
    : ok(new QPushButton(QStringLiteral("OK"), parent)),
      cancel(new QPushButton(QStringLiteral("Cancel"), parent)), row(new QHBoxLayout)
{
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(okIsDefault);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
}
