#pragma once

#include <QWidget>

class PrintDocument;
class PrintPreview;
class QLabel;

// The report preview window beside the report template designer: a tool
// window over the designer that shows the picture the designer draws into
// its document, with zoom buttons (10 % steps within 10 to 200 %). It never
// draws itself; the designer redraws it after every change.
class frmCardPreview final : public QWidget
{
    Q_OBJECT

public:
    explicit frmCardPreview(QWidget *owner);

    PrintDocument &vspCardPreview() const { return *m_document; }
    int zoom() const;
    void setZoom(int percent);

private:
    void showZoom();

    PrintDocument *m_document;
    PrintPreview *m_preview;
    QLabel *m_zoomCaption;
};
