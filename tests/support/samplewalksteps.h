#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

class QWidget;

namespace tarvonel {
class MainMenu;
class OrderEntryWindow;
} // namespace tarvonel

namespace tarvonel::test {

class TestServices;

// The steps the walks through a sample installation share: the main menu opened on the sample,
// an ordinary customer and item of it, an order taken on the order screen, and the pictures.
class SampleWalkSteps {
public:
    struct Pick {
        qint64 customer = 0;
        qint64 item = 0;
    };

    // The sample installation a walk runs on (the walk changes it): the one
    // TARVONEL_SCREENSHOT_SAMPLE names, made by make_sample for the walk, or else a new one laid
    // out in a temporary folder that goes with this object.
    class Sample {
    public:
        explicit Sample(bool routeSales);
        const QString &root() const { return m_root; }

    private:
        QTemporaryDir m_temp;
        QString m_root;
    };

    // Saves a picture of the window as <name>.png in TARVONEL_SCREENSHOT_DIR, when it names a folder.
    static void snap(QWidget &window, const QString &name);
    // Loads the main menu on the sample's program folder, keeping the working folder, and shows it.
    static void open(MainMenu &menu, TestServices &t, const QString &sample);
    // "&Update Data From Host" with the scope prompt's defaults (all data) and a Yes.
    static void updateFromHost(TestServices &t, MainMenu &menu);
    // The first active customer and the first ordinary item: active, neither cigarettes nor other
    // tobacco, no promotion, no special, with a price.
    static Pick ordinaryPick(const QString &localDatabasePath);
    // The order screen from the main menu: New Order for the customer typed in the lookup, then the
    // item and the quantity on the input line. `onScreen` runs on the screen with the line taken,
    // before the screen closes. The number of the order.
    static qint32 takeOrder(TestServices &t, MainMenu &menu, const Pick &pick, const QString &quantity,
                            const std::function<void(OrderEntryWindow &)> &onScreen);
};

} // namespace tarvonel::test
