#pragma once

#include <QWidget>

class PrintDocument;
class PrintPreview;
class QLabel;

// "Report Preview": the floating window beside the report template designer
// and the setup assistant that shows a report template as it will print. Its
// opener draws into its document; the window zooms (10 % steps within 10 to
// 200 %, and to the zoom that fits the page whenever it is resized), copies the
// page shown to the clipboard as a picture and prints it. There is at most one:
// every opener works on the same window, and closing it discards it.
class frmCardPreview final : public QWidget
{
    Q_OBJECT

public:
    // The preview window, owned by the opener; a window another opener holds
    // is discarded first.
    static frmCardPreview *open(QWidget *owner);
    // The zoom of the preview, kept for the next opening (percent).
    static int &CardPreviewZoom();

    PrintDocument &vspCardPreview() const { return *m_document; }
    int zoom() const;
    void setZoom(int percent);

    // The page shown as a picture at the zoom shown.
    QImage pagePicture() const;
    void copyPage() const;
    void printPage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmCardPreview(QWidget *owner);
    void stepZoom(int step);
    void fitZoom();
    void showZoom();

    PrintDocument *m_document;
    PrintPreview *m_preview;
    QLabel *m_zoomCaption;
};
