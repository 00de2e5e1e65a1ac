/*
 * Runs the conversion dialog modally and returns its answer: 6, 7, or 0 if neither button was
 * pressed.
 */
#include "schema/ui/DialogConversionConsent.h"

#include "schema/ui/frmConvertDatabase.h"

int DialogConversionConsent::ask(const QString &sourceFileName, const QString &details)
{
    frmConvertDatabase dialog(m_owner);
    dialog.setPassedSourceFileName(sourceFileName);
    dialog.setConversionDetails(details);
    dialog.exec();
    return dialog.ConvertAnswer();
}
