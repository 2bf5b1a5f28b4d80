#pragma once

#include "platform/reports/reportdocument.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;

namespace tarvonel {

class Prompts;

// The preview window of a report: its pages as they will print, with "&Print" (sends the report
// to the printer; a failure is shown and the window stays) and "&Close".
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    using PrintAction = std::function<void(const ReportDocument &)>;

    ReportPreview(Prompts &prompts, ReportDocument document, PrintAction print, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument &document() const { return m_document; }
    int pageCount() const;

private:
    void paint(QPrinter *printer);
    void printClicked();

    ReportDocument m_document;
    PrintAction m_print;
    std::unique_ptr<QPrinter> m_printer; // the page the preview lays out on
    QPrintPreviewWidget *m_view = nullptr;
};

} // namespace tarvonel
