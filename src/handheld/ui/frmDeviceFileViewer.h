#pragma once

#include <QDialog>

class QListWidget;

// The two viewers of the upload window: "Device File Contents" (a summary of
// the changed lines and the raw lines of a device file) and "Upload Errors"
// (the lines of a file's error file).
class frmDeviceFileViewer : public QDialog
{
    Q_OBJECT

public:
    enum Kind
    {
        Contents,
        Errors
    };

    // fileDescription is the entry's name, fileName the local file shown.
    frmDeviceFileViewer(Kind kind, const QString &fileDescription, const QString &fileName,
                        QWidget *parent = nullptr);

    QStringList lines(const QString &listName) const;

private:
    QListWidget *addList(const QString &name, QWidget *parent);
};
