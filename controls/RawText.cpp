// SPDX-License-Identifier: GPL-2.0-or-later
#include "RawText.h"

#include "CodePage936.h"

#include <QStringDecoder>

QString DecodeRawText(const std::string& bytes) {
    // Stateless, so each call decodes its bytes on their own.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Text that is valid UTF-8 is kept as it stands.
    if (!utf8.hasError()) return text;

    std::string converted;
    // If the GBK conversion fails too, the UTF-8 decoding, with its replacement characters, is
    // what is shown.
    if (!ConvertCodePage936ToUtf8(bytes.data(), bytes.size(), converted)) return text;
    return QString::fromUtf8(converted.data(), static_cast<qsizetype>(converted.size()));
}
