#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// "Mobile Device": the kind of handheld (none, or a device folder), the
// folder that stands for its storage, and a test of the connection.
class frmMobileDevice : public QDialog
{
    Q_OBJECT

public:
    // applyPreferences shows the user's options anew once OK has stored them.
    explicit frmMobileDevice(QWidget *parent = nullptr,
                             std::function<void()> applyPreferences = {});

    void connectDevice();
    void disconnectDevice();
    // OK: stores the kind with the user's options and the folder in the
    // settings file, applies the options, then closes.
    void saveDeviceSettings();
    void reject() override;

private:
    bool typeChosen();
    void showState(bool connected);

    QComboBox *m_cboDeviceType = nullptr;
    QLineEdit *m_txtDeviceFolder = nullptr;
    QLabel *m_lblCurrentState = nullptr;
    std::function<void()> m_applyPreferences;
};
