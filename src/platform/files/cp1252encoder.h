#pragma once

#include <QByteArray>
#include <QString>

namespace tarvonel {

// Text into Windows-1252 bytes (the code page of the host's text files) through iconv; a
// character the code page cannot hold becomes "?".
class Cp1252Encoder {
public:
    Cp1252Encoder();
    ~Cp1252Encoder();
    Cp1252Encoder(const Cp1252Encoder &) = delete;
    Cp1252Encoder &operator=(const Cp1252Encoder &) = delete;

    QByteArray encode(const QString &text);

private:
    void *m_cd; // iconv_t
};

} // namespace tarvonel
