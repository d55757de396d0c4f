// SPDX-License-Identifier: GPL-2.0-or-later
#include "PathText.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// Converts the whole string with one iconv call. It fails when the converter cannot be opened,
// when any input byte is invalid or incomplete, or when the output buffer runs out.
bool DecodeGbk(const std::string& raw, QString& out) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // A two-byte GBK character becomes at most three UTF-8 bytes, and ASCII stays one byte, so 1.5
    // times the input plus 4 bytes is enough.
    std::vector<char> buffer(raw.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(raw.data());
    std::size_t inLeft = raw.size();
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    // The conversion only counts as a success if the input is fully consumed.
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    // On failure, out is left unchanged.
    if (ok) out = QString::fromUtf8(buffer.data(), static_cast<qsizetype>(outPtr - buffer.data()));
    return ok;
}

}  // namespace

QString PathForDisplay(const std::string& raw) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
    // hasError is checked after the whole input has been decoded, so one bad byte anywhere sends
    // the path to the GBK attempt.
    if (!utf8.hasError()) return text;
    QString gbk;
    if (DecodeGbk(raw, gbk)) return gbk;
    return text;   // neither: show the replacement characters
}
