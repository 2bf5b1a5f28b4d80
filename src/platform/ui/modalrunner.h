#pragma once

class QDialog;

namespace tarvonel {

// Shows every modal window of the program. The real runner calls exec(); tests register
// what to type and click in each window, by its objectName, and an unexpected window fails.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Returns the dialog's result (QDialog::Accepted or Rejected).
    virtual int run(QDialog &dialog);
};

} // namespace tarvonel
