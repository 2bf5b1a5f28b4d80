#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The scanner settings ("Handheld Settings"): scanner type, the scanner's mount folder and the
// code trim, with the stored serial port and speed shown but not changeable; Save writes them
// to the settings file.
class HandheldSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit HandheldSettingsWindow(UiContext &context, QWidget *parent = nullptr);
    ~HandheldSettingsWindow() override;

    // Save: refuses a number as the drive; otherwise sets the five values and writes the file.
    void saveClicked();

    static constexpr int DesignWidth = 6600;
    static constexpr int DesignHeight = 3840;

private:
    UiContext &m_context;
    QComboBox *m_typeList = nullptr;  // Combo1
    QLineEdit *m_driveBox = nullptr;  // Text1
    QComboBox *m_trimList = nullptr;  // Combo2
    QLineEdit *m_portBox = nullptr;   // Text2
    QComboBox *m_speedList = nullptr; // Combo3
};

} // namespace tarvonel
